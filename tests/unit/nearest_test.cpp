// The word `nearest`: where the case table says no, a push out through a
// side that faces another monitor elsewhere along its line lands on that
// monitor's nearest pixel. Tables of layouts, then the tick's hold after
// such a move, then random layouts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "core/core_state.h"
#include "core/cursor_tick.h"
#include "core/edge_decision.h"
#include "core/facing_edges.h"
#include "core/platform_seam.h"
#include "core/settings_reader.h"
#include "named_layouts.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/case_names.h"
#include "tests/support/jump_from.h"
#include "tests/support/layout_text.h"
#include "tests/support/random_layouts.h"

namespace corvale {
namespace {

using namespace layouts;

// The whole decision as the tick makes it: the case table, then `nearest`.
bool DecideFrom(TScreenPoint P, TScreenPoint LastPos, bool corners, bool nearest,
                TScreenPoint& T) {
  const TMonitorHandle H = platform::MonitorFromPoint(P);
  if (FindJumpFrom(P, LastPos, H, corners, T)) return true;
  TEdgeSide through;
  return nearest && FindNearestJump(P, DirectionFrom(LastPos, P), H, corners, T, through);
}

struct NearestCase {
  const char* name;
  const char* layout;
  TScreenPoint P;
  TScreenPoint LastPos;
  bool corners;
  std::optional<TScreenPoint> target;  // with the word; without it the table's own answer
  std::optional<TScreenPoint> without;
};

std::ostream& operator<<(std::ostream& out, const NearestCase& c) { return out << c.name; }

//  Layout 1:                       kTwoFacing: R1 and R2 both face A's
//             +---------+          right side, rows 100-299 and 599-899.
//             |    C    |
//  +----+-----+---------+          +--------+
//  | D  |    A    |                |        +--+
//  |    |         +-------+        |   A    |R1|
//  +----+---------+   B   |        |        +--+
//                 +-------+        |        +--+
//                                  |        |R2|
//  kBothSides: T above A's top     +--------+--+
//  right, R right of A, neither
//  touching the corner pixel.      kDeadOffset: the fixed dead strip on the
//      +-----+                     left monitor's right column, which faces
//      |  T  |                     a shorter primary.
//  +---+-----+-+
//  |     A     |+--+
//  |           || R|
//  +-----------++--+
constexpr const char* kTwoFacing = "0,0,1920,1080 1920,100,2920,300 1920,599,2920,900";
constexpr const char* kBothSidesFar = "0,0,1920,1080 1500,-500,1800,0 1920,300,2500,800";
constexpr const char* kBothSidesTied = "0,0,1920,1080 1000,-500,1620,0 1920,300,2500,800";
constexpr const char* kDeadOffset = "0,0,2560,1200 -1920,0,0,1440";
constexpr const char* kClones = "0,0,1920,1080 0,0,1920,1080 1920,200,3200,1224";
constexpr const char* kGap = "0,0,1920,1080 1921,200,3200,1224";
constexpr const char* kOnePixel = "0,0,10,10 10,5,11,6";

const NearestCase kCases[] = {
    // Offset monitors of different sizes (Layout 1).
    {"A's right above B lands on B's first row", kLayout1, {1919, 100}, {1910, 100}, false,
     TScreenPoint{1920, 200}, std::nullopt},
    {"A's right beside B: the table's own move", kLayout1, {1919, 500}, {1910, 500}, false,
     TScreenPoint{1920, 500}, TScreenPoint{1920, 500}},
    {"B's left below A lands on A's last row", kLayout1, {1920, 1100}, {1925, 1100}, false,
     TScreenPoint{1919, 1079}, std::nullopt},
    {"moving away from the edge: no", kLayout1, {1919, 100}, {1925, 100}, false, std::nullopt,
     std::nullopt},
    {"an outer edge: no", kLayout1, {2500, 1223}, {2500, 1200}, false, std::nullopt, std::nullopt},
    {"C meets A only at a corner: left to the corner rules", kLayout1, {1000, 0}, {1000, 5},
     false, std::nullopt, std::nullopt},
    // Several monitors facing one side.
    {"two facing: the nearer above", kTwoFacing, {1919, 400}, {1910, 400}, false,
     TScreenPoint{1920, 299}, std::nullopt},
    {"two facing: the nearer below", kTwoFacing, {1919, 500}, {1910, 500}, false,
     TScreenPoint{1920, 599}, std::nullopt},
    {"two facing, equally near: the smaller row", kTwoFacing, {1919, 449}, {1910, 449}, false,
     TScreenPoint{1920, 299}, std::nullopt},
    // A corner with facing monitors on both sides.
    {"both sides at a corner: the nearer (top)", kBothSidesFar, {1919, 0}, {1910, 5}, false,
     TScreenPoint{1799, -1}, std::nullopt},
    {"both sides, equally near: top before right", kBothSidesTied, {1919, 0}, {1910, 5}, false,
     TScreenPoint{1619, -1}, std::nullopt},
    {"both sides, moving down: only the right", kBothSidesTied, {1919, 0}, {1910, -5}, false,
     TScreenPoint{1920, 300}, std::nullopt},
    // The dead zone and corners mode hold.
    {"dead zone: no", kDeadOffset, {-1, 1250}, {-5, 1250}, false, std::nullopt, std::nullopt},
    {"below the dead zone: the primary's last row", kDeadOffset, {-1, 1300}, {-5, 1300}, false,
     TScreenPoint{0, 1199}, std::nullopt},
    {"corners: the middle of an edge stays", kLayout1, {1919, 100}, {1910, 100}, true,
     std::nullopt, std::nullopt},
    {"corners: row 1 of the corner band goes", kLayout1, {1919, 1}, {1910, 1}, true,
     TScreenPoint{1920, 200}, std::nullopt},
    // Bad input.
    {"cloned outputs", kClones, {1919, 100}, {1910, 100}, false, TScreenPoint{1920, 200},
     std::nullopt},
    {"a gap: the monitor across it does not face", kGap, {1919, 100}, {1910, 100}, false,
     std::nullopt, std::nullopt},
    {"a one-pixel monitor faced", kOnePixel, {9, 0}, {8, 0}, false, TScreenPoint{10, 5}, std::nullopt},
};

class NearestTable : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestTable, AnswersWithAndWithoutTheWord) {
  const NearestCase& c = GetParam();
  sim::Reset(ParseLayout(c.layout));
  ASSERT_NE(platform::MonitorFromPoint(c.P), kNoMonitor) << "the case's P must lie on a monitor";

  TScreenPoint T{12345, 12345};
  const bool with = DecideFrom(c.P, c.LastPos, c.corners, true, T);
  ASSERT_EQ(with, c.target.has_value());
  if (with) {
    EXPECT_EQ(T, *c.target);
  }

  const bool without = DecideFrom(c.P, c.LastPos, c.corners, false, T);
  ASSERT_EQ(without, c.without.has_value());
  if (without) {
    EXPECT_EQ(T, *c.without);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, NearestTable, testing::ValuesIn(kCases), CaseName());

// The word is read like "corners": anywhere in the cleaned command line.
TEST(Nearest, IsAWordOfTheCommandLine) {
  sim::Reset();
  ResetCoreState();
  sim::Desktop.CommandLine = u"corvale --Nearest lag 20";
  ReadSettings();
  EXPECT_TRUE(Settings.Nearest);
  sim::Desktop.CommandLine = u"corvale corners";
  ReadSettings();
  EXPECT_FALSE(Settings.Nearest);
}

// Layout 1, the tick after a `nearest` move from (1919, 100) onto B's top
// left corner (1920, 200), where the diagonal (1919, 199) lies on A.
class NearestHold : public testing::Test {
 protected:
  void SetUp() override {
    sim::Reset(ParseLayout(kLayout1));
    ResetCoreState();
    Settings.Nearest = true;
    Motion({1910, 100});
    const TTickReport carried = Motion({1919, 100});
    ASSERT_TRUE(carried.Moved);
    ASSERT_EQ(carried.Target, (TScreenPoint{1920, 200}));
  }
  static TTickReport Motion(TScreenPoint at) {
    sim::Desktop.Cursor = at;
    return CheckCursor();
  }
};

TEST_F(NearestHold, TheLandingIsNotThrownBackWhileThePointerSlidesAlongIt) {
  // Up against B's top at the corner pixel: the diagonal would undo it.
  EXPECT_FALSE(CheckMotion({1920, 200}, {0, -1}).Moved);
  // Down B's left column past A's bottom, and a push left there.
  for (const std::int32_t y : {300, 1079, 1100}) EXPECT_FALSE(Motion({1920, y}).Moved) << y;
  EXPECT_FALSE(CheckMotion({1920, 1100}, {-1, 0}).Moved);
  // Off the border and back: carried again, onto A's last row.
  EXPECT_FALSE(Motion({1925, 1100}).Moved);
  const TTickReport back = Motion({1920, 1100});
  EXPECT_TRUE(back.Moved);
  EXPECT_EQ(back.Target, (TScreenPoint{1919, 1079}));
}

TEST_F(NearestHold, LonePushesAreHeldOnlyRightBesideTheLandingWhileTheyKeepComing) {
  EXPECT_FALSE(CheckPush({1920, 200}, {-1, -1}).Moved);
  sim::Desktop.ClockMs += 100;
  EXPECT_FALSE(CheckPush({1920, 200}, {-1, -1}).Moved) << "a push that keeps coming";
  sim::Desktop.ClockMs += 1000;
  const TTickReport fresh = CheckPush({1920, 200}, {-1, -1});
  EXPECT_TRUE(fresh.Moved) << "a push after a pause is a fresh approach";
  EXPECT_EQ(fresh.Target, (TScreenPoint{1919, 199}));
}

TEST(Nearest, OffByDefaultAndCostsNoAllocation) {
  sim::Reset(ParseLayout(kLayout1));
  ResetCoreState();
  sim::Desktop.Cursor = {1910, 100};
  CheckCursor();
  sim::Desktop.Cursor = {1919, 100};
  EXPECT_FALSE(CheckCursor().Moved) << "without the word the pointer stays";
  EXPECT_EQ(sim::Desktop.Calls.EnumDisplayMonitors, 0);

  Settings.Nearest = true;
  std::vector<TMonitorRect> many = ParseLayout(kLayout1);
  while (many.size() < 2 * kMostMonitorsJudged) many.push_back({0, 5000, 10, 5010});
  sim::Reset(many);
  sim::Desktop.Cursor = {1910, 100};
  CheckCursor();
  sim::Desktop.Cursor = {1919, 100};
  const long before = AllocationCount();
  const TTickReport report = CheckCursor();
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_TRUE(report.Moved);
  EXPECT_EQ(sim::Desktop.Calls.EnumDisplayMonitors, 1);
}

// Rectangles at the ends of the 32-bit range: nothing overflows and the
// answers stay on the monitors.
TEST(Nearest, CoordinatesAtThe32BitLimits) {
  constexpr std::int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  const std::vector<TMonitorRect> monitors{
      {kMin, kMin, kMin + 100, kMax}, {kMin + 100, kMax - 10, kMax, kMax}, {kMin + 100, kMin, kMax, kMin + 5}};
  sim::Reset(monitors);
  TScreenPoint T;
  ASSERT_TRUE(DecideFrom({kMin + 99, 0}, {kMin + 98, 0}, false, true, T));
  EXPECT_EQ(T, (TScreenPoint{kMin + 100, kMax - 10}));
  ASSERT_TRUE(DecideFrom({kMin + 99, kMin + 50}, {kMin + 98, kMin + 50}, false, true, T));
  EXPECT_EQ(T, (TScreenPoint{kMin + 100, kMin + 4}));
  TFacingRun runs[16];
  EXPECT_GT(FindFacingRuns(monitors, runs), 0u);
}

// Random desktops of small monitors, some dropped anywhere near the others.
TRandomDesk Desk(unsigned seed) { return TRandomDesk(seed, 8, 12); }

// Every target lies one pixel beyond the line on a facing monitor, no
// facing pixel is nearer, and with the word off every answer is the
// table's own.
TEST(NearestRandomLayouts, EveryTargetIsTheNearestFacingPixel) {
  TRandomDesk desk = Desk(20261218);
  int nearestMoves = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::vector<TMonitorRect> monitors = desk.Layout();
    sim::Reset(monitors);
    const TMonitorRect r = monitors[desk.Between(0, static_cast<int>(monitors.size()) - 1)];
    const TScreenPoint P{desk.Between(r.Left, r.Right - 1), desk.Between(r.Top, r.Bottom - 1)};
    const TScreenPoint LastPos{P.X + desk.Between(-2, 2), P.Y + desk.Between(-2, 2)};
    const bool corners = desk.Between(0, 3) == 0;
    const TMonitorHandle H = platform::MonitorFromPoint(P);
    TMonitorRect own;
    platform::GetMonitorInfoW(H, own);
    SCOPED_TRACE(testing::Message() << "round " << round << " P " << P.X << "," << P.Y);

    TScreenPoint table, T;
    const bool tableYes = FindJumpFrom(P, LastPos, H, corners, table);
    const bool withYes = DecideFrom(P, LastPos, corners, true, T);
    if (tableYes) {
      EXPECT_TRUE(withYes && T == table) << "the table's own answer comes first";
      continue;
    }
    if (!withYes) continue;
    ++nearestMoves;
    // One pixel beyond a side of own, on a monitor facing that side.
    TEdgeSide side;
    if (T.X == own.Right) side = TEdgeSide::Right;
    else if (T.X == own.Left - 1) side = TEdgeSide::Left;
    else if (T.Y == own.Top - 1) side = TEdgeSide::Top;
    else side = TEdgeSide::Bottom;
    bool onFacing = false;
    for (const TMonitorRect& m : monitors) onFacing = onFacing || (Faces(own, side, m) && Contains(m, T));
    EXPECT_TRUE(onFacing) << "T " << T.X << "," << T.Y;
    // No pixel of any facing monitor along a pushed side is nearer.
    const std::int64_t distance = (side == TEdgeSide::Left || side == TEdgeSide::Right)
                                      ? std::abs(std::int64_t{T.Y} - P.Y)
                                      : std::abs(std::int64_t{T.X} - P.X);
    for (const TMonitorRect& m : monitors) {
      for (const TEdgeSide s : {TEdgeSide::Left, TEdgeSide::Top, TEdgeSide::Right, TEdgeSide::Bottom}) {
        if (!Faces(own, s, m)) continue;
        const TDirection way = DirectionFrom(LastPos, P);
        const bool pushed = (s == TEdgeSide::Top && P.Y == own.Top && way.Y <= 0) ||
                            (s == TEdgeSide::Bottom && P.Y == own.Bottom - 1 && way.Y >= 0) ||
                            (s == TEdgeSide::Left && P.X == own.Left && way.X <= 0) ||
                            (s == TEdgeSide::Right && P.X == own.Right - 1 && way.X >= 0);
        if (!pushed) continue;
        const bool vertical = s == TEdgeSide::Left || s == TEdgeSide::Right;
        const std::int64_t at = vertical ? P.Y : P.X;
        const std::int64_t lo = vertical ? m.Top : m.Left, hi = (vertical ? m.Bottom : m.Right) - 1;
        const std::int64_t gap = at < lo ? lo - at : (at > hi ? at - hi : 0);
        EXPECT_LE(distance, gap);
      }
    }
  }
  EXPECT_GT(nearestMoves, 1000) << "the generator should produce many facing pushes";
}

// A pointer carried by `nearest` is never carried again by the next
// decision, whatever the next push at the landing, and a slide along a
// seam never flips.
TEST(NearestRandomLayouts, NoMoveIsUndoneAndNoSlideFlips) {
  TRandomDesk desk = Desk(20261219);
  constexpr TDirection kWays[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  int holds = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::vector<TMonitorRect> monitors = desk.Layout();
    sim::Reset(monitors);
    ResetCoreState();
    Settings.Nearest = true;
    const TMonitorRect r = monitors[desk.Between(0, static_cast<int>(monitors.size()) - 1)];
    const TScreenPoint P{desk.Between(r.Left, r.Right - 1), desk.Between(r.Top, r.Bottom - 1)};
    const TDirection way = kWays[desk.Between(0, 7)];
    const TTickReport first = CheckPush(P, way);
    if (!first.Moved || !CursorState.Hold.Active) continue;
    ++holds;
    const TScreenPoint landed = first.Target;
    SCOPED_TRACE(testing::Message() << "round " << round << " " << P.X << "," << P.Y << " -> "
                                    << landed.X << "," << landed.Y);
    // The next push at the landing, whichever way, stays.
    const TDirection next = kWays[desk.Between(0, 7)];
    EXPECT_FALSE(CheckPush(landed, next).Moved);
    // A slide along the border it landed on moves nothing.
    const bool column = CursorState.Hold.Column;
    TScreenPoint at = landed;
    for (int step = 0; step < 6; ++step) {
      at = column ? TScreenPoint{at.X, at.Y + 1} : TScreenPoint{at.X + 1, at.Y};
      if (platform::MonitorFromPoint(at) == kNoMonitor) break;
      EXPECT_FALSE(CheckMotion(at, column ? TDirection{0, 1} : TDirection{1, 0}).Moved);
    }
  }
  EXPECT_GT(holds, 500) << "the generator should produce many nearest moves";
}

// The runs are exactly the pixels where a straight push is answered by
// `nearest`: its side faces a monitor and nothing lies straight beyond.
TEST(NearestRandomLayouts, RunsStandExactlyWhereAStraightPushIsCarriedByNearest) {
  TRandomDesk desk = Desk(20261220);
  int runPixels = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::vector<TMonitorRect> monitors = desk.Layout();
    sim::Reset(monitors);
    std::vector<TFacingRun> runs(1024);
    runs.resize(FindFacingRuns(monitors, runs));
    for (std::size_t i = 0; i < monitors.size(); ++i) {
      const TMonitorRect& r = monitors[i];
      for (const TEdgeSide side : {TEdgeSide::Left, TEdgeSide::Top, TEdgeSide::Right, TEdgeSide::Bottom}) {
        const bool vertical = side == TEdgeSide::Left || side == TEdgeSide::Right;
        for (std::int32_t along = vertical ? r.Top : r.Left; along < (vertical ? r.Bottom : r.Right); ++along) {
          const TScreenPoint P = RunPixel(r, side, along);
          const TDirection out = Outward(side);
          const bool beyondFree = platform::MonitorFromPoint({P.X + out.X, P.Y + out.Y}) == kNoMonitor;
          const bool own = platform::MonitorFromPoint(P) == sim::HandleOf(i);
          TScreenPoint T;
          TEdgeSide through;
          const bool carried =
              own && beyondFree && FindNearestJump(P, out, sim::HandleOf(i), false, T, through);
          bool listed = false;
          for (const TFacingRun& run : runs) {
            listed = listed || (run.Monitor == i && run.Side == side && run.First <= along && along <= run.Last);
          }
          testing::Message layout;
          for (const TMonitorRect& m : monitors) layout << m.Left << "," << m.Top << "," << m.Right << "," << m.Bottom << " ";
          SCOPED_TRACE(testing::Message() << "round " << round << " pixel " << P.X << "," << P.Y << " side " << int(side) << " layout " << layout);
          EXPECT_EQ(listed, carried);
          runPixels += listed;
        }
      }
    }
  }
  EXPECT_GT(runPixels, 1000);
}

}  // namespace
}  // namespace corvale
