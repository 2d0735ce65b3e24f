#include "platform/x11/cursor_watch.h"

#include <xcb/xfixes.h>

#include <cstdint>
#include <cstdlib>

#include "platform/x11/backend_state.h"
#include "platform/x11/extension_request.h"

// Last: it defines min and max as macros.
#include <X11/Xlibint.h>

namespace corvale::x11 {
namespace {

TCursorWatch& watch = backend.Cursor;

// Xlib drops the events of extensions it was not told about; of these the
// watch needs to know only that one came.
Bool KeepCursorChange(Display* display, XEvent* event, xEvent* wire) {
  ReadEventHeader(display, *event, *wire);
  event->xany.window = None;
  return True;
}

// A cursor is an ARGB image with premultiplied alpha: one whose every
// pixel has alpha 0 shows nothing. Programs that hide the pointer define
// such a cursor (a 1x1 empty bitmap is the usual one).
bool HasVisiblePixel(const xcb_xfixes_get_cursor_image_reply_t& image) {
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(&image + 1);
  const std::size_t count = std::size_t{image.width} * image.height;
  // A reply shorter than its size says is read no further than it goes.
  if (count > std::size_t{image.length}) return true;
  for (std::size_t i = 0; i < count; ++i) {
    if ((pixels[i] >> 24) != 0) return true;
  }
  return false;
}

}  // namespace

bool OpenCursorWatch(Display* display, Window root) {
  const xcb_query_extension_reply_t* xfixes = ExtensionPresent(display, xfixesExtension);
  if (xfixes == nullptr) return false;
  // XFixes serves a client only the requests of the version it announced;
  // the barriers announce the same version again, which changes nothing.
  xcb_xfixes_query_version_request_t version{};
  version.client_major_version = 5;
  version.client_minor_version = 0;
  auto* reply = static_cast<xcb_xfixes_query_version_reply_t*>(
      WaitForReply(display, SendRequest(display, xfixesExtension, XCB_XFIXES_QUERY_VERSION,
                                        &version, sizeof version, true)));
  if (reply == nullptr) return false;
  const bool enough = VersionAtLeast(reply->major_version, reply->minor_version, 2, 0);
  std::free(reply);
  if (!enough) return false;

  watch.EventType = xfixes->first_event + XCB_XFIXES_CURSOR_NOTIFY;
  XESetWireToEvent(display, watch.EventType, KeepCursorChange);
  xcb_xfixes_select_cursor_input_request_t request{};
  request.window = static_cast<xcb_window_t>(root);
  request.event_mask = XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR;
  SendRequest(display, xfixesExtension, XCB_XFIXES_SELECT_CURSOR_INPUT, &request, sizeof request,
              false);
  watch.On = true;
  watch.ImageStale = true;  // nothing is known of the cursor shown before the watch began
  return true;
}

bool ReadCursorChange(const XEvent& event) {
  if (!watch.On || event.type != watch.EventType) return false;
  watch.ImageStale = true;
  return true;
}

bool CursorShown(Display* display) {
  if (!watch.On) return true;
  if (!watch.ImageStale) return watch.Shown;
  xcb_xfixes_get_cursor_image_request_t request{};
  auto* image = static_cast<xcb_xfixes_get_cursor_image_reply_t*>(
      WaitForReply(display, SendRequest(display, xfixesExtension, XCB_XFIXES_GET_CURSOR_IMAGE,
                                        &request, sizeof request, true)));
  // Unreadable now: taken as shown, and read again next time.
  if (image == nullptr) return true;
  watch.Shown = HasVisiblePixel(*image);
  watch.ImageStale = false;
  std::free(image);
  return watch.Shown;
}

}  // namespace corvale::x11
