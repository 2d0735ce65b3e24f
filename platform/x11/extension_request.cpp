#include "platform/x11/extension_request.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlibint.h>
#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdlib>

namespace corvale::x11 {

xcb_extension_t randrExtension{"RANDR", 0};
xcb_extension_t xinputExtension{"XInputExtension", 0};
xcb_extension_t xfixesExtension{"XFIXES", 0};

const xcb_query_extension_reply_t* ExtensionPresent(Display* display, xcb_extension_t& extension) {
  const xcb_query_extension_reply_t* reply =
      xcb_get_extension_data(XGetXCBConnection(display), &extension);
  return reply != nullptr && reply->present ? reply : nullptr;
}

unsigned SendRequest(Display* display, xcb_extension_t& extension, std::uint8_t opcode,
                     void* request, std::size_t size, bool hasReply) {
  // XCB writes in front of the part it is given, so two spare parts lead.
  iovec parts[3] = {};
  parts[2] = {request, size};
  const xcb_protocol_request_t kind{1, &extension, opcode, static_cast<std::uint8_t>(!hasReply)};
  // A request with a reply gets its error back with the reply; one without
  // has it reported as an event, which the error handler ignores.
  return xcb_send_request(XGetXCBConnection(display), hasReply ? XCB_REQUEST_CHECKED : 0,
                          parts + 2, &kind);
}

void* WaitForReply(Display* display, unsigned sequence) {
  xcb_generic_error_t* error = nullptr;
  void* reply = xcb_wait_for_reply(XGetXCBConnection(display), sequence, &error);
  std::free(error);
  // Events that came in while XCB waited sit in XCB's queue, where neither
  // poll() nor Xlib's queue shows them: hand them on to Xlib's.
  XEventsQueued(display, QueuedAfterReading);
  return reply;
}

bool VersionAtLeast(std::uint32_t major, std::uint32_t minor, std::uint32_t wantMajor,
                    std::uint32_t wantMinor) {
  return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

void ReadEventHeader(Display* display, XEvent& event, const xEvent& wire) {
  event.xany.type = wire.u.u.type & 0x7f;
  event.xany.serial = _XSetLastRequestRead(
      display, reinterpret_cast<xGenericReply*>(const_cast<xEvent*>(&wire)));
  event.xany.send_event = (wire.u.u.type & 0x80) != 0;
  event.xany.display = display;
}

}  // namespace corvale::x11
