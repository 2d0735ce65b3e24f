/*
 * Carries hand-written extension requests over the XCB connection Xlib shares. Both senders go
 * through one helper and return a sequence number, which the caller then spends on waiting for the
 * reply, checking for refusal or discarding the error. The functions that wait also move queued
 * events to Xlib before returning.
 */
#include "platform/x11/extension_request.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlibint.h>
#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <cstdlib>

namespace corvale::x11 {

// XCB writes its own id over the 0 on first use and finds its cached extension data by it, so
// these objects cannot be const.
xcb_extension_t randrExtension{"RANDR", 0};
xcb_extension_t xinputExtension{"XInputExtension", 0};
xcb_extension_t xfixesExtension{"XFIXES", 0};

const xcb_query_extension_reply_t* ExtensionPresent(Display* display, xcb_extension_t& extension) {
  // The reply belongs to XCB's cache: callers must not free it.
  const xcb_query_extension_reply_t* reply =
      xcb_get_extension_data(XGetXCBConnection(display), &extension);
  return reply != nullptr && reply->present ? reply : nullptr;
}

namespace {

unsigned Send(Display* display, xcb_extension_t& extension, std::uint8_t opcode, void* request,
              std::size_t size, bool hasReply, bool checked) {
  // XCB writes in front of the part it is given, so two spare parts lead.
  iovec parts[3] = {};
  parts[2] = {request, size};
  const xcb_protocol_request_t kind{1, &extension, opcode, static_cast<std::uint8_t>(!hasReply)};
  return xcb_send_request(XGetXCBConnection(display), checked ? XCB_REQUEST_CHECKED : 0,
                          parts + 2, &kind);
}

// Events that came in while XCB waited sit in XCB's queue, where neither
// poll() nor Xlib's queue shows them: hand them on to Xlib's.
void HandEventsToXlib(Display* display) { XEventsQueued(display, QueuedAfterReading); }

}  // namespace

unsigned SendRequest(Display* display, xcb_extension_t& extension, std::uint8_t opcode,
                     void* request, std::size_t size, bool hasReply) {
  // A request with a reply goes out checked, so its error reaches WaitForReply instead of the
  // event queue.
  return Send(display, extension, opcode, request, size, hasReply, hasReply);
}

unsigned SendCheckedRequest(Display* display, xcb_extension_t& extension, std::uint8_t opcode,
                            void* request, std::size_t size) {
  return Send(display, extension, opcode, request, size, false, true);
}

bool RequestFailed(Display* display, unsigned sequence) {
  xcb_generic_error_t* error = xcb_request_check(XGetXCBConnection(display), {sequence});
  HandEventsToXlib(display);
  const bool failed = error != nullptr;
  std::free(error);
  return failed;
}

void IgnoreFailure(Display* display, unsigned sequence) {
  xcb_discard_reply(XGetXCBConnection(display), sequence);
}

void* WaitForReply(Display* display, unsigned sequence) {
  xcb_generic_error_t* error = nullptr;
  void* reply = xcb_wait_for_reply(XGetXCBConnection(display), sequence, &error);
  std::free(error);
  HandEventsToXlib(display);
  return reply;
}

bool VersionAtLeast(std::uint32_t major, std::uint32_t minor, std::uint32_t wantMajor,
                    std::uint32_t wantMinor) {
  // Minors count only between equal majors: with 1.5 wanted, 2.0 passes and 1.4 fails.
  return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

void ReadEventHeader(Display* display, XEvent& event, const xEvent& wire) {
  // The top bit marks an event sent by a client: 0xd9 gives type 0x59 with send_event set.
  event.xany.type = wire.u.u.type & 0x7f;
  // The wire holds only the sequence number's low 16 bits; Xlib widens them to the full serial.
  event.xany.serial = _XSetLastRequestRead(
      display, reinterpret_cast<xGenericReply*>(const_cast<xEvent*>(&wire)));
  event.xany.send_event = (wire.u.u.type & 0x80) != 0;
  event.xany.display = display;
}

}  // namespace corvale::x11
