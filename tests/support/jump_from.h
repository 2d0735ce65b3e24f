// The edge decision asked with two positions, as the case table, the random
// layouts, the fuzzer and the benchmarks state their cases: where the
// pointer stands and where the previous tick left it.
#pragma once

#include "core/edge_decision.h"
#include "core/shared_types.h"

namespace corvale {

// FindJump for a pointer that came to P from LastPos.
inline bool FindJumpFrom(TScreenPoint P, TScreenPoint LastPos, TMonitorHandle H, bool Corners,
                         TScreenPoint& T) {
  return FindJump(P, DirectionFrom(LastPos, P), H, Corners, T);
}

}  // namespace corvale
