// XFixes 5 pointer barriers on the outward sides of the corner pixels that
// can start a move, with `nearest` along the runs of edges it carries, and
// with `scale` along both sides of every seam run it maps, with XInput 2.3
// reporting each push against one (XI_BarrierHit) at once. A warp ignores them. They belong to this
// connection: the server drops them when it closes, however it closes.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "core/shared_types.h"

namespace corvale::x11 {

// Announces XFixes 5 to the server; false when it offers less. Barriers
// also need XInput 2.3 (OpenMotionWatch learns that).
bool OpenBarriers(Display* display);

// A push against one of this connection's barriers, as the server reports
// it (XI_BarrierHit).
struct TBarrierHit {
  TScreenPoint At;  // where the barrier holds the pointer
  TDirection Way;   // the way the motion it refused went
};

// For the reader of XInput events: keeps the push of a barrier hit in the
// Xlib event made of it, which has no fields of its own for it. False for
// a barrier hit shorter than one: the reader drops it.
bool KeepBarrierHit(XEvent& event, const xEvent& wire);

// The push an event reports; false when it is no barrier hit.
bool ReadBarrierHit(const XEvent& event, TBarrierHit& hit);

// Puts the barriers the current monitor table needs in place of the ones
// standing, or takes them all down when the barriers are off or unusable
// or the monitors do not hang together. Sent at once; when it puts any up
// it waits for the server's answer (one round trip) and keeps only those
// the server made.
void RebuildBarriers(Display* display, Window root);

// Stops or resumes the reports of pushes against the barriers, which keep
// holding the pointer either way. Sent at once.
void MuteBarrierHits(Display* display, Window root, bool mute);

// Deletes the standing barriers' table (not the barriers: the server drops
// those with the connection).
void FreeBarriers();

}  // namespace corvale::x11
