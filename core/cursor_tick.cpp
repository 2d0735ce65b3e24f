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

// A `nearest` or `scale` move often lands on a corner pixel of the monitor
// it goes to, where the diagonal try, which ignores direction, would throw the
// pointer straight back; and the pointer may slide on along the border it
// landed on. So nothing is carried while it stays on that border: in a
// stream of motion until it leaves the border; for lone pushes, while they
// keep coming right beside the landing with no pause longer than this
// (a push after a pause, or one elsewhere, is a fresh approach).
constexpr std::int64_t kHoldPauseMs = 300;

bool HeldOnBorder(TScreenPoint at, TJudged judged) {
  TBorderHold& hold = CursorState.Hold;
  if (!hold.Active) return false;
  const bool onBorder = hold.Column ? at.X == hold.Landed.X : at.Y == hold.Landed.Y;
  if (judged == TJudged::Motion) {
    hold.Active = onBorder;
    return onBorder;
  }
  const auto near = [](std::int64_t a, std::int64_t b) { return a - b <= 1 && b - a <= 1; };
  const std::int64_t now = TickClockMs();
  hold.Active = onBorder && near(at.X, hold.Landed.X) && near(at.Y, hold.Landed.Y) &&
                now - hold.LastPushMs <= kHoldPauseMs;
  hold.LastPushMs = now;
  return hold.Active;
}

// Which rule answered yes.
enum class TMove { None, Table, Scaled, Nearest };

// The decision: with `scale`, a crossing the desktop made over a seam in
// one step (only a stream of motion knows where the pointer came from);
// then the case table, its straight and sideways moves mapped along a
// seam with `scale`; where the table says no, `scale` on the seam's dead
// parts, then `nearest`.
TMove Decide(TScreenPoint at, TDirection way, const TScreenPoint* from, TMonitorHandle H,
             TScreenPoint& T, TEdgeSide& through) {
  const bool corners = Settings.Corners;
  if (Settings.Scale && from != nullptr && FindCrossingLanding(*from, at, H, corners, T, through)) {
    return TMove::Scaled;
  }
  if (FindJump(at, way, H, corners, T)) {
    TScreenPoint mapped;
    if (Settings.Scale && FindScaledJump(at, way, H, corners, &T, mapped, through)) {
      T = mapped;
      return TMove::Scaled;
    }
    return TMove::Table;
  }
  if (Settings.Scale && FindScaledJump(at, way, H, corners, nullptr, T, through)) return TMove::Scaled;
  if (Settings.Nearest && FindNearestJump(at, way, H, corners, T, through)) return TMove::Nearest;
  return TMove::None;
}

TTickReport Judge(TScreenPoint at, TDirection way, TJudged judged, const TScreenPoint* from) {
  TTickReport report;
  report.PointerRead = true;
  report.Pointer = at;
  if (way == TDirection{}) return report;

  const TMonitorHandle H = platform::MonitorFromPoint(at);
  if (H == kNoMonitor) return report;

  way = WithCarry(at, way, judged);
  // A crossing is judged from where the pointer was seen. After a move the
  // lag held back, LastPos is that move's target on the far side: a step
  // from there is not one the desktop made, and mapped back with the
  // motion "past the seam" it would throw the pointer along the edge.
  if (from != nullptr && CursorState.LastPosWaits && *from == CursorState.LastPos) from = nullptr;
  CursorState.LastPosWaits = false;
  if (HeldOnBorder(at, judged)) {
    CursorState.LastPos = at;
    return report;
  }

  TScreenPoint T;
  TEdgeSide through = TEdgeSide::Left;
  const TMove move = Decide(at, way, from, H, T, through);
  TScreenPoint landed = at;
  if (move != TMove::None) {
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
      if (report.Moved) {
        CursorState.LastCarry = {T, DirectionFrom(at, T)};
        const bool column = through == TEdgeSide::Left || through == TEdgeSide::Right;
        CursorState.Hold = TBorderHold{};
        if (move == TMove::Scaled || move == TMove::Nearest) {
          CursorState.Hold = {true, column, T, lagged ? now : TickClockMs()};
        }
      }
    } else {
      report.MoveWaits = true;
      CursorState.LastPosWaits = true;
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
  return Judge(at, way, TJudged::LonePush, nullptr);
}

TTickReport CheckMotion(TScreenPoint at, TDirection way, TScreenPoint from) {
  return Judge(at, way, TJudged::Motion, &from);
}

TTickReport CheckMotion(TScreenPoint at, TDirection way) {
  return CheckMotion(at, way, CursorState.LastPos);
}

TTickReport CheckCursor() {
  TScreenPoint P;
  if (!platform::GetCursorPos(P)) return {};
  return CheckMotion(P, DirectionFrom(CursorState.LastPos, P));
}

}  // namespace corvale
