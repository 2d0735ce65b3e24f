/*
 * Checks where a pointer at a monitor's edge is sent, and how many desktop queries that decision
 * costs, all against a simulated desktop. A table of layouts and moves covers the ordinary
 * answers; separate tests cover the dead zone, a failing monitor query and the probe of a single
 * pixel. The simulated desktop is one shared global, so each test resets it first and only then
 * takes monitor handles. Call counters are cleared after that setup and read after the decision.
 */
#include "core/edge_decision.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "named_layouts.h"
#include "core/platform_seam.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/case_names.h"
#include "tests/support/jump_from.h"
#include "tests/support/layout_text.h"

namespace corvale {
namespace {

using namespace layouts;

// One move and its expected answer. The step from LastPos to P gives the direction: {1910, 500} to
// {1919, 500} is a push to the right, while equal points mean the pointer is still. Right and
// bottom bounds are exclusive, so a monitor "0,0,1920,1080" ends at column 1919 and row 1079.
struct JumpCase {
  const char* name;
  const char* layout;
  TScreenPoint P;
  // This point may lie off every monitor, as {0, -3} does in kAboveInner.
  TScreenPoint LastPos;
  // When set, the table expects crossings only close to a corner: on A's left edge, row 1 crosses
  // and row 2 does not.
  bool corners;
  std::optional<TScreenPoint> target;  // nullopt: the answer is no
};

// googletest finds this operator through the type's namespace and prints the case name on failure;
// without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const JumpCase& c) { return out << c.name; }

// A one-column monitor between two others, and a one-row monitor between two.
constexpr const char* kOneColumn = "0,0,1,1080 -100,0,0,1080 1,0,100,1080";
// Row 0 is both the top and the bottom row of the middle monitor. A still pointer at (500, 0) is
// expected to go up to (500, -1), and a downward move is refused even though a monitor starts at
// row 1.
constexpr const char* kOneRow = "0,0,1920,1 0,-100,1920,0 0,1,1920,100";
// Monitors touching A only at the inner side of a corner.
constexpr const char* kAboveInner = "0,0,1920,1080 1,-1080,1919,0";
// The lower monitor covers columns 1 to 1918. From (0, 1079), both (0, 1080) and (-1, 1080) are
// empty, so only the try one column inside, (1, 1080), can succeed.
constexpr const char* kBelowInner = "0,0,1920,1080 1,1080,1919,2000";

//            +---------+           Layout 1 (E, in layout1e, sits
//            |    C    |           straight above A)
//  +----+----+---------+
//  | D  |    A    |                Layout 2: L | A | R in a row, all
//  |    |         +-------+        1920x1080 (layout2short: L and R
//  +----+---------+   B   |        one row shorter)
//                 +-------+
const JumpCase kCases[] = {
    // Layout 1.
    {"right edge onto B", kLayout1, {1919, 500}, {1910, 500}, false, TScreenPoint{1920, 500}},
    {"right edge beside the gap", kLayout1, {1919, 100}, {1910, 100}, false, std::nullopt},
    {"right edge moving left", kLayout1, {1919, 500}, {1925, 500}, false, std::nullopt},
    {"top-right diagonal onto C, still", kLayout1, {1919, 0}, {1919, 5}, false, TScreenPoint{1920, -1}},
    {"top-right diagonal onto C, moving left", kLayout1, {1919, 0}, {1930, 0}, false, TScreenPoint{1920, -1}},
    {"bottom-left sideways onto D", kLayout1, {0, 1079}, {3, 1079}, false, TScreenPoint{-1, 1079}},
    {"bottom-right diagonal onto B", kLayout1, {1919, 1079}, {1919, 1000}, false, TScreenPoint{1920, 1080}},
    {"top edge up onto E", kLayout1e, {900, 0}, {900, 5}, false, TScreenPoint{900, -1}},
    {"top edge just came down from E", kLayout1e, {900, 0}, {900, -3}, false, std::nullopt},
    {"corners: row 2 is outside the bands", kLayout1, {0, 2}, {5, 2}, true, std::nullopt},
    {"corners: row 1 crosses onto D", kLayout1, {0, 1}, {5, 1}, true, TScreenPoint{-1, 1}},
    {"corners: column 1 up, nothing above", kLayout1, {1, 0}, {1, 5}, true, std::nullopt},
    {"corners: column 1 up onto E", kLayout1e, {1, 0}, {1, 5}, true, TScreenPoint{1, -1}},
    {"corners: middle of an edge", kLayout1, {1919, 500}, {1910, 500}, true, std::nullopt},
    // Layout 2.
    {"bottom-right sideways one row up", kLayout2, {1919, 1079}, {1910, 1079}, false, TScreenPoint{1920, 1078}},
    {"bottom-left sideways stays on the row", kLayout2, {1920, 1079}, {1925, 1079}, false, TScreenPoint{1919, 1079}},
    {"top-left sideways one row down", kLayout2, {1920, 0}, {1925, 0}, false, TScreenPoint{1919, 1}},
    {"top-right sideways one row down", kLayout2, {1919, 0}, {1910, 0}, false, TScreenPoint{1920, 1}},
    {"short neighbours: bottom-left", kLayout2short, {0, 1079}, {5, 1079}, false, std::nullopt},
    {"short neighbours: bottom-right", kLayout2short, {1919, 1079}, {1910, 1079}, false, TScreenPoint{1920, 1078}},
    // Layout 3: the dead zone on the left monitor's right column.
    {"dead zone middle", kLayout3, {-1, 1250}, {-3, 1250}, false, std::nullopt},
    {"dead zone first row", kLayout3, {-1, 1241}, {-3, 1241}, false, std::nullopt},
    {"dead zone last row", kLayout3, {-1, 1271}, {-3, 1271}, false, std::nullopt},
    {"row above the dead zone", kLayout3, {-1, 1240}, {-3, 1240}, false, TScreenPoint{0, 1240}},
    {"row below the dead zone", kLayout3, {-1, 1272}, {-3, 1272}, false, TScreenPoint{0, 1272}},
    // Upward and downward tries from a corner, one column inside.
    {"top-left up, one column in", kAboveInner, {0, 0}, {0, 3}, false, TScreenPoint{1, -1}},
    {"top-right up, one column in", kAboveInner, {1919, 0}, {1919, 3}, false, TScreenPoint{1918, -1}},
    {"top-left up refused when coming down", kAboveInner, {0, 0}, {0, -3}, false, std::nullopt},
    {"bottom-left down, one column in", kBelowInner, {0, 1079}, {0, 1070}, false, TScreenPoint{1, 1080}},
    {"bottom-right down, one column in", kBelowInner, {1919, 1079}, {1919, 1070}, false, TScreenPoint{1918, 1080}},
    {"bottom-right down refused when coming up", kBelowInner, {1919, 1079}, {1919, 1085}, false, std::nullopt},
    // Degenerate monitors.
    {"one column, still: right first", kOneColumn, {0, 500}, {0, 400}, false, TScreenPoint{1, 500}},
    {"one column, moving left", kOneColumn, {0, 500}, {5, 500}, false, TScreenPoint{-1, 500}},
    {"one column, moving right", kOneColumn, {0, 500}, {-5, 500}, false, TScreenPoint{1, 500}},
    {"one row takes the top-row case", kOneRow, {500, 0}, {500, 0}, false, TScreenPoint{500, -1}},
    {"one row moving down is refused", kOneRow, {500, 0}, {500, -5}, false, std::nullopt},
};

class FindJumpTable : public testing::TestWithParam<JumpCase> {};

TEST_P(FindJumpTable, AnswersAndStaysWithinItsCallBudget) {
  const JumpCase& c = GetParam();
  sim::Reset(ParseLayout(c.layout));
  const TMonitorHandle H = platform::MonitorFromPoint(c.P);
  ASSERT_NE(H, kNoMonitor) << "the case's P must lie on a monitor";
  // Finding H used the same platform call that is budgeted below, so the counters restart here to
  // charge the decision alone.
  sim::Desktop.Calls = {};

  // No row expects this point, so a yes that leaves T unwritten fails the comparison.
  TScreenPoint T{12345, 12345};
  const bool yes = FindJumpFrom(c.P, c.LastPos, H, c.corners, T);

  // This must stop the test on a mismatch, because an unexpected yes would go on to dereference an
  // empty optional.
  ASSERT_EQ(yes, c.target.has_value());
  if (yes) {
    EXPECT_EQ(T, *c.target);
  }
  // The budgets are upper limits, so a case that settles with fewer queries passes too.
  EXPECT_LE(sim::Desktop.Calls.GetMonitorInfoW, 1);
  EXPECT_LE(sim::Desktop.Calls.MonitorFromPoint, 3);
  EXPECT_EQ(sim::Desktop.Calls.SetCursorPos, 0) << "the decision moves nothing";
}

// googletest accepts only unique names of letters, digits and underscores here, while the case
// names contain spaces and punctuation; the last argument supplies the test names.
INSTANTIATE_TEST_SUITE_P(Layouts, FindJumpTable, testing::ValuesIn(kCases), CaseName());

// The pixel straight across, (0, 1250), lies on the primary, so the no comes from the dead strip
// and not from a missing neighbour. Zero calls means the strip is judged from the coordinates
// before any query.
TEST(FindJump, DeadZoneAnswersNoWithoutAskingTheDesktop) {
  sim::Reset(ParseLayout(kLayout3));
  const TScreenPoint P{-1, 1250};
  const TMonitorHandle H = platform::MonitorFromPoint(P);
  sim::Desktop.Calls = {};
  TScreenPoint T;
  EXPECT_FALSE(FindJumpFrom(P, {-3, 1250}, H, false, T));
  EXPECT_EQ(sim::Desktop.Calls.GetMonitorInfoW, 0);
  EXPECT_EQ(sim::Desktop.Calls.MonitorFromPoint, 0);
}

TEST(FindJump, FailedMonitorInfoAnswersNo) {
  sim::Reset(ParseLayout(kLayout1));
  sim::Desktop.MonitorInfoWorks = false;
  // With corners off, this same push crosses to (1920, 500) in the table, so there the failed
  // query alone accounts for the no.
  const TScreenPoint P{1919, 500};
  TScreenPoint T;
  EXPECT_FALSE(FindJumpFrom(P, {1910, 500}, sim::HandleOf(0), false, T));
  EXPECT_FALSE(FindJumpFrom(P, {1910, 500}, sim::HandleOf(0), true, T));
}

// A pixel is accepted only if it lies on a monitor other than the one passed in. B starts at row
// 200, so (1920, 100) is on nothing while (1920, 500) is on B.
TEST(TryTarget, FailsOffEveryMonitorAndOnTheCurrentOne) {
  sim::Reset(ParseLayout(kLayout1));
  const TMonitorHandle A = sim::HandleOf(0);
  TScreenPoint T{7, 7};
  EXPECT_FALSE(TryTarget(1920, 100, A, T)) << "the gap above B";
  EXPECT_FALSE(TryTarget(1000, 500, A, T)) << "still on A";
  // Checked before the successful call, this shows that both refusals left the caller's point
  // untouched.
  EXPECT_EQ(T, (TScreenPoint{7, 7}));
  EXPECT_TRUE(TryTarget(1920, 500, A, T));
  EXPECT_EQ(T, (TScreenPoint{1920, 500}));
}

}  // namespace
}  // namespace corvale
