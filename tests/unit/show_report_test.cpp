/*
 * Compares the text of the layout report with expected pictures and lines. A layout string goes
 * through ParseLayout, and the resulting monitors go to one function for each part of the report:
 * the picture with its list of monitors, the live corners, the stretches nearest carries and the
 * seams scale maps. WordsInEffect needs the settings alone. Each function writes into a TText that
 * the test owns, and the tables compare that text whole. ShowReport puts the parts together, so
 * its tests check just which parts appear for which settings.
 */
#include "app/linux/show_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "named_layouts.h"
#include "tests/support/case_names.h"
#include "tests/support/layout_text.h"

namespace corvale::show {
namespace {

using namespace layouts;

// Sixteen 1920x1080 monitors, four rows of four, A to D on top.
std::string Grid16() {
  // Each group is left,top,right,bottom with right and bottom exclusive, so neighbours share a
  // number without overlapping: row 1, column 2 gives 3840,1080,5760,2160, which is G.
  std::string layout;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      layout += std::to_string(column * 1920) + "," + std::to_string(row * 1080) + "," +
                std::to_string((column + 1) * 1920) + "," + std::to_string((row + 1) * 1080) + " ";
    }
  }
  return layout;
}
// Has to stand above kCases: objects at namespace scope in one source file are initialised in the
// order they are defined, and the table copies this string.
const std::string kGrid16 = Grid16();

// A layout and the whole text expected for it. Letters follow the order of the monitors in the
// layout string and not their places on the desktop, so in the case with negative origins B is
// drawn left of A.
struct ReportCase {
  const char* name;
  std::string layout;
  const char* expected;  // the picture, then the corner lines; after the leading newline
};

// Prints the name alone; the failed comparison already shows both texts in full.
std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << c.name; }

// Each picture is the layout scaled into 60 columns, every live corner
// marked '*'; each corner line is the barrier planner's corner with the
// edge decision's target for a push there.
const ReportCase kCases[] = {
    {"Layout 1", kLayout1, R"(
                                      +--------------------+
                                      |                    |
                                      |                    |
                                      |         C          |
                                      |                    |
                                      |                    |
  +-------------*---------------------*--------------------+
  |             |                     *-------------+
  |             |                     |             |
  |      D      |          A          |             |
  |             |                     |      B      |
  |             |                     |             |
  +-------------*---------------------*             |
                                      +-------------+

  A 1920x1080 at 0,0
  B 1280x1024 at 1920,200
  C 1920x1080 at 1920,-1080
  D 1280x1080 at -1280,0
  A top-left, pushed up -> D at -1,1
  A top-right, pushed up -> C at 1920,-1
  A top-right, pushed right -> C at 1920,-1
  A bottom-left, pushed down -> D at -1,1079
  A bottom-right, pushed down -> B at 1920,1080
  B top-left, pushed up -> A at 1919,199
  C bottom-left, pushed left -> A at 1919,0
  C bottom-left, pushed down -> A at 1919,0
  D top-right, pushed up -> A at 0,1
  D bottom-right, pushed down -> A at 0,1078
)"},
    {"side by side", kLayout2, R"(
  +------------------*------------------*------------------+
  |                  |                  |                  |
  |        C         |        A         |        B         |
  |                  |                  |                  |
  |                  |                  |                  |
  +------------------*------------------*------------------+

  A 1920x1080 at 0,0
  B 1920x1080 at 1920,0
  C 1920x1080 at -1920,0
  A top-left, pushed up -> C at -1,1
  A top-right, pushed up -> B at 1920,1
  A bottom-left, pushed down -> C at -1,1079
  A bottom-right, pushed down -> B at 1920,1078
  B top-left, pushed up -> A at 1919,1
  B bottom-left, pushed down -> A at 1919,1079
  C top-right, pushed up -> A at 0,1
  C bottom-right, pushed down -> A at 0,1078
)"},
    {"stacked, the lower one narrower", "0,0,2560,1440 320,1440,2240,2520", R"(
  +--------------------------------------+
  |                                      |
  |                                      |
  |                                      |
  |                                      |
  |                  A                   |
  |                                      |
  |                                      |
  |                                      |
  |                                      |
  |                                      |
  +----*----------------------------*----+
       |                            |
       |                            |
       |                            |
       |             B              |
       |                            |
       |                            |
       |                            |
       +----------------------------+

  A 2560x1440 at 0,0
  B 1920x1080 at 320,1440
  B top-left, pushed left -> A at 319,1439
  B top-right, pushed right -> A at 2240,1439
)"},
    {"a corner met only diagonally", kDiagonal, R"(
            +--------------------+
            |                    *-------------------------+
            |                    |                         |
            |                    |                         |
            |         B          |            C            |
            |                    |                         |
            |                    |                         |
            |                    |                         |
  +---------*--------------------*-------------------------+
  |                              |
  |                              |
  |                              |
  |              A               |
  |                              |
  |                              |
  |                              |
  |                              |
  +------------------------------+

  A 1920x1080 at 0,1024
  B 1280x1024 at 640,0
  C 1600x900 at 1920,124
  A top-right, pushed right -> C at 1920,1023
  B bottom-left, pushed left -> A at 639,1024
  C top-left, pushed up -> B at 1919,123
  C bottom-left, pushed down -> A at 1919,1024
)"},
    {"negative origins, left of and above the primary", "0,0,1920,1080 -2560,-360,0,1080 160,-900,1760,0", R"(
                                     +-------------------+
                                     |                   |
                                     |                   |
  +--------------------------------+ |         C         |
  |                                | |                   |
  |                                | |                   |
  |                                *-*-------------------*-+
  |                                |                       |
  |               B                |                       |
  |                                |           A           |
  |                                |                       |
  |                                |                       |
  |                                |                       |
  +--------------------------------*-----------------------+

  A 1920x1080 at 0,0
  B 2560x1440 at -2560,-360
  C 1600x900 at 160,-900
  A top-left, pushed up -> B at -1,-1
  A bottom-left, pushed down -> B at -1,1079
  B bottom-right, pushed down -> A at 0,1078
  C bottom-left, pushed left -> A at 159,0
  C bottom-right, pushed right -> A at 1760,0
)"},
    {"16 monitors in a 4x4 grid", kGrid16, R"(
  +-------------*--------------*-------------*-------------+
  |             |              |             |             |
  |      A      |      B       |      C      |      D      |
  |             |              |             |             |
  *-------------+--------------+-------------+-------------*
  |             |              |             |             |
  |      E      |      F       |      G      |      H      |
  |             |              |             |             |
  *-------------+--------------+-------------+-------------*
  |             |              |             |             |
  |      I      |      J       |      K      |      L      |
  |             |              |             |             |
  *-------------+--------------+-------------+-------------*
  |             |              |             |             |
  |      M      |      N       |      O      |      P      |
  |             |              |             |             |
  +-------------*--------------*-------------*-------------+

  A 1920x1080 at 0,0
  B 1920x1080 at 1920,0
  C 1920x1080 at 3840,0
  D 1920x1080 at 5760,0
  E 1920x1080 at 0,1080
  F 1920x1080 at 1920,1080
  G 1920x1080 at 3840,1080
  H 1920x1080 at 5760,1080
  I 1920x1080 at 0,2160
  J 1920x1080 at 1920,2160
  K 1920x1080 at 3840,2160
  L 1920x1080 at 5760,2160
  M 1920x1080 at 0,3240
  N 1920x1080 at 1920,3240
  O 1920x1080 at 3840,3240
  P 1920x1080 at 5760,3240
  A top-right, pushed up -> B at 1920,1
  A bottom-left, pushed left -> E at 1,1080
  B top-left, pushed up -> A at 1919,1
  B top-right, pushed up -> C at 3840,1
  C top-left, pushed up -> B at 3839,1
  C top-right, pushed up -> D at 5760,1
  D top-left, pushed up -> C at 5759,1
  D bottom-right, pushed right -> H at 7678,1080
  E top-left, pushed left -> A at 1,1079
  E bottom-left, pushed left -> I at 1,2160
  H top-right, pushed right -> D at 7678,1079
  H bottom-right, pushed right -> L at 7678,2160
  I top-left, pushed left -> E at 1,2159
  I bottom-left, pushed left -> M at 1,3240
  L top-right, pushed right -> H at 7678,2159
  L bottom-right, pushed right -> P at 7678,3240
  M top-left, pushed left -> I at 1,3239
  M bottom-right, pushed down -> N at 1920,4318
  N bottom-left, pushed down -> M at 1919,4319
  N bottom-right, pushed down -> O at 3840,4318
  O bottom-left, pushed down -> N at 3839,4319
  O bottom-right, pushed down -> P at 5760,4318
  P top-right, pushed right -> L at 7678,3239
  P bottom-left, pushed down -> O at 5759,4319
)"},
};

// A corner is live where the desktop's edge would hold the pointer although another monitor
// adjoins. In the grid that leaves out the inner crossings, where a push already meets a monitor:
// 12 outer stars remain, each shared by the corners of two monitors, which makes the 24 corner
// lines, and F, G, J and K have none.
class ShowReportTest : public testing::TestWithParam<ReportCase> {};

// An example of a landing place, from the grid: D's bottom-right pixel is 7679,1079; pushed right,
// it goes to H at 7678,1080, the row below and one column in from the desktop's edge.
TEST_P(ShowReportTest, DrawsTheLayoutAndListsItsLiveCorners) {
  const std::vector<TMonitorRect> monitors = ParseLayout(GetParam().layout);
  // Both functions write to the same text, one after the other, so the table can hold the picture
  // and the corner lines as one string.
  TText text;
  LayoutPicture(monitors, text);
  CornerLines(monitors, text);
  // The raw strings open with a newline so that the drawing starts at the left margin in the
  // source; adding 1 skips it.
  EXPECT_EQ(std::string(text.Data()), GetParam().expected + 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShowReportTest, testing::ValuesIn(kCases), CaseName());

TEST(ShowReportTest, NoMonitorsAndNoLiveCornersAreSaidSo) {
  TText none;
  // An empty layout has no bounds to scale, so it gets a line of its own instead of a drawing.
  LayoutPicture({}, none);
  EXPECT_EQ(std::string(none.Data()), "  (no monitors)\n");
  TText one;
  // A single monitor has four corners and no neighbour, so the list would be empty; the report
  // says so in words.
  CornerLines(ParseLayout("0,0,1920,1080"), one);
  EXPECT_EQ(std::string(one.Data()),
            "  none: no corner holds the pointer back from another monitor\n");
}

// A stack of 500 monitors 8 px tall: the drawing stays within a few
// screens of rows however many flat monitors each want a row for a letter.
TEST(ShowReportTest, ThePictureOfManyFlatMonitorsIsCapped) {
  std::string layout;
  for (int i = 0; i < 500; ++i) {
    // Each monitor starts on the row where the one above ends: 0 to 8, 8 to 16, and so on to 3992
    // to 4000.
    layout += "0," + std::to_string(8 * i) + ",1920," + std::to_string(8 * i + 8) + " ";
  }
  TText text;
  LayoutPicture(ParseLayout(layout), text);
  const std::string picture = std::string(text.Data());
  // The drawing ends at the first blank line. Adding 1 keeps the newline of its last row, so
  // counting newlines counts rows, and the list of monitors after it stays out.
  const std::string drawing = picture.substr(0, picture.find("\n\n") + 1);
  // One row for each letter would already take 500 rows, so a limit of 60 holds only if the flat
  // monitors do not each get their own.
  EXPECT_LE(std::count(drawing.begin(), drawing.end(), '\n'), 60) << drawing.size() << " bytes drawn";
}

struct NearestCase {
  const char* name;
  std::string layout;
  bool corners;
  const char* expected;
};

std::ostream& operator<<(std::ostream& out, const NearestCase& c) { return out << c.name; }

// The stretches `nearest` carries, each with where a straight push out of
// it lands. Pixels the case table carries itself (A's top-right pushed
// right, to C) are live corners and stay out of these lines.
const NearestCase kNearest[] = {
    //            +---------+
    //            |    C    |
    //  +----+----*---------+
    //  | D  |    A    =         = rows 1-199 of A's right side
    //  |    |         *-------+
    //  +----+---------*   B   |
    //                 !-------+ ! rows 1080-1223 of B's left side
    {"Layout 1", kLayout1, false,
     "  A right side, rows 1-199, pushed right -> B at 1920,200\n"
     "  B bottom side, column 1920, pushed down -> A at 1919,1079\n"
     "  B left side, rows 1080-1223, pushed left -> A at 1919,1079\n"},
    // Between B and C, A's right side splits where C becomes the nearer.
    //   +----+----+
    //   |    | B  |
    //   | A  =----+
    //   |    =----+
    //   |    | C  |
    {"two facing monitors", "0,0,100,100 100,0,200,20 100,80,200,100", false,
     "  A right side, rows 20-49, pushed right -> B at 100,19\n"
     "  A right side, rows 50-79, pushed right -> C at 100,80\n"},
    // With corners, only the pixels of the corner bands.
    {"Layout 1, corners", kLayout1, true,
     "  A right side, row 1, pushed right -> B at 1920,200\n"
     "  B bottom side, column 1920, pushed down -> A at 1919,1079\n"
     "  B left side, row 1223, pushed left -> A at 1919,1079\n"},
    {"side by side", kLayout2, false,
     "  none: no edge faces another monitor where the desktop holds the pointer\n"},
};

// In Layout 1, B starts at row 200 while A's right side starts at row 0. Row 0 is a live corner
// that leads to C, so the stretch is rows 1 to 199, and each lands on B's first row, 200. B ends
// at row 1223 and A at 1079, which leaves rows 1080 to 1223 of B's left side for A. With corners,
// just rows 1 and 1223 of these remain.
class NearestLinesTest : public testing::TestWithParam<NearestCase> {};

// With two facing monitors the gap is rows 20 to 79. Row 49 is 30 rows from B's last row, 19, and
// 31 from C's first, 80, so it goes to B; row 50 is 31 and 30 away and goes to C.
TEST_P(NearestLinesTest, ListsTheStretchesItCarriesAndWhereEachLands) {
  TSettings settings;
  // Set for the row that expects no stretch too, so its "none" text comes from the layout and not
  // from the word being off.
  settings.Nearest = true;
  settings.Corners = GetParam().corners;
  TText text;
  NearestLines(ParseLayout(GetParam().layout), settings, text);
  EXPECT_EQ(std::string(text.Data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, NearestLinesTest, testing::ValuesIn(kNearest), CaseName());

// The report has the part only with the word.
TEST(ShowReportTest, NearestPartOnlyWithTheWord) {
  const std::vector<TMonitorRect> monitors = ParseLayout(kLayout1);
  // The values are Corners, Lag and Poll in that order. Nearest and Scale come next and, left out
  // here, are off.
  TSettings settings{false, 0, 100};
  TText without;
  // The third argument avoids the word nearest, since the next check searches the whole report for
  // it.
  ShowReport(monitors, settings, "the words given", without);
  EXPECT_EQ(std::string(without.Data()).find("nearest"), std::string::npos);
  settings.Nearest = true;
  TText with;
  ShowReport(monitors, settings, "the words given", with);
  // The leading newline makes sure the title starts a line. Matching on into the first stretch
  // shows that the part has content; the lines themselves are covered by NearestLinesTest.
  EXPECT_NE(std::string(with.Data()).find("\nEdges nearest carries:\n  A right side, rows 1-199"),
            std::string::npos);
}

struct ScaleCase {
  const char* name;
  std::string layout;
  const char* expected;
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) { return out << c.name; }

// Each seam run once, its two sides with their spans, and the ratio a
// crossing from the first to the second is scaled by.
const ScaleCase kScale[] = {
    //  +---------+----+
    //  |         | B  |
    //  |    A    +----+
    //  |         |
    //  +---------+
    {"4K beside 1080p", kUhd1080, "  A right side, rows 0-2159 -> B left side, rows 0-1079 (x0.5)\n"},
    // A laptop below a wide monitor, and one tall monitor beside two stacked
    // (whose own seam is a run of equal spans).
    {"a laptop below", "0,0,3840,2160 960,2160,2880,3240",
     "  A bottom side, columns 0-3839 -> B top side, columns 960-2879 (x0.5)\n"},
    {"two stacked", "0,0,100,300 100,0,200,100 100,100,200,200",
     "  A right side, rows 0-299 -> B+C left side, rows 0-199 (x0.667)\n"
     "  B bottom side, columns 100-199 -> C top side, columns 100-199 (x1: straight across)\n"},
    // Equal monitors: listed, crossed straight across.
    {"side by side", kLayout2,
     "  A right side, rows 0-1079 -> B left side, rows 0-1079 (x1: straight across)\n"
     "  C right side, rows 0-1079 -> A left side, rows 0-1079 (x1: straight across)\n"},
    {"one monitor", "0,0,1920,1080", "  none: no monitor's side meets another's\n"},
};

// A run is given from the left or upper side to the right or lower one. Its ratio is the second
// span over the first: 1080 rows over 2160 give x0.5, and in the stacked case 200 over 300 give
// x0.667. B and C count as one side there because they join without a gap along A.
class ScaleLinesTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleLinesTest, ListsEachRunWithBothSpansAndItsRatio) {
  TText text;
  ScaleLines(ParseLayout(GetParam().layout), text);
  EXPECT_EQ(std::string(text.Data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScaleLinesTest, testing::ValuesIn(kScale), CaseName());

// With scale, the corners' straight and sideways moves over the seam, and
// the dead stretch nearest would carry, are scale's: mapped along the seam
// (A's row 0 and B's row 0 map onto each other, the table says row 1). A
// diagonal stands: B's bottom-left pushed down still lands on A's row 1080.
TEST(ShowReportTest, WithScaleCornersLandAtTheMappedPlaceAndNearestLeavesTheSeam) {
  const std::vector<TMonitorRect> monitors = ParseLayout(kUhd1080);
  // Nearest and Scale, the fourth and fifth values, are both on, since the test is about which of
  // them takes a stretch.
  TSettings settings{false, 0, 100, true, true};
  TText corners;
  // This overload takes the settings, because scale changes where a push lands; the corner table
  // above uses the one without them.
  CornerLines(monitors, settings, corners);
  EXPECT_EQ(std::string(corners.Data()),
            "  A top-right, pushed up -> B at 3840,0\n"
            "  B top-left, pushed up -> A at 3839,0\n"
            "  B bottom-left, pushed down -> A at 3839,1080\n");
  TText nearest;
  NearestLines(monitors, settings, nearest);
  // A's right side reaches row 2159 and B ends at 1079. Nearest alone would carry A's rows below
  // B; scale maps them instead, so just the push down from A's last column is left, and it lands
  // on B's bottom-left pixel, 3840,1079.
  EXPECT_EQ(std::string(nearest.Data()), "  A bottom side, column 3839, pushed down -> B at 3840,1079\n");
}

// The report has the part only with the word.
TEST(ShowReportTest, ScalePartOnlyWithTheWord) {
  const std::vector<TMonitorRect> monitors = ParseLayout(kUhd1080);
  TSettings settings{false, 0, 100};
  TText without;
  ShowReport(monitors, settings, "the words given", without);
  // The search covers the whole report, so neither the settings text nor a title may mention scale
  // while it is off.
  EXPECT_EQ(std::string(without.Data()).find("scale"), std::string::npos);
  settings.Scale = true;
  TText with;
  ShowReport(monitors, settings, "the words given", with);
  // Turning on Scale alone is enough for the part: Nearest is still off here.
  EXPECT_NE(std::string(with.Data()).find("\nSeams scale maps:\n  A right side, rows 0-2159"),
            std::string::npos);
}

// Settings and the whole text they give: first the words that would bring them about, then a
// sentence for each effect.
struct WordsCase {
  const char* name;
  TSettings settings;
  const char* expected;
};

std::ostream& operator<<(std::ostream& out, const WordsCase& c) { return out << c.name; }

// A word is listed only where its setting differs from the default, so lag 0 and poll 100 leave no
// word, though their effects are still described. Corners comes before lag and poll, and nearest
// before scale.
const WordsCase kWords[] = {
    {"the defaults", {false, 0, 100},
     "  (no words: every setting at its default)\n"
     "  moves start anywhere on an edge with another monitor just beyond it\n"
     "  no lag between moves\n"
     "  the pointer is checked every 100 ms while it moves\n"},
    {"every word", {true, 250, 40},
     "  corners lag 250 poll 40\n"
     "  moves start only from the few pixels at each corner of a monitor\n"
     "  at least 250 ms between two moves\n"
     "  the pointer is checked every 40 ms while it moves\n"},
    {"a poll only", {false, 0, 40},
     "  poll 40\n"
     "  moves start anywhere on an edge with another monitor just beyond it\n"
     "  no lag between moves\n"
     "  the pointer is checked every 40 ms while it moves\n"},
    {"nearest", {false, 0, 100, true},
     "  nearest\n"
     "  moves start anywhere on an edge with another monitor just beyond it\n"
     "  no lag between moves\n"
     "  the pointer is checked every 100 ms while it moves\n"
     "  where an edge faces a monitor elsewhere along its line, a push there lands on\n"
     "  that monitor's nearest pixel\n"},
    {"scale with nearest", {false, 0, 100, true, true},
     "  nearest scale\n"
     "  moves start anywhere on an edge with another monitor just beyond it\n"
     "  no lag between moves\n"
     "  the pointer is checked every 100 ms while it moves\n"
     "  where an edge faces a monitor elsewhere along its line, a push there lands on\n"
     "  that monitor's nearest pixel\n"
     "  a crossing between monitors of different spans along their seam keeps its\n"
     "  place along the seam in proportion\n"},
    {"a lag only", {false, 500, 100},
     "  lag 500\n"
     "  moves start anywhere on an edge with another monitor just beyond it\n"
     "  at least 500 ms between two moves\n"
     "  the pointer is checked every 100 ms while it moves\n"},
};

class WordsInEffectTest : public testing::TestWithParam<WordsCase> {};

TEST_P(WordsInEffectTest, SaysTheWordsAndWhatTheyDo) {
  TText text;
  // Only the settings go in, so the words are rebuilt from the values and not copied from a
  // command line.
  WordsInEffect(GetParam().settings, text);
  EXPECT_EQ(std::string(text.Data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, WordsInEffectTest, testing::ValuesIn(kWords), CaseName());

}  // namespace
}  // namespace corvale::show
