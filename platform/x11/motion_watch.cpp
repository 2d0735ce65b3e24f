#include "platform/x11/motion_watch.h"

#include <xcb/xinput.h>

#include <cstdint>
#include <cstdlib>

#include "platform/x11/backend_state.h"
#include "platform/x11/extension_request.h"
#include "platform/x11/pointer_barriers.h"

// Last: Xlibint.h defines macros (min, max, Data) that no header after it
// could bear.
#include <X11/Xlibint.h>

namespace corvale::x11 {
namespace {

// XInput 2 events come as X generic events, which Xlib drops unless told
// how to read them; the watch needs only which extension sent one and what
// it reports, and of a barrier hit the push.
Bool ReadGenericEvent(Display* display, XEvent* event, xEvent* wire) {
  const auto* generic = reinterpret_cast<const xGenericEvent*>(wire);
  if (generic->extension != backend.XiOpcode) return False;
  ReadEventHeader(display, *event, *wire);
  event->xgeneric.extension = generic->extension;
  event->xgeneric.evtype = generic->evtype;
  return KeepBarrierHit(*event, *wire) ? True : False;
}

}  // namespace

bool OpenMotionWatch(Display* display) {
  backend.XiOpcode = -1;
  backend.XiHasBarriers = false;
  const xcb_query_extension_reply_t* xi = ExtensionPresent(display, xinputExtension);
  if (xi == nullptr) return false;
  // 2.2 or later: raw events then reach the root window even while another
  // client holds a grab. 2.3 adds barrier events. The server answers with
  // the lower of its version and this one, and keeps it for the connection.
  xcb_input_xi_query_version_request_t request{};
  request.major_version = 2;
  request.minor_version = 3;
  auto* version = static_cast<xcb_input_xi_query_version_reply_t*>(
      WaitForReply(display, SendRequest(display, xinputExtension, XCB_INPUT_XI_QUERY_VERSION,
                                        &request, sizeof request, true)));
  if (version == nullptr) return false;
  const bool enough = VersionAtLeast(version->major_version, version->minor_version, 2, 2);
  backend.XiHasBarriers = VersionAtLeast(version->major_version, version->minor_version, 2, 3);
  std::free(version);
  if (!enough) return false;
  backend.XiOpcode = xi->major_opcode;
  XESetWireToEvent(display, GenericEvent, ReadGenericEvent);
  return true;
}

void SelectXiEvents(Display* display, Window root) {
  if (backend.XiOpcode < 0) return;
  // One mask of one word, for every pointer, after the request's header.
  struct {
    xcb_input_xi_select_events_request_t Header;
    xcb_input_event_mask_t Mask;
    std::uint32_t Bits;
  } request{};
  static_assert(sizeof request == 20, "laid out as the request goes on the wire");
  request.Header.window = static_cast<xcb_window_t>(root);
  request.Header.num_mask = 1;
  request.Mask.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
  request.Mask.mask_len = 1;
  if (backend.MotionWatched) request.Bits |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
  if (backend.Barriers.On && backend.Barriers.Usable && !backend.Barriers.HitsMuted) {
    request.Bits |= XCB_INPUT_XI_EVENT_MASK_BARRIER_HIT;
  }
  SendRequest(display, xinputExtension, XCB_INPUT_XI_SELECT_EVENTS, &request, sizeof request,
              false);
}

bool IsMotionEvent(const XEvent& event) {
  return backend.XiOpcode >= 0 && event.type == GenericEvent &&
         event.xgeneric.extension == backend.XiOpcode &&
         event.xgeneric.evtype == XCB_INPUT_RAW_MOTION;
}

}  // namespace corvale::x11
