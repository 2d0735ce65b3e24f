#include "core/cursor_tick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/core_state.h"
#include "named_layouts.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/case_names.h"
#include "tests/support/layout_text.h"

namespace corvale {
namespace {

using namespace layouts;
using sim::Desktop;

// A fresh core on the simulated desktop, its clock at 1 000 000 ms (far from
// 0, so the first move is never held back by accident), with a lag in ms.
void Start(const char* layout, int lagMs = 0) {
  sim::Reset(ParseLayout(layout));
  ResetCoreState();
  Settings.Lag = lagMs;
  Desktop.ClockMs = 1'000'000;
}

// Moves the cursor as the user would, then lets one tick run.
TTickReport TickWithCursorAt(TScreenPoint p) {
  Desktop.Cursor = p;
  return CheckCursor();
}

void TickAfterMs(int ms) {
  Desktop.ClockMs += ms;
  CheckCursor();
}

TEST(CheckCursor, FirstTickAtTheOriginDoesNothing) {
  Start(kLayout1);
  TickWithCursorAt({0, 0});
  EXPECT_EQ(Desktop.Calls.GetCursorPos, 1);
  EXPECT_EQ(Desktop.Calls.MonitorFromPoint, 0);
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{0, 0}));
}

TEST(CheckCursor, FirstTickOnTheLeftEdgeMovesAtOnce) {
  Start(kLayout1);
  TickWithCursorAt({0, 500});  // X = 0 <= LastPos.X = 0 counts as not moving right
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{-1, 500}));
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{-1, 500}));
}

TEST(CheckCursor, RestingCursorAfterANoIsNotExaminedAgain) {
  Start(kLayout1);
  TickWithCursorAt({1910, 100});
  TickWithCursorAt({1919, 100});  // the gap above B: no
  sim::Desktop.Calls = {};
  for (int i = 0; i < 5; ++i) CheckCursor();
  EXPECT_EQ(Desktop.Calls.GetCursorPos, 5);
  EXPECT_EQ(Desktop.Calls.MonitorFromPoint, 0);
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 100}));
}

TEST(CheckCursor, SampleOffEveryMonitorKeepsTheOldPosition) {
  Start(kLayout1);
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({5000, 5000});
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{1910, 500}));
  TickWithCursorAt({1919, 500});  // compared with (1910, 500): moving right
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1920, 500}));
}

TEST(CheckCursor, UnreadableCursorEndsTheTickWithNoChange) {
  Start(kLayout1);
  TickWithCursorAt({1910, 500});
  Desktop.CursorReadable = false;
  sim::Desktop.Calls = {};
  TickWithCursorAt({1919, 500});
  EXPECT_EQ(Desktop.Calls.MonitorFromPoint, 0);
  EXPECT_EQ(Desktop.Calls.SetCursorPos, 0);
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{1910, 500}));
}

// An elevated window in front makes the desktop refuse the move; that is
// no move, so it starts no lag, and the next try goes through at once.
TEST(CheckCursor, RefusedMoveDoesNotStartTheLag) {
  Start(kLayout1, 500);
  TickWithCursorAt({1915, 5});
  Desktop.CursorSettable = false;
  TickWithCursorAt({1919, 0});  // A's top-right corner: the diagonal to C is refused
  EXPECT_EQ(Desktop.Calls.SetCursorPos, 1);
  EXPECT_EQ(CursorState.LastJump, 0);
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 0}));
  Desktop.CursorSettable = true;
  TickAfterMs(100);
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1920, -1}));
  EXPECT_NE(CursorState.LastJump, 0);
}

TEST(CheckCursor, WithoutLagEveryYesMovesAndTheClockIsNeverRead) {
  Start(kLayout2);
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({1919, 500});
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1920, 500}));
  TickWithCursorAt({1925, 500});
  TickWithCursorAt({1920, 500});
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 500}));
  EXPECT_EQ(Desktop.Calls.ReadClockMs, 0);
  EXPECT_EQ(CursorState.LastJump, 0);
}

// The lag holds back a second move across the top edge of A.
TEST(CheckCursor, LagRefusesAnEarlyMoveAndRemembersTheTarget) {
  Start(kLayout1e, 500);
  TickWithCursorAt({900, 5});
  TickWithCursorAt({900, 0});
  ASSERT_EQ(Desktop.Cursor, (TScreenPoint{900, -1}));  // first move, t

  Desktop.ClockMs += 300;
  TickWithCursorAt({905, 5});
  TickWithCursorAt({905, 0});  // t + 300: refused
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{905, 0}));
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{905, -1}));

  TickAfterMs(100);  // resting: seen as coming down from E, so no
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{905, 0}));

  Desktop.ClockMs += 200;  // t + 600
  TickWithCursorAt({910, 5});
  TickWithCursorAt({910, 0});
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{910, -1}));
}

TEST(CheckCursor, LagAtADiagonalCornerMovesOnceTheLagHasPassed) {
  Start(kLayout1, 500);
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({1919, 500});  // move at t0
  ASSERT_EQ(Desktop.Cursor, (TScreenPoint{1920, 500}));

  Desktop.ClockMs += 100;
  TickWithCursorAt({1919, 0});  // top-right corner of A, C beyond the diagonal
  for (int elapsed = 200; elapsed <= 400; elapsed += 100) {
    TickAfterMs(100);
    EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 0})) << "t0 + " << elapsed;
  }
  TickAfterMs(100);  // t0 + 500: either way
  TickAfterMs(100);  // t0 + 600
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1920, -1}));
}

// A monitor left of A and one above it, none diagonally beyond (0, 0).
constexpr const char* kLeftAndAbove = "0,0,1920,1080 -1920,1,0,1081 1,-1080,1921,0";
constexpr const char* kLeftOnly = "0,0,1920,1080 -1920,1,0,1081";

TEST(CheckCursor, LagAtACornerAlternatesBetweenItsTwoNeighbours) {
  Start(kLeftAndAbove, 500);
  TickWithCursorAt({5, 500});
  TickWithCursorAt({0, 500});  // t0: onto the left monitor
  ASSERT_EQ(Desktop.Cursor, (TScreenPoint{-1, 500}));
  TickWithCursorAt({3, 40});

  Desktop.ClockMs += 100;
  TickWithCursorAt({0, 0});  // arrives moving left: sideways (-1, 1) refused
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{-1, 1}));
  TickAfterMs(100);  // now counts as coming from the left: up (1, -1) refused
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{1, -1}));
  TickAfterMs(100);
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{-1, 1}));
  TickAfterMs(100);
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{1, -1}));
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{0, 0}));
  TickAfterMs(101);  // t0 + 501: the target of this tick wins
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{-1, 1}));
}

TEST(CheckCursor, LagAtACornerWithOneNeighbourThenRests) {
  Start(kLeftOnly, 500);
  TickWithCursorAt({5, 500});
  TickWithCursorAt({0, 500});  // t0
  TickWithCursorAt({3, 40});
  Desktop.ClockMs += 100;
  TickWithCursorAt({0, 0});  // (-1, 1) refused
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{-1, 1}));
  TickAfterMs(100);  // nothing above: no
  EXPECT_EQ(CursorState.LastPos, (TScreenPoint{0, 0}));
  sim::Desktop.Calls = {};
  TickAfterMs(1000);  // resting where the answer was no: skipped
  EXPECT_EQ(Desktop.Calls.MonitorFromPoint, 0);
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{0, 0}));
}

TEST(CheckCursor, LagBoundaryIsExactToTheMillisecond) {
  for (const int gap : {499, 500, 501}) {
    Start(kLayout2, 500);
    TickWithCursorAt({1910, 500});
    TickWithCursorAt({1919, 500});  // move at t
    Desktop.ClockMs += gap;
    TickWithCursorAt({1925, 500});
    TickWithCursorAt({1920, 500});
    const bool moved = Desktop.Cursor == TScreenPoint{1919, 500};
    EXPECT_EQ(moved, gap > 500) << "gap " << gap;
  }
}

TEST(CheckCursor, FirstMoveIsAllowedEvenWithTheLongestLagRightAfterBoot) {
  Start(kLayout2, 2'147'483'647);
  Desktop.ClockMs = 0;
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({1919, 500});
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1920, 500}));
}

// The seam promises a clock that never goes back; should a backend's clock
// go back anyway, moves must not be held back for longer than the lag.
TEST(CheckCursor, ClockSteppingBackDoesNotHoldMovesBack) {
  Start(kLayout2, 500);
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({1919, 500});  // move at t
  Desktop.ClockMs -= 3'600'000;   // an hour back
  Desktop.ClockMs += 600;
  TickWithCursorAt({1925, 500});
  TickWithCursorAt({1920, 500});
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 500}));
  Desktop.ClockMs += 300;  // the lag now counts from the new reading
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({1919, 500});
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 500}));
}

TEST(CheckCursor, TickStaysWithinItsCallBudgetAndNeverAllocates) {
  Start(kLayout1, 500);
  TickWithCursorAt({1910, 500});
  sim::Desktop.Calls = {};
  const long allocationsBefore = AllocationCount();
  const TScreenPoint samples[] = {{1919, 500}, {1919, 500}, {1000, 0}, {1919, 0}};
  for (const TScreenPoint p : samples) TickWithCursorAt(p);
  constexpr int kTicks = 4;
  EXPECT_EQ(AllocationCount(), allocationsBefore);
  EXPECT_EQ(Desktop.Calls.GetCursorPos, kTicks);
  EXPECT_LE(Desktop.Calls.MonitorFromPoint, kTicks * (1 + 3));
  EXPECT_LE(Desktop.Calls.GetMonitorInfoW, kTicks);
  EXPECT_LE(Desktop.Calls.SetCursorPos, kTicks);
  EXPECT_LE(Desktop.Calls.ReadClockMs, kTicks);  // once per move at most
}

// What a tick reports is what it did: the loops pace themselves by it.
TEST(CheckCursor, ReportsThePointerTheMoveAndAMoveThatWaits) {
  Start(kLayout1e, 500);
  TTickReport report = TickWithCursorAt({900, 5});
  EXPECT_TRUE(report.PointerRead);
  EXPECT_EQ(report.Pointer, (TScreenPoint{900, 5}));
  EXPECT_FALSE(report.Moved || report.MoveWaits);

  report = TickWithCursorAt({900, 0});
  EXPECT_TRUE(report.Moved);
  EXPECT_FALSE(report.MoveWaits);
  EXPECT_EQ(report.Target, (TScreenPoint{900, -1}));

  Desktop.ClockMs += 300;
  TickWithCursorAt({905, 5});
  report = TickWithCursorAt({905, 0});  // within the lag
  EXPECT_FALSE(report.Moved);
  EXPECT_TRUE(report.MoveWaits);
  EXPECT_EQ(report.Target, (TScreenPoint{905, -1}));

  Desktop.CursorReadable = false;
  report = CheckCursor();
  EXPECT_FALSE(report.PointerRead || report.Moved || report.MoveWaits);
}

// A pointer moved straight along a column (or row) where two monitors meet.
// Carried across once, it must stay where it was carried: the next sample,
// which shows no sideways motion, must not read as heading back.
//
//   layout2:  L | A | R     layout1e: E above A
//   +------+------+------+       +------+
//   |      |     ||      |       |  E  =====  slides along E's bottom row
//   |      |    v||^     |       +------+
//   |      |     ||      |       |  A  =====  and A's top row
//   +------+------+------+       +------+
struct SlideCase {
  const char* name;
  const char* layout;
  TScreenPoint start;
  TDirection step;  // pixels per tick
};

std::ostream& operator<<(std::ostream& out, const SlideCase& c) { return out << c.name; }

class SlideAlongASeam : public testing::TestWithParam<SlideCase> {};

TEST_P(SlideAlongASeam, IsCarriedAtMostOnceAndNeverBack) {
  const SlideCase& c = GetParam();
  Start(c.layout);
  const bool sideEdge = c.step.X == 0;
  auto across = [&](TScreenPoint p) { return sideEdge ? p.X : p.Y; };
  TickWithCursorAt({c.start.X - 2 * c.step.X, c.start.Y - 2 * c.step.Y});
  TickWithCursorAt(c.start);
  std::string seen = std::to_string(across(Desktop.Cursor));
  int changes = 0;
  for (int tick = 0; tick < 40; ++tick) {
    const TScreenPoint before = Desktop.Cursor;
    TickWithCursorAt({before.X + 2 * c.step.X, before.Y + 2 * c.step.Y});
    if (across(Desktop.Cursor) != across(before)) ++changes;
    seen += " " + std::to_string(across(Desktop.Cursor));
  }
  EXPECT_LE(changes, 1) << (sideEdge ? "x" : "y") << " seen: " << seen;
}

const SlideCase kSlides[] = {
    {"down A's right column, R beside", kLayout2, {1919, 300}, {0, 1}},
    {"up A's right column, R beside", kLayout2, {1919, 900}, {0, -1}},
    {"down R's left column, A beside", kLayout2, {1920, 300}, {0, 1}},
    {"up L's right column to its top corner", kLayout2, {-1, 60}, {0, -1}},
    {"right along A's top row, E above", kLayout1e, {300, 0}, {1, 0}},
    {"left along A's top row, E above", kLayout1e, {1500, 0}, {-1, 0}},
    {"right along E's bottom row, A below", kLayout1e, {300, -1}, {1, 0}},
    {"left along E's bottom row to its corner", kLayout1e, {60, -1}, {-1, 0}},
};
INSTANTIATE_TEST_SUITE_P(Slides, SlideAlongASeam, testing::ValuesIn(kSlides), CaseName());

// What the carry must not stop: a push back across the edge just crossed,
// and every move once the pointer has left the column it landed on.
TEST(CheckCursor, AfterACarryARealMoveBackStillCrosses) {
  Start(kLayout2);
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({1919, 500});
  ASSERT_EQ(Desktop.Cursor, (TScreenPoint{1920, 500}));
  TickWithCursorAt({1920, 510});  // along R's left column: stays on R
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1920, 510}));
  EXPECT_TRUE(CheckPush({1920, 510}, {-1, 0}).Moved) << "pushed back left";
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 510}));

  Start(kLayout2);
  TickWithCursorAt({1910, 500});
  TickWithCursorAt({1919, 500});
  TickWithCursorAt({1930, 500});  // off the landing column: the carry is spent
  EXPECT_TRUE(CheckPush({1920, 0}, {0, -1}).Moved) << "R's top-left corner pushed up";
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 1})) << "sideways onto A, as ever";
}

// A push against a barrier comes alone: the pointer may have been anywhere
// since the last move. The carry holds for the push right beside where that
// move landed, and for no other.
//
//   layout2, A's top-right corner and R's top-left, nothing above:
//        A     |     R
//   ---(1919,0)|(1920,0)---   pushed up at A's corner: sideways onto (1920, 1);
//              |(1920,1)      pushed up again one pixel higher: not sent back
TEST(CheckPush, KeepsTheCarryOnlyRightBesideWhereTheMoveLanded) {
  Start(kLayout2);
  ASSERT_TRUE(CheckPush({1919, 0}, {0, -1}).Moved);
  ASSERT_EQ(Desktop.Cursor, (TScreenPoint{1920, 1}));
  EXPECT_FALSE(CheckPush({1920, 0}, {0, -1}).Moved) << "R's top-left, pushed up at once";
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1920, 1}));

  Start(kLayout2);
  ASSERT_TRUE(CheckPush({1919, 500}, {1, 0}).Moved);  // onto R's left column, (1920, 500)
  EXPECT_TRUE(CheckPush({1920, 0}, {0, -1}).Moved) << "R's top-left, pushed up later";
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1919, 1})) << "sideways onto A, as ever";
}

// A barrier holds the pointer where it stands, so a push does not change
// the sample: it is judged by the way it went.
TEST(CheckPush, JudgesAPushAtARestingPointerByItsWay) {
  Start("0,0,1920,1080 0,-1080,1920,0");  // A, and E straight above it
  TickWithCursorAt({0, 0});
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{0, 0})) << "(0, 0) is where the tick starts";
  const TTickReport report = CheckPush({0, 0}, {-1, 0});  // pushed left
  EXPECT_TRUE(report.Moved);
  EXPECT_EQ(report.Target, (TScreenPoint{1, -1}));
  EXPECT_EQ(Desktop.Cursor, (TScreenPoint{1, -1})) << "the upward try lands on E";

  Start(kLayout1);
  TickWithCursorAt({1000, 0});
  sim::Desktop.Calls = {};
  CheckPush({1000, 0}, {0, 0});  // a push that went nowhere: nothing to judge
  EXPECT_EQ(Desktop.Calls.MonitorFromPoint, 0);
  EXPECT_EQ(Desktop.Calls.GetCursorPos, 0) << "a push is judged where it happened";
}

// A cursor some program hides (a game reading the mouse itself) stays
// where it is at every edge and corner, by tick and by push, with a lag or
// without: no move, no target, no lag started, and the resting cursor is
// not judged again. Shown once more, the same push is carried at once.
struct HiddenCase {
  const char* name;
  TScreenPoint approach;  // a tick here first
  TScreenPoint at;        // then the pointer stands here
  TDirection push;        // pushed this way by a barrier; {} for a tick's sample
  int lagMs;
  TScreenPoint carried;   // where the same push lands once the cursor shows
};

std::ostream& operator<<(std::ostream& out, const HiddenCase& c) { return out << c.name; }

class HiddenCursor : public testing::TestWithParam<HiddenCase> {};

TTickReport Arrive(const HiddenCase& c) {
  if (c.push == TDirection{}) return TickWithCursorAt(c.at);
  Desktop.Cursor = c.at;
  return CheckPush(c.at, c.push);
}

//   layout1:          +------+
//                     |  C   |     * = A's top-right: C lies only
//          +----+----*+------+         diagonally beyond it
//          | D  |  A  |  B   |     > = A's right edge: B lies beyond
//          |    |    >|      |
TEST_P(HiddenCursor, IsNeverMovedAndIsJudgedAfreshOnceShown) {
  const HiddenCase& c = GetParam();
  Start(kLayout1, c.lagMs);
  TickWithCursorAt(c.approach);
  Desktop.CursorShowing = false;
  Desktop.Calls = {};

  const TTickReport hidden = Arrive(c);
  EXPECT_FALSE(hidden.Moved || hidden.MoveWaits);
  EXPECT_EQ(hidden.Target, TScreenPoint{}) << "no target";
  EXPECT_EQ(Desktop.Calls.SetCursorPos, 0);
  EXPECT_EQ(Desktop.Cursor, c.at);
  EXPECT_EQ(CursorState.LastPos, c.at) << "judged as if it had met no edge";
  EXPECT_EQ(CursorState.LastJump, 0) << "no lag started";

  for (int i = 0; i < 5; ++i) TickAfterMs(100);  // resting there: not judged again
  EXPECT_EQ(Desktop.Calls.IsCursorShowing, 1);
  EXPECT_EQ(Desktop.Calls.SetCursorPos, 0);

  Desktop.CursorShowing = true;
  TickWithCursorAt(c.approach);
  const TTickReport shown = Arrive(c);
  EXPECT_TRUE(shown.Moved);
  EXPECT_EQ(Desktop.Cursor, c.carried);
}

const HiddenCase kHiddenCases[] = {
    {"TickIntoRightEdge", {1910, 500}, {1919, 500}, {}, 0, {1920, 500}},
    {"TickIntoCorner", {1910, 5}, {1919, 0}, {}, 0, {1920, -1}},
    {"TickIntoCornerWithLag", {1910, 5}, {1919, 0}, {}, 500, {1920, -1}},
    {"PushIntoCorner", {1910, 5}, {1919, 0}, {1, 0}, 0, {1920, -1}},
    {"PushIntoCornerWithLag", {1910, 5}, {1919, 0}, {1, 0}, 500, {1920, -1}},
};
INSTANTIATE_TEST_SUITE_P(Cases, HiddenCursor, testing::ValuesIn(kHiddenCases), CaseName());

// Whether the cursor shows is asked only of a move about to be made, so a
// tick away from every edge costs the desktop nothing more.
TEST(HiddenCursor, IsAskedOnlyBeforeAMove) {
  Start(kLayout1);
  Desktop.CursorShowing = false;
  for (const TScreenPoint p : {TScreenPoint{900, 500}, {1000, 500}, {1000, 0}, {1100, 0}}) {
    TickWithCursorAt(p);
  }
  EXPECT_EQ(Desktop.Calls.IsCursorShowing, 0);
}

}  // namespace
}  // namespace corvale
