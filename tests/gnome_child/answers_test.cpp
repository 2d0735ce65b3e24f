#include "app/gnome_child/answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/gnome_child/requests.h"
#include "core/core_state.h"
#include "core/facing_edges.h"
#include "core/seam_runs.h"
#include "core/settings_reader.h"
#include "named_layouts.h"
#include "platform/gnome_child/told_desktop.h"
#include "tests/support/layout_text.h"

namespace corvale::gnome {
namespace {

std::string Ask(const std::string& line) {
  static char out[kLongestAnswer];
  return std::string(AnswerRequest(line, out));
}

// A child as it starts with these words on its command line: no layout
// told, the core fresh, the settings read as the child reads them.
void StartChild(std::string_view words) {
  SetMonitors({});
  ResetCoreState();
  Settings = SettingsFrom(std::u16string(words.begin(), words.end()));
}

// A layout as the shell tells it: X Y W H for each monitor.
std::string MonitorsRequest(const char* layout) {
  std::string line = "monitors";
  for (const TMonitorRect& m : ParseLayout(layout)) {
    for (const std::int32_t n : {m.Left, m.Top, m.Right - m.Left, m.Bottom - m.Top}) {
      line += " " + std::to_string(n);
    }
  }
  return line;
}

// The diagonal layout of tests/support/layouts.txt: A's top-right pixel
// (1919, 1024) meets C only at a corner.
const std::string kDiagonalRequest = MonitorsRequest(layouts::kDiagonal);

// Layout 1's A and B (tests/support/layouts.txt):
//
//   +----------+             A's right column above row 200 faces B, but
//   |    A     +-------+     no monitor lies straight beyond it; so does
//   |          |   B   |     B's left column below row 1079. With
//   +----------+       |     `nearest` those stretches get barriers, and a
//              +-------+     push there lands on the other's nearest pixel.
const std::string kOffsetRequest = MonitorsRequest(layouts::kLayout1ab);

// A 4K monitor beside a 1080p one, tops aligned (tests/support/layouts.txt):
//
//   +---------+----+      The seam x = 3840 joins A's right side, rows 0 to
//   |         | B  |      2159, and B's left side, rows 0 to 1079: with
//   |    A    +----+      `scale` both sides get a barrier along their whole
//   |         |           length, and a push across lands at the mapped row,
//   +---------+           half of A's, twice B's.
const std::string kUhdRequest = MonitorsRequest(layouts::kUhd1080);

// Layout 2's corner lines: three monitors in a row of equal height.
constexpr const char* kLayout2Corners =
    "barriers 0 0 1 0 7 1919 0 1920 0 7 0 1080 1 1080 13 1919 1080 1920 1080 13"
    " 1920 0 1921 0 7 1920 1080 1921 1080 13 -1 0 0 0 7 -1 1080 0 1080 13";

// One conversation per run of rows with the same words: a child is started
// with those words and asked each request in turn.
struct Exchange {
  const char* words;
  std::string request;
  const char* answer;  // without its '\n'
};

const Exchange kExchanges[] = {
    // Before any layout, and lines that are no request.
    {"poll 100", "hit 1919 1024 4 0", "stay"},
    {"poll 100", "warp 1 2", "stay"},
    {"poll 100", "", "stay"},
    // A layout is answered with its barriers as Mutter takes them: x1 y1 x2
    // y2 and the directions let through (Meta.BarrierDirection: +X 1, +Y 2,
    // -X 4, -Y 8). A's right side stops +X only, B's left side -X only, C's
    // top -Y only, C's bottom +Y only. Each line runs from the corner
    // pixel's near border to its far one, so it stops a pointer anywhere
    // inside the pixel: B's bottom-left (640, 1023) gets rows 1023 to 1024,
    // not 1022 to 1023, which Mutter would meet only at y = 1023.0.
    {"poll 100", kDiagonalRequest,
     "barriers 1920 1024 1920 1025 14 640 1023 640 1024 11 1920 124 1921 124 7"
     " 1920 1024 1921 1024 13"},
    {"poll 100", "monitors 0 0 1920 1080", "barriers"},
    // A push is judged by its own place and direction.
    {"poll 100", kDiagonalRequest, "barriers 1920 1024 1920 1025 14 640 1023 640 1024 11"
                                " 1920 124 1921 124 7 1920 1024 1921 1024 13"},
    {"poll 100", "hit 1919 1024 4 0", "move 1920 1023"},
    {"poll 100", "hit 1920 124 0 -3", "move 1919 123"},  // up-left lies on B
    {"poll 100", "hit 640 1023 -1 0", "move 639 1024"},  // down-left lies on A
    {"poll 100", "hit 640 500 -1 0", "stay"},            // nothing beyond B's left edge
    {"poll 100", "hit 1919 1024 0 0", "stay"},           // a push that went nowhere
    // A cursor the shell says is hidden (a game's) is never moved; shown
    // again, the same push is carried.
    {"poll 100", "hit 1919 1024 4 0 0", "stay"},
    {"poll 100", "hit 1919 1024 4 0 1", "move 1920 1023"},
    // A move held back by the lag asks for a check after the poll.
    {"lag 500 poll 100", kDiagonalRequest, "barriers 1920 1024 1920 1025 14 640 1023 640 1024 11"
                                        " 1920 124 1921 124 7 1920 1024 1921 1024 13"},
    {"lag 500 poll 100", "hit 1919 1024 4 0", "move 1920 1023"},
    {"lag 500 poll 100", "hit 1920 124 0 -3", "wait 100"},
    {"lag 500 poll 100", "check 1920 124", "wait 100"},  // still there: the diagonal again
    {"lag 500 poll 100", "check 1920 124 0", "stay"},  // hidden meanwhile: no more checks
    {"lag 500 poll 100", "check 2000 500", "stay"},      // moved away meanwhile
    // Without `nearest`, the offset layout has barriers at two live corners
    // only (A's bottom-right pushed down, B's top-left pushed up), and a
    // push at a stretch that faces the other monitor elsewhere stays.
    {"poll 100", kOffsetRequest, "barriers 1919 1080 1920 1080 13 1920 200 1921 200 7"},
    {"poll 100", "hit 1919 100 1 0", "stay"},
    {"poll 100", "hit 1920 1100 -1 0", "stay"},
    // With it, the runs' lines too, each monitor's top, bottom, left and
    // right: A's top-right pushed up (which pushes through A's right side
    // too), A's bottom-right pushed down, A's right rows 0 to 199; B's
    // top-left pushed up, B's bottom-left pushed down, B's left rows 1080
    // to 1223. Both live corners lie on a run, so theirs are not repeated.
    {"nearest poll 100", kOffsetRequest,
     "barriers 1919 0 1920 0 7 1919 1080 1920 1080 13 1920 0 1920 200 14"
     " 1920 200 1921 200 7 1920 1224 1921 1224 13 1920 1080 1920 1224 11"},
    {"nearest poll 100", "hit 1919 100 1 0", "move 1920 200"},
    // Pushed on up at the landing, B's top-left corner does not throw it
    // straight back onto A.
    {"nearest poll 100", "hit 1920 200 0 -1", "stay"},
    {"nearest poll 100", "hit 1920 1100 -1 0", "move 1919 1079"},
    {"nearest poll 100", "hit 1919 0 0 -1", "move 1920 200"},
    {"nearest poll 100", "hit 0 500 -1 0", "stay"},  // an outer edge
    // In the diagonal layout too every live corner lies at the end of a
    // run, and gets no second barrier.
    {"nearest poll 100", kDiagonalRequest,
     "barriers 0 1024 640 1024 7 0 1024 0 1025 11 1920 1024 1920 1025 14 1919 0 1920 0 7"
     " 640 1023 640 1024 11 1920 0 1920 124 14 1920 124 1921 124 7 1920 1024 1921 1024 13"},
    {"nearest poll 100", "hit 300 1024 0 -1", "move 640 1023"},
    // With `scale`, the corners as without it, then A's right side pushed
    // right and B's left side pushed left, each along its whole length.
    // The shell's own crossing is stopped there, so every push across is
    // judged: rightwards at half the row, leftwards at twice it, from the
    // dead rows too.
    {"scale poll 100", kUhdRequest,
     "barriers 3839 0 3840 0 7 3840 0 3841 0 7 3840 1080 3841 1080 13"
     " 3840 0 3840 2160 14 3840 0 3840 1080 11"},
    {"scale poll 100", "hit 3839 1000 1 0", "move 3840 500"},
    {"scale poll 100", "hit 3839 2000 1 0", "move 3840 1000"},
    {"scale poll 100", "hit 3840 500 -1 0", "move 3839 1000"},
    {"scale poll 100", "hit 0 500 -1 0", "stay"},  // an outer edge
    // With `nearest` too, A's dead rows 1080 to 2159 are already held by
    // A's whole right side and get no line of their own; A's bottom-right
    // pushed down is a live corner for `nearest` alone.
    {"scale nearest poll 100", kUhdRequest,
     "barriers 3839 0 3840 0 7 3839 2160 3840 2160 13 3840 0 3841 0 7 3840 1080 3841 1080 13"
     " 3840 0 3840 2160 14 3840 0 3840 1080 11"},
    {"scale nearest poll 100", "hit 3839 2000 1 0", "move 3840 1000"},
    // Monitors of equal height map each row onto itself: the corners'
    // lines alone, as without the word.
    {"poll 100", MonitorsRequest(layouts::kLayout2), kLayout2Corners},
    {"scale poll 100", MonitorsRequest(layouts::kLayout2), kLayout2Corners},
};

TEST(AnswerRequest, AnswersEachConversationInTurn) {
  const char* words = nullptr;
  for (const Exchange& e : kExchanges) {
    if (words == nullptr || std::string_view(words) != e.words) StartChild(e.words);
    words = e.words;
    EXPECT_EQ(Ask(e.request), std::string(e.answer) + "\n") << "[" << e.words << "] " << e.request;
  }
}

TEST(AnswerRequest, EveryBarrierOfTheFullestDeskFitsTheAnswer) {
  StartChild("poll 100");
  // Sixteen monitors on the black squares of a checkerboard, each touching
  // its neighbours only at corners, so a monitor inside has all four
  // corners live, two barriers each; every coordinate as long as the child
  // accepts, from the farthest one on.
  constexpr std::int32_t kSide = 1 << 24;
  std::ostringstream line;
  line << "monitors";
  for (int row = 0; row < 4; ++row) {
    for (int column = row % 2; column < 8; column += 2) {
      line << ' ' << -kFarthestCoordinate + column * kSide << ' '
           << -kFarthestCoordinate + row * kSide << ' ' << kSide << ' ' << kSide;
    }
  }
  const std::string answer = Ask(line.str());
  ASSERT_LT(answer.size(), kLongestAnswer) << "cut short";
  ASSERT_EQ(answer.find('\n'), answer.size() - 1);
  std::istringstream words(answer);
  std::string word;
  words >> word;
  EXPECT_EQ(word, "barriers");
  int numbers = 0;
  while (words >> word) ++numbers;
  EXPECT_EQ(numbers % 5, 0) << "a barrier cut short";
  EXPECT_GE(numbers / 5, 16 * 4) << "the checkerboard's live corners";
}

// The answer's barriers as numbers; empty when it is no barrier set.
std::vector<std::int64_t> BarrierNumbers(const std::string& answer) {
  std::istringstream words(answer);
  std::string word;
  words >> word;
  std::vector<std::int64_t> numbers;
  if (word != "barriers") return numbers;
  std::int64_t n;
  while (words >> n) numbers.push_back(n);
  return numbers;
}

// Crowded desks of the most monitors, overlapping and sharing lines (as
// cloned outputs do): the answer always fits, never cut short, within the
// most barriers the protocol states, as each side holds at most one run
// for each monitor of the layout.
TEST(AnswerRequest, EveryRunOfACrowdedDeskFitsTheAnswer) {
  std::mt19937 rng(20261218);
  const auto between = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::size_t mostOnASide = 0;
  for (int round = 0; round < 3000; ++round) {
    std::vector<TMonitorRect> monitors;
    // Long sides crossed by many small monitors split into many runs;
    // far from the origin, so every number is long.
    constexpr std::int32_t kUnit = 1 << 24;
    const auto side = [&between] { return kUnit * (between(0, 3) == 0 ? between(8, 14) : between(1, 2)); };
    for (std::size_t i = 0; i < kMostMonitors; ++i) {
      const std::int32_t x = -kFarthestCoordinate + kUnit * between(0, 12);
      const std::int32_t y = -kFarthestCoordinate + kUnit * between(0, 12);
      monitors.push_back({x, y, x + side(), y + side()});
    }
    std::string line = "monitors";
    for (const TMonitorRect& m : monitors) {
      for (const std::int32_t n : {m.Left, m.Top, m.Right - m.Left, m.Bottom - m.Top}) {
        line += " " + std::to_string(n);
      }
    }
    for (const char* words : {"nearest poll 100", "scale nearest poll 100"}) {
      StartChild(words);
      const std::string answer = Ask(line);
      ASSERT_LT(answer.size(), kLongestAnswer) << words << ": " << line;
      ASSERT_EQ(answer.find('\n'), answer.size() - 1) << words << ": " << line;
      const std::vector<std::int64_t> numbers = BarrierNumbers(answer);
      ASSERT_EQ(numbers.size() % 5, 0u) << words << ": " << line;
      ASSERT_LE(numbers.size() / 5, kMostBarriers) << words << ": " << line;
    }

    // Each side lies on one seam's run at most, so `scale` holds at most
    // four sides a monitor.
    TSeamRun seams[4 * kMostMonitors + 1];
    const std::size_t seamCount = FindSeamRuns(monitors, seams);
    ASSERT_LT(seamCount, std::size(seams));
    std::size_t seamSides = 0;
    for (std::size_t i = 0; i < seamCount; ++i) {
      seamSides += std::popcount(seams[i].Before) + std::popcount(seams[i].After);
    }
    ASSERT_LE(seamSides, kMostSeamSidesPerMonitor * monitors.size()) << line;

    TFacingRun runs[4096];
    const std::size_t count = FindFacingRuns(monitors, runs);
    ASSERT_LT(count, std::size(runs));
    std::size_t perSide[kMostMonitors][4] = {};
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t along = ++perSide[runs[i].Monitor][static_cast<int>(runs[i].Side)];
      ASSERT_LE(along, kMostRunsPerSidePerMonitor * monitors.size()) << line;
      mostOnASide = std::max(mostOnASide, along);
    }
  }
  EXPECT_GE(mostOnASide, 4u) << "no desk crowded enough to test the bound";
}

}  // namespace
}  // namespace corvale::gnome
