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

void TMouseJudge::Learn(TScreenPoint at) {
  if (knowsMonitor_ && Contains(monitor_, at)) return;
  knowsMonitor_ = false;
  const TMonitorHandle monitor = platform::MonitorFromPoint(at);
  if (monitor == kNoMonitor || !platform::GetMonitorInfoW(monitor, monitor_)) return;
  inside_ = {monitor_.Left + 1, monitor_.Top + 1, monitor_.Right - 1, monitor_.Bottom - 1};
  knowsMonitor_ = true;
}

// The cursor is read, not taken from the report: the report carries only
// the device's motion, and the desktop may have merged several reports into
// one move since the last judgement.
TTickReport TMouseJudge::Judge(TDirection deviceWay) {
  TTickReport report;
  TScreenPoint at;
  if (!platform::GetCursorPos(at)) return report;
  // Still where the move started: a report the desktop had raised before
  // the move landed (Wine replays them, and GetCursorPos follows), not a
  // hand that went back. Judged, it would carry the cursor across again,
  // after whatever moved it since.
  if (afterMove_ && at == movedFrom_) return report;
  afterMove_ = false;
  // Inside the outer ring of its monitor no decision moves the cursor, so
  // most reports of a moving mouse need no more than this comparison.
  if (knowsMonitor_ && Contains(inside_, at)) {
    passedInside_ = true;
    lastInside_ = at;
    report.PointerRead = true;
    report.Pointer = at;
    return report;
  }
  // Where it was last seen: where the last judgement left it, unless
  // reports let pass inside saw it since.
  const TScreenPoint last = passedInside_ ? lastInside_ : CursorState.LastPos;
  passedInside_ = false;
  // Not moved since: judged there already, whatever the device says. A
  // report that moved it not at all, or the desktop's echo of the move
  // corvale.exe made (Wine raises one), must not throw it on from a corner
  // it was just carried to. A push after a move was held back or refused
  // still counts: the cursor then stands off the target.
  if (at == last) {
    report = CheckMotion(at, {});
  } else {
    report = CheckMotion(at, deviceWay != TDirection{} ? deviceWay : DirectionFrom(last, at));
  }
  if (report.Moved) {
    afterMove_ = true;
    movedFrom_ = at;
  } else if (report.PointerRead) {
    Learn(at);
  }
  return report;
}

}  // namespace corvale::app
