#include "core/cursor_tick.h"

#include "core/core_state.h"
#include "core/edge_decision.h"
#include "core/platform_seam.h"

namespace corvale {
namespace {

// The platform's steady clock starts anywhere, possibly at boot. Readings
// are shifted this far forward so that even the longest lag (2^31 ms,
// under 25 days) allows the first move, whose LastJump is 0.
constexpr std::int64_t kClockOriginMs = 30LL * 24 * 60 * 60 * 1000;

std::int64_t TickClockMs() { return kClockOriginMs + platform::ReadClockMs(); }

// The lag is the minimum time between two moves. The seam promises a clock
// that never goes back, so a reading before the last move can only come
// from a backend that breaks that promise; the move is then allowed rather
// than held back for however far its clock went back.
bool LagAllowsMove(std::int64_t now) {
  if (now < CursorState.LastJump) return true;
  return CursorState.LastJump + Settings.Lag < now;
}

// Where a judgement comes from: one of a stream that sees every motion of
// the pointer, or a lone push.
enum class TJudged { Motion, LonePush };

// A pointer carried across an edge came from beyond it. As long as it
// moves only along the column it landed on, it has not moved sideways, and
// "not sideways" would read as heading back towards the edge it just
// crossed: the next judgement would send it straight back, and a slide
// along the seam would flip between the two monitors on every tick. So an
// axis the pointer did not move along keeps the way of the move that put it
// there, until the pointer leaves that column (or row).
//
// Only a stream of motion (the tick's samples, a mouse's reports) sees the
// pointer leave. A lone push against a barrier comes after the pointer has
// been who knows where, so it keeps the carry only right beside where the
// move landed: the push that follows a carry at once, as at a corner whose
// neighbour lies beside, where it would otherwise be thrown straight back.
TDirection WithCarry(TScreenPoint at, TDirection way, TJudged judged) {
  TCarry& carry = CursorState.LastCarry;
  const auto near = [](std::int64_t a, std::int64_t b) { return a - b <= 1 && b - a <= 1; };
  const bool beside = near(at.X, carry.Landed.X) && near(at.Y, carry.Landed.Y);
  if (judged == TJudged::LonePush && !beside) carry.Way = {};
  if (at.X != carry.Landed.X) carry.Way.X = 0;
  if (at.Y != carry.Landed.Y) carry.Way.Y = 0;
  if (way.X == 0) way.X = carry.Way.X;
  if (way.Y == 0) way.Y = carry.Way.Y;
  return way;
}

TTickReport Judge(TScreenPoint at, TDirection way, TJudged judged) {
  TTickReport report;
  report.PointerRead = true;
  report.Pointer = at;
  if (way == TDirection{}) return report;

  const TMonitorHandle H = platform::MonitorFromPoint(at);
  if (H == kNoMonitor) return report;

  TScreenPoint T;
  TScreenPoint landed = at;
  if (FindJump(at, WithCarry(at, way, judged), H, Settings.Corners, T)) {
    // A cursor some program hides is that program's: it stays, judged as
    // if it had met no edge, so the next push is judged afresh.
    if (!platform::IsCursorShowing()) {
      CursorState.LastPos = at;
      return report;
    }
    report.Target = T;
    const bool lagged = Settings.Lag > 0;
    const std::int64_t now = lagged ? TickClockMs() : 0;
    if (!lagged || LagAllowsMove(now)) {
      // Only a move the desktop made starts the lag: one it refused (an
      // elevated window in front) must not hold back the next.
      report.Moved = platform::SetCursorPos(T.X, T.Y);
      if (report.Moved && lagged) CursorState.LastJump = now;
      if (report.Moved) CursorState.LastCarry = {T, DirectionFrom(at, T)};
    } else {
      report.MoveWaits = true;
    }
    // The target is remembered even when no move was made, so the next
    // tick judges the resting cursor as coming from beyond the edge: in
    // the middle of an edge it waits for the next push, and at a corner
    // the diagonal try, which ignores direction, is made again.
    landed = T;
  }
  CursorState.LastPos = landed;
  return report;
}

}  // namespace

TTickReport CheckPush(TScreenPoint at, TDirection way) {
  return Judge(at, way, TJudged::LonePush);
}

TTickReport CheckMotion(TScreenPoint at, TDirection way) {
  return Judge(at, way, TJudged::Motion);
}

TTickReport CheckCursor() {
  TScreenPoint P;
  if (!platform::GetCursorPos(P)) return {};
  return CheckMotion(P, DirectionFrom(CursorState.LastPos, P));
}

}  // namespace corvale
