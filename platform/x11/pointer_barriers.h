// XFixes 5 pointer barriers on the outward sides of the corner pixels that
// can start a move, with XInput 2.3 reporting each push against one
// (XI_BarrierHit) at once. A warp ignores them. They belong to this
// connection: the server drops them when it closes, however it closes.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace corvale::x11 {

// Announces XFixes 5 to the server; false when it offers less. Barriers
// also need XInput 2.3 (OpenMotionWatch learns that).
bool OpenBarriers(Display* display);

// One push against a barrier as the event reported it. ReadBarrierHit
// fills it from the wire; the loop hands it back to ReleaseBarrierHits.
struct TBarrierHit {
  std::uint16_t DeviceId = 0;
  std::uint32_t Barrier = 0;
  std::uint32_t EventId = 0;  // one id per run of pushes that stays at the barrier
};

// Reads a barrier hit event as it came off the wire into event (as an
// XGenericEvent followed by the hit), for the event reader Xlib is given.
void ReadBarrierHit(const unsigned char* wire, XEvent& event);

// A barrier hit event read by ReadBarrierHit; false for any other event.
bool IsBarrierHit(const XEvent& event, TBarrierHit& hit);

// Puts the barriers the current monitor table needs in place of the ones
// standing, or takes them all down when the barriers are off or unusable
// or the monitors do not hang together. Sent at once.
void RebuildBarriers(Display* display, Window root);

// Lets the pointer through the barriers these hits were on until it leaves
// them: a push the decision did not answer with a move then raises no more
// hits, however long the hand keeps pushing. The desktop still holds the
// pointer, as there is no monitor beyond.
void ReleaseBarrierHits(Display* display, const TBarrierHit* hits, std::size_t count);

// Deletes the standing barriers' table (not the barriers: the server drops
// those with the connection).
void FreeBarriers();

}  // namespace corvale::x11
