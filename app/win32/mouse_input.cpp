#include "app/win32/mouse_input.h"

#include "core/core_state.h"
#include "core/platform_seam.h"

namespace corvale::app {
namespace {

// The generic desktop page's mouse: every pointing device Windows moves
// the cursor with.
constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kMouseUsage = 0x02;

}  // namespace

bool ListenToMouse(HWND window) {
  // INPUTSINK: the reports come while another program has the focus too.
  const RAWINPUTDEVICE mouse{kGenericDesktopPage, kMouseUsage, RIDEV_INPUTSINK, window};
  return RegisterRawInputDevices(&mouse, 1, sizeof(mouse)) != FALSE;
}

void StopListeningToMouse() {
  const RAWINPUTDEVICE mouse{kGenericDesktopPage, kMouseUsage, RIDEV_REMOVE, nullptr};
  RegisterRawInputDevices(&mouse, 1, sizeof(mouse));
}

TDirection DeviceWayOf(const RAWMOUSE& report) {
  if ((report.usFlags & MOUSE_MOVE_ABSOLUTE) != 0) return {};
  return {SignOf(report.lLastX), SignOf(report.lLastY)};
}

TDirection DeviceWayOf(HRAWINPUT input) {
  RAWINPUT raw;
  UINT size = sizeof(raw);
  const UINT read = GetRawInputData(input, RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER));
  if (read == static_cast<UINT>(-1) || read < sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE)) return {};
  if (raw.header.dwType != RIM_TYPEMOUSE) return {};
  return DeviceWayOf(raw.data.mouse);
}

// The cursor is read, not taken from the report: the report carries only
// the device's motion, and the desktop may have merged several reports into
// one move since the last judgement.
TTickReport TMouseJudge::Judge(TDirection deviceWay) {
  TScreenPoint at;
  if (!platform::GetCursorPos(at)) return {};
  // Still where the move started: a report the desktop had raised before
  // the move landed (Wine replays them, and GetCursorPos follows), not a
  // hand that went back. Judged, it would carry the cursor across again,
  // after whatever moved it since.
  if (afterMove_ && at == movedFrom_) return {};
  afterMove_ = false;
  // Where the last judgement left it: judged there already, whatever the
  // device says. A report that moved it not at all, or the desktop's echo
  // of the move corvale.exe made (Wine raises one), must not throw it on
  // from a corner it was just carried to. A push after a move was held
  // back or refused still counts: the cursor then stands off the target.
  TTickReport report;
  if (at == CursorState.LastPos) {
    report = CheckPush(at, {});
  } else {
    const TDirection way =
        deviceWay != TDirection{} ? deviceWay : DirectionFrom(CursorState.LastPos, at);
    report = CheckPush(at, way);
  }
  if (report.Moved) {
    afterMove_ = true;
    movedFrom_ = at;
  }
  return report;
}

}  // namespace corvale::app
