#include "app/gnome_child/answers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/gnome_child/requests.h"
#include "core/core_state.h"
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

}  // namespace
}  // namespace corvale::gnome
