// Mouse events for corvale.exe, as raw input: every report of every mouse
// in the session is posted to the hidden form after the desktop has moved
// the cursor, also while another program has the focus. Posted, not asked
// for on the way as a low-level hook is, so corvale.exe can never slow the
// user's mouse, and Windows has no reason to take it away. Each report
// carries the device's own motion, so a push the desktop clamps at an edge
// still shows which way it went.
#pragma once

#include <windows.h>

#include "core/cursor_tick.h"

namespace corvale::app {

// Asks for every mouse report of the session, delivered to window as
// WM_INPUT; false when Windows refused.
bool ListenToMouse(HWND window);

// Stops the delivery ListenToMouse asked for.
void StopListeningToMouse();

// Which way the report's device moved, each axis -1, 0 or +1: zero for a
// report without relative motion (a button, the wheel, a tablet or remote
// desktop giving absolute positions).
TDirection DeviceWayOf(const RAWMOUSE& report);

// Whether the report is one of relative motion by 0,0, with no button or
// wheel: how Wine reports a push that the desktop holds at an edge.
bool MovedByNothing(const RAWMOUSE& report);

// A mouse report as the judge reads it.
struct TDeviceReport {
  TDirection Way;               // DeviceWayOf the report
  bool MovedByNothing = false;  // MovedByNothing the report
};

// The report a WM_INPUT names; all zero when it cannot be read or is not a
// mouse's. Reads into a buffer on the stack.
TDeviceReport DeviceReportOf(HRAWINPUT input);

// Judges the mouse events as they come.
class TMouseJudge {
 public:
  // Judges the cursor where it stands now, as pushed the device's way, or,
  // for a report without one, as come from where it was last seen. With
  // `nearest` or `scale`, a report that moved the cursor nothing
  // (movedByNothing, or the cursor still where it was last judged) is a
  // push the desktop held.
  TTickReport Judge(TDirection deviceWay, bool movedByNothing = false);

  // Forgets the monitor it learnt, and the answer to the last held push:
  // the monitors changed, or may have.
  void Forget() {
    knowsMonitor_ = false;
    heldNo_ = false;
  }

 private:
  // Learns the rectangle of the monitor that holds the point.
  void Learn(TScreenPoint at);
  // The way of a push the desktop held the cursor at: see mouse_input.cpp.
  TDirection HeldPushWay(TScreenPoint at);

  bool afterMove_ = false;  // no other place seen since the last move
  TScreenPoint movedFrom_;  // where that move started
  // The monitor the cursor was last judged on, and its part inside the
  // outer ring of pixels: no decision moves the cursor from there.
  bool knowsMonitor_ = false;
  TMonitorRect monitor_;
  TMonitorRect inside_;
  bool passedInside_ = false;  // reports let pass inside since the last judgement
  TScreenPoint lastInside_;    // where the last of them found the cursor
  // The last judgement was of a push the desktop held, at heldNoAt_, and
  // answered no.
  bool heldNo_ = false;
  TScreenPoint heldNoAt_;
};

}  // namespace corvale::app
