// For the Windows benchmark only: corvale.exe as it was before it listened
// to the mouse, looking at the cursor on its 100 ms ticks alone. Linked in
// place of the mouse events (the linker then takes nothing from
// mouse_input.cpp), it makes Windows' refusal to send them certain: the
// product's own fallback, which is the ticks as they always ran.
#include "app/win32/mouse_input.h"

namespace corvale::app {

bool ListenToMouse(HWND) { return false; }
void StopListeningToMouse() {}
TDirection DeviceWayOf(const RAWMOUSE&) { return {}; }
bool MovedByNothing(const RAWMOUSE&) { return false; }
TDeviceReport DeviceReportOf(HRAWINPUT) { return {}; }
TDirection TMouseJudge::HeldPushWay(TScreenPoint) { return {}; }
TTickReport TMouseJudge::Judge(TDirection, bool) {
  afterMove_ = false;
  movedFrom_ = {};
  monitor_ = inside_ = {};
  passedInside_ = false;
  lastInside_ = {};
  heldNo_ = false;
  heldNoAt_ = {};
  return {};
}

}  // namespace corvale::app
