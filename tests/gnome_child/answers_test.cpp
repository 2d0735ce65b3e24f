#include "app/gnome/answers.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "platform/gnome/told_desktop.h"

namespace corvale::gnome {
namespace {

std::string Ask(const std::string& line) {
  static char out[kLongestAnswer];
  return std::string(AnswerRequest(line, out));
}

// The three-monitor layout GNOME accepts with a diagonal-only corner, in
// the shell's X Y W H:
//
//      +-------+
//      |   B   +--------+
//   +--+-------+   C    |
//   |   A      *--------+    * A's top-right pixel (1919, 1024)
//   +----------+
constexpr const char* kDiagonalOnly = "monitors 0 1024 1920 1080 640 0 1280 1024 1920 124 1600 900";

// A child as it starts: no layout told, the core fresh.
void Fresh(int lagMs = 0) {
  SetMonitors({});
  ResetCoreState();
  Settings.Lag = lagMs;
  Settings.Poll = 100;
}

TEST(AnswerRequest, ALayoutIsAnsweredWithItsBarriersAsMutterTakesThem) {
  Fresh();
  // x1 y1 x2 y2 and the directions let through (Meta.BarrierDirection:
  // +X 1, +Y 2, -X 4, -Y 8): A's right side stops +X only, B's left side
  // -X only, C's top -Y only, C's bottom +Y only. Each line runs from the
  // corner pixel's near border to its far one, so it stops a pointer
  // anywhere inside the pixel: B's bottom-left (640, 1023) gets rows 1023
  // to 1024, not 1022 to 1023, which Mutter would meet only at y = 1023.0.
  EXPECT_EQ(Ask(kDiagonalOnly),
            "barriers 1920 1024 1920 1025 14 640 1023 640 1024 11 1920 124 1921 124 7"
            " 1920 1024 1921 1024 13\n");
  EXPECT_EQ(Ask("monitors 0 0 1920 1080"), "barriers\n");
}

TEST(AnswerRequest, APushIsJudgedByItsDirectionAndAnsweredWithTheMove) {
  Fresh();
  Ask(kDiagonalOnly);
  EXPECT_EQ(Ask("hit 1919 1024 4 0"), "move 1920 1023\n");
  // C's top-left corner pushed up: the diagonal up-left lies on B.
  EXPECT_EQ(Ask("hit 1920 124 0 -3"), "move 1919 123\n");
  // B's bottom-left pushed left: the diagonal lands on A.
  EXPECT_EQ(Ask("hit 640 1023 -1 0"), "move 639 1024\n");
  // In the middle of B's left edge nothing lies beyond.
  EXPECT_EQ(Ask("hit 640 500 -1 0"), "stay\n");
}

TEST(AnswerRequest, AMoveHeldBackByTheLagAsksForACheckAfterThePoll) {
  Fresh(500);
  Ask(kDiagonalOnly);
  EXPECT_EQ(Ask("hit 1919 1024 4 0"), "move 1920 1023\n");
  EXPECT_EQ(Ask("hit 1920 124 0 -3"), "wait 100\n");
  // The check finds the pointer still there: the diagonal is tried again.
  EXPECT_EQ(Ask("check 1920 124"), "wait 100\n");
  // Moved away meanwhile: nothing more to do.
  EXPECT_EQ(Ask("check 2000 500"), "stay\n");
}

TEST(AnswerRequest, UnreadableLinesAndPushesBeforeAnyLayoutAreAnsweredStay) {
  Fresh();
  EXPECT_EQ(Ask("hit 1919 1024 4 0"), "stay\n") << "no layout told yet";
  EXPECT_EQ(Ask("warp 1 2"), "stay\n");
  EXPECT_EQ(Ask(""), "stay\n");
}

TEST(AnswerRequest, EveryBarrierOfTheFullestDeskFitsTheAnswer) {
  Fresh();
  // Sixteen monitors in a staircase: each touches the next only at a
  // corner, so every one has live corners.
  std::string line = "monitors";
  for (int i = 0; i < 16; ++i) line += " " + std::to_string(10 * i) + " " + std::to_string(10 * i) + " 10 10";
  const std::string answer = Ask(line);
  ASSERT_EQ(answer.back(), '\n');
  EXPECT_LT(answer.size(), kLongestAnswer);
  EXPECT_EQ(answer.find('\n'), answer.size() - 1);
}

}  // namespace
}  // namespace corvale::gnome
