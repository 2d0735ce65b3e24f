// The two process-wide variables the cursor logic works on. Only the core
// writes them: the settings reader fills Settings once at start, and the
// tick keeps CursorState.
#pragma once

#include <cstdint>

#include "core/shared_types.h"

namespace corvale {

struct TSettings {
  bool Corners = false;      // moves start only from the corner bands
  std::int32_t Lag = 0;      // minimum time between two moves, in ms
  std::int32_t Poll = 0;     // tick interval, in ms, where the shell applies it
  bool Nearest = false;      // an edge that faces a monitor elsewhere along its line
                             // carries the pointer to that monitor's nearest pixel
  bool Scale = false;        // a crossing between monitors of different spans along
                             // their seam keeps its place along it in proportion
};

// The last move made, as the motion it was: where it landed and which way
// it went, each axis kept only while the pointer stays on the column (or
// row) it landed on.
struct TCarry {
  TScreenPoint Landed;
  TDirection Way;
};

// After a `nearest` or `scale` move: the border it landed on, which the
// pointer may slide along without being carried again until it has left it.
struct TBorderHold {
  bool Active = false;
  bool Column = false;        // the border is the landing's column (else its row)
  TScreenPoint Landed;
  std::int64_t LastPushMs = 0;  // tick clock at the landing or the last push held
};

struct TCursorState {
  TScreenPoint LastPos;      // position remembered by the previous tick
  std::int64_t LastJump = 0; // tick clock (ms) at the last move made
  TCarry LastCarry;          // the last move made, while it still counts
  TBorderHold Hold;          // the last move made, when `nearest` made it
  bool LastPosWaits = false; // LastPos is the target of a move the lag held back,
                             // not a place the pointer was seen at
};

// Zeroed at start: Corners off and no lag, which are also the values when
// the command line names neither. Both are constant-initialised, so they
// need no start-up code.
inline TSettings Settings;
inline TCursorState CursorState;

// Back to the state at process start, for tests and fuzzers, which run
// many processes' worth in one.
inline void ResetCoreState() {
  Settings = TSettings{};
  CursorState = TCursorState{};
}

}  // namespace corvale
