// One timer tick: sample the cursor and carry it across a monitor border
// when the edge decision says so and the lag allows.
#pragma once

#include "core/shared_types.h"

namespace corvale {

// What one tick did, for the loops that pace themselves by it.
struct TTickReport {
  bool PointerRead = false;  // Pointer holds the cursor's position: the desktop gave it
                             // to a tick, or a push came with it
  TScreenPoint Pointer;      // that position, when known
  bool Moved = false;        // the cursor was moved to Target
  bool MoveWaits = false;    // a move to Target was found, and the lag held it back
  TScreenPoint Target;       // where the decision sent the cursor, when it did
};

// Judges the pointer standing at `at`, which it reached going `way`, and
// carries it across a monitor border when the edge decision says so and the
// lag allows. Every push is judged here: a push against an X11 pointer
// barrier and one GNOME Shell reports (from the push's own place and
// direction), and through CheckMotion a tick's and a mouse report's. A
// pointer that did not move (way all zero) was judged when it got there:
// nothing is done. An axis along which the pointer did not move keeps the
// way of the last move made while the pointer stands right beside where
// that move landed, so the push that follows a move does not undo it.
TTickReport CheckPush(TScreenPoint at, TDirection way);

// The same judgement for one of a stream of motions that sees every move
// of the pointer (the tick's samples, a mouse's reports): there the carried
// way holds while the pointer stays on the column or row the last move
// landed on, so a slide along a seam is never sent back and forth.
TTickReport CheckMotion(TScreenPoint at, TDirection way);

// The same, for a stream that knows the point it last saw the pointer at
// when that is not where the last judgement left it (reports let pass
// unjudged since): with `scale`, a step from there over a seam is mapped.
TTickReport CheckMotion(TScreenPoint at, TDirection way, TScreenPoint from);

// One timer tick: reads the cursor and judges it as come from where the
// previous tick left it.
TTickReport CheckCursor();

}  // namespace corvale
