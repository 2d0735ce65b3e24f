#include "app/win32/mouse_input.h"

#include <cstdint>

#include "core/core_state.h"
#include "core/platform_seam.h"

namespace corvale::app {
namespace {

// The generic desktop page's mouse: every pointing device Windows moves
// the cursor with.
constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kMouseUsage = 0x02;

// Whether no monitor holds the pixel (x, y).
bool OffEveryMonitor(std::int64_t x, std::int64_t y) {
  constexpr std::int64_t kLow = INT32_MIN, kHigh = INT32_MAX;
  if (x < kLow || x > kHigh || y < kLow || y > kHigh) return true;
  return platform::MonitorFromPoint({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}) ==
         kNoMonitor;
}

// One axis of a held push: out through the low side (first column, top
// row) or the high side where the desktop holds it; where the pixel stands
// on a side that does not hold, back inside, so the decision reads no push
// out through that side.
std::int32_t HeldAxis(bool onLow, bool lowHolds, bool onHigh, bool highHolds) {
  if (lowHolds && highHolds) return 0;  // a monitor one pixel across: out through both
  if (highHolds) return 1;
  if (lowHolds) return -1;
  if (onHigh && !onLow) return -1;
  if (onLow && !onHigh) return 1;
  return 0;
}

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

bool MovedByNothing(const RAWMOUSE& report) {
  return (report.usFlags & MOUSE_MOVE_ABSOLUTE) == 0 && report.usButtonFlags == 0 &&
         report.lLastX == 0 && report.lLastY == 0;
}

TDeviceReport DeviceReportOf(HRAWINPUT input) {
  RAWINPUT raw;
  UINT size = sizeof(raw);
  const UINT read = GetRawInputData(input, RID_INPUT, &raw, &size, sizeof(RAWINPUTHEADER));
  if (read == static_cast<UINT>(-1) || read < sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE)) return {};
  if (raw.header.dwType != RIM_TYPEMOUSE) return {};
  return {DeviceWayOf(raw.data.mouse), MovedByNothing(raw.data.mouse)};
}

void TMouseJudge::Learn(TScreenPoint at) {
  if (knowsMonitor_ && Contains(monitor_, at)) return;
  knowsMonitor_ = false;
  const TMonitorHandle monitor = platform::MonitorFromPoint(at);
  if (monitor == kNoMonitor || !platform::GetMonitorInfoW(monitor, monitor_)) return;
  inside_ = {monitor_.Left + 1, monitor_.Top + 1, monitor_.Right - 1, monitor_.Bottom - 1};
  knowsMonitor_ = true;
}

// A push that moved the cursor nothing went out through a side of its
// monitor that the pixel stands on and that has no monitor straight beyond
// it: through a side with one beyond, the desktop would have let the
// cursor go. All zero when no side of the pixel holds a push.
TDirection TMouseJudge::HeldPushWay(TScreenPoint at) {
  Learn(at);
  if (!knowsMonitor_) return {};
  const TMonitorRect& r = monitor_;
  const std::int64_t x = at.X, y = at.Y;
  const bool onLeft = at.X == r.Left, onRight = at.X == r.Right - 1;
  const bool onTop = at.Y == r.Top, onBottom = at.Y == r.Bottom - 1;
  const bool left = onLeft && OffEveryMonitor(x - 1, y);
  const bool right = onRight && OffEveryMonitor(x + 1, y);
  const bool top = onTop && OffEveryMonitor(x, y - 1);
  const bool bottom = onBottom && OffEveryMonitor(x, y + 1);
  if (!left && !right && !top && !bottom) return {};
  return {HeldAxis(onLeft, left, onRight, right), HeldAxis(onTop, top, onBottom, bottom)};
}

// The cursor is read, not taken from the report: the report carries only
// the device's motion, and the desktop may have merged several reports into
// one move since the last judgement.
TTickReport TMouseJudge::Judge(TDirection deviceWay, bool movedByNothing) {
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
  // most reports of a moving mouse need no more than this comparison. Not
  // while a `nearest` or `scale` move holds the border it landed on: the
  // judgement must see the cursor leave that border, or the next push
  // there, after the cursor went away and came back, would still be held.
  if (knowsMonitor_ && Contains(inside_, at) && !CursorState.Hold.Active) {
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
  TDirection way = deviceWay != TDirection{} ? deviceWay : DirectionFrom(last, at);
  if (at == last) way = {};
  // With `nearest` (or `scale`, on the dead parts of a seam) a push the
  // desktop holds at an edge is what carries the cursor from a dead
  // stretch of it, and it may come while the cursor stands where it was
  // judged already (it got there moving along or away from the edge, or a
  // move from there waited for the lag): such a report is judged as that
  // push. Wine reports it as a move by 0,0; Windows gives the device's
  // motion, and the cursor stays put. Not on the landing of the last move,
  // where the echo of that move comes.
  const bool fromDeadStretches = Settings.Nearest || Settings.Scale;
  const bool heldPush = movedByNothing || (at == last && deviceWay != TDirection{});
  const TCarry& carry = CursorState.LastCarry;
  const bool onLanding = at == carry.Landed && carry.Way != TDirection{};
  bool judgingHeld = false;
  if (fromDeadStretches && heldPush && !onLanding) {
    // Pressed on where the last held push was judged no, nothing having
    // moved since: the same answer. A hand pressing against an outer edge
    // sends hundreds of these a second.
    if (heldNo_ && at == heldNoAt_ && at == CursorState.LastPos) {
      report.PointerRead = true;
      report.Pointer = at;
      return report;
    }
    const TDirection held = HeldPushWay(at);
    judgingHeld = held != TDirection{};
    if (judgingHeld) way = held;
  }
  // Judged as come from where it was last seen: with `scale`, a step the
  // desktop made over a seam since lands where the seam maps it.
  report = CheckMotion(at, way, last);
  heldNo_ = judgingHeld && !report.Moved && !report.MoveWaits && CursorState.LastPos == at;
  heldNoAt_ = at;
  if (report.Moved) {
    afterMove_ = true;
    movedFrom_ = at;
    // With `scale`, the monitor learnt is no longer the one the cursor
    // stands on: a report that finds it back inside that one has crossed
    // a seam since it was last seen, and must be judged, not let pass.
    if (Settings.Scale) knowsMonitor_ = false;
  } else if (report.PointerRead) {
    Learn(at);
  }
  return report;
}

}  // namespace corvale::app
