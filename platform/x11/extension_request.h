// RandR, XInput 2 and XFixes spoken through XCB on Xlib's own connection,
// with the few requests of theirs the backend makes written out by hand. A
// shared library is paged in nearly whole however little of it is called,
// and those for the three (libXrandr, libXi and libXfixes with the libXext
// and libXrender they load, or even XCB's libxcb-randr, libxcb-xinput and
// libxcb-xfixes) would cost the process more memory than all of its own
// code.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>

namespace corvale::x11 {

extern xcb_extension_t randrExtension;
extern xcb_extension_t xinputExtension;
extern xcb_extension_t xfixesExtension;

// What XCB learnt of the extension when the connection first needed it
// (one round trip, then cached); nullptr when the server lacks it. Send no
// request of an extension the server lacks: XCB would close the connection.
const xcb_query_extension_reply_t* ExtensionPresent(Display* display, xcb_extension_t& extension);

// Sends one request of an extension. request is the whole request as it
// goes on the wire, its size a multiple of four bytes; XCB fills in its
// first four (the codes and the length). Returns its sequence number. An
// error of a request with a reply comes back with the reply; one of a
// request without goes to the connection's error handler.
unsigned SendRequest(Display* display, xcb_extension_t& extension, std::uint8_t opcode,
                     void* request, std::size_t size, bool hasReply);

// Sends one request without a reply that the server may refuse in the
// normal run of things; its error is kept for RequestFailed, never handed
// to the error handler.
unsigned SendCheckedRequest(Display* display, xcb_extension_t& extension, std::uint8_t opcode,
                            void* request, std::size_t size);

// Whether the server refused a request sent with SendCheckedRequest. Waits
// until the server has handled it: one round trip for a whole batch, as the
// answer for the last tells of all before it.
bool RequestFailed(Display* display, unsigned sequence);

// Drops unseen whatever error a request sent with SendCheckedRequest may
// raise, without waiting for it.
void IgnoreFailure(Display* display, unsigned sequence);

// The reply to the request (release it with std::free), or nullptr when the
// server answered with an error or the connection broke. Events that came
// in meanwhile are moved to Xlib's queue, where the program looks for them.
void* WaitForReply(Display* display, unsigned sequence);

// Whether a version an extension answered is at least the one wanted.
bool VersionAtLeast(std::uint32_t major, std::uint32_t minor, std::uint32_t wantMajor,
                    std::uint32_t wantMinor);

// Fills the fields every Xlib event starts with (type, serial, sent by a
// client, display) from an extension's event as it came off the wire, for
// the readers Xlib is given for events it would otherwise drop.
void ReadEventHeader(Display* display, XEvent& event, const xEvent& wire);

}  // namespace corvale::x11
