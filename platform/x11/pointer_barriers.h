// XFixes 5 pointer barriers on the outward sides of the corner pixels that
// can start a move, with XInput 2.3 reporting each push against one
// (XI_BarrierHit) at once. A warp ignores them. They belong to this
// connection: the server drops them when it closes, however it closes.
#pragma once

#include <X11/Xlib.h>


namespace corvale::x11 {

// Announces XFixes 5 to the server; false when it offers less. Barriers
// also need XInput 2.3 (OpenMotionWatch learns that).
bool OpenBarriers(Display* display);

// A push against one of this connection's barriers (XI_BarrierHit).
bool IsBarrierHit(const XEvent& event);

// Puts the barriers the current monitor table needs in place of the ones
// standing, or takes them all down when the barriers are off or unusable
// or the monitors do not hang together. Sent at once.
void RebuildBarriers(Display* display, Window root);

// Stops or resumes the reports of pushes against the barriers, which keep
// holding the pointer either way. Sent at once.
void MuteBarrierHits(Display* display, Window root, bool mute);

// Deletes the standing barriers' table (not the barriers: the server drops
// those with the connection).
void FreeBarriers();

}  // namespace corvale::x11
