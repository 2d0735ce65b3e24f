#include "core/cursor_tick.h"

#include "core/edge_decision.h"
#include "core/shared_types.h"
#include "platform/platform_services.h"

namespace corvale {
namespace {

constexpr double kMsPerDay = 24.0 * 60 * 60 * 1000;

// Clock readings in days, as the lag is held. Readings start this many days
// in so that even the longest lag (2^31 ms, under 25 days) allows the first
// move, whose LastJump is 0.
constexpr double kClockOriginDays = 30.0;

double ReadClockDays() {
  return kClockOriginDays + static_cast<double>(platform::ReadClockMs()) / kMsPerDay;
}

// The lag is the minimum time between two moves. A reading earlier than the
// last move means the clock stepped back; the move is then allowed rather
// than held back for however far it stepped.
bool LagAllowsMove(double now) {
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
    bool allowed = true;
    if (Settings.Lag > 0) {
      allowed = LagAllowsMove(ReadClockDays());
      if (allowed) CursorState.LastJump = ReadClockDays();
    }
    if (allowed) platform::SetCursorPos(T.X, T.Y);
    P = T;
  }
  CursorState.LastPos = P;
}

}  // namespace corvale
