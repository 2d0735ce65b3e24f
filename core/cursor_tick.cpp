#include "core/cursor_tick.h"

#include "core/core_state.h"
#include "core/edge_decision.h"
#include "platform/platform_services.h"

namespace corvale {
namespace {

// The platform's steady clock starts anywhere, possibly at boot. Readings
// are shifted this far forward so that even the longest lag (2^31 ms,
// under 25 days) allows the first move, whose LastJump is 0.
constexpr std::int64_t kClockOriginMs = 30LL * 24 * 60 * 60 * 1000;

std::int64_t TickClockMs() { return kClockOriginMs + platform::ReadClockMs(); }

// The lag is the minimum time between two moves. A reading earlier than the
// last move means the clock stepped back; the move is then allowed rather
// than held back for however far it stepped.
bool LagAllowsMove(std::int64_t now) {
  if (now < CursorState.LastJump) return true;
  return CursorState.LastJump + Settings.Lag < now;
}

}  // namespace

void CheckCursor() {
  TScreenPoint P;
  if (!platform::GetCursorPos(P)) return;
  if (P == CursorState.LastPos) return;

  const TMonitorHandle H = platform::MonitorFromPoint(P);
  if (H == kNoMonitor) return;

  TScreenPoint T;
  if (FindJump(P, CursorState.LastPos, H, Settings.Corners, T)) {
    const bool lagged = Settings.Lag > 0;
    const std::int64_t now = lagged ? TickClockMs() : 0;
    if (!lagged || LagAllowsMove(now)) {
      // Only a move the desktop made starts the lag: one it refused (an
      // elevated window in front) must not hold back the next.
      const bool moved = platform::SetCursorPos(T.X, T.Y);
      if (moved && lagged) CursorState.LastJump = now;
    }
    // The target is remembered even when no move was made, so the next
    // tick judges the resting cursor as coming from beyond the edge: in
    // the middle of an edge it waits for the next push, and at a corner
    // the diagonal try, which ignores direction, is made again.
    P = T;
  }
  CursorState.LastPos = P;
}

}  // namespace corvale
