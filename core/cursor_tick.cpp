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

// A `nearest` move often lands on a corner pixel of the monitor it goes
// to, where the diagonal try, which ignores direction, would throw the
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

TTickReport Judge(TScreenPoint at, TDirection way, TJudged judged) {
  TTickReport report;
  report.PointerRead = true;
  report.Pointer = at;
  if (way == TDirection{}) return report;

  const TMonitorHandle H = platform::MonitorFromPoint(at);
  if (H == kNoMonitor) return report;

  way = WithCarry(at, way, judged);
  if (HeldOnBorder(at, judged)) {
    CursorState.LastPos = at;
    return report;
  }

  // The case table first; with `nearest`, where it says no, a monitor
  // facing the pushed side elsewhere along its line.
  TScreenPoint T;
  TEdgeSide through = TEdgeSide::Left;
  const bool table = FindJump(at, way, H, Settings.Corners, T);
  const bool nearest =
      !table && Settings.Nearest && FindNearestJump(at, way, H, Settings.Corners, T, through);
  TScreenPoint landed = at;
  if (table || nearest) {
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
        if (nearest) CursorState.Hold = {true, column, T, lagged ? now : TickClockMs()};
      }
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
