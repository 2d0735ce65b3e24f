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
TTickReport JudgeMouseMove(TDirection deviceWay) {
  TScreenPoint at;
  if (!platform::GetCursorPos(at)) return {};
  const TDirection way = deviceWay != TDirection{} ? deviceWay : DirectionFrom(CursorState.LastPos, at);
  return CheckPush(at, way);
}

}  // namespace corvale::app
