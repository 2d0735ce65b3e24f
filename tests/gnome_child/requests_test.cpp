/*
 * Feeds single text lines to ReadRequest and checks the TRequest that comes back, its Kind first
 * and then the fields that kind fills. A line that breaks the grammar yields Unreadable, while a
 * monitor list that is merely too long is still accepted and cut short.
 */
#include "app/gnome_child/requests.h"

#include <gtest/gtest.h>

namespace corvale::gnome {
namespace {

TEST(ReadRequest, ReadsEachKindOfRequest) {
  // Each monitor is sent as left, top, width, height but kept as edges: 1024 + 1080 gives bottom
  // 2104, and -640 + 1280 gives right 640.
  TRequest r = ReadRequest("monitors 0 1024 1920 1080 -640 0 1280 1024");
  ASSERT_EQ(r.Kind, TRequestKind::Monitors);
  ASSERT_EQ(r.MonitorCount, 2u);
  EXPECT_EQ(r.Monitors[0], (TMonitorRect{0, 1024, 1920, 2104}));
  EXPECT_EQ(r.Monitors[1], (TMonitorRect{-640, 0, 640, 1024}));

  r = ReadRequest("hit 1919 0 3 -2");
  ASSERT_EQ(r.Kind, TRequestKind::Hit);
  EXPECT_EQ(r.Pointer, (TScreenPoint{1919, 0}));
  EXPECT_EQ(r.Push, (TScreenPoint{3, -2}));
  EXPECT_TRUE(r.CursorShown) << "without the word the cursor shows";

  r = ReadRequest("hit 1919 0 3 -2 0");
  ASSERT_EQ(r.Kind, TRequestKind::Hit);
  EXPECT_EQ(r.Push, (TScreenPoint{3, -2}));
  EXPECT_FALSE(r.CursorShown);

  EXPECT_EQ(ReadRequest("hello 12").Kind, TRequestKind::Hello);

  r = ReadRequest("check -5 7");
  ASSERT_EQ(r.Kind, TRequestKind::Check);
  EXPECT_EQ(r.Pointer, (TScreenPoint{-5, 7}));
  EXPECT_TRUE(ReadRequest("check -5 7 1").CursorShown);
  EXPECT_FALSE(ReadRequest("check -5 7 0").CursorShown);

  // Zero groups of four is a valid list, unlike a bare "hello" or "hit", which lack required
  // numbers.
  EXPECT_EQ(ReadRequest("monitors").Kind, TRequestKind::Monitors) << "no monitors at all";
}

// Whatever the line, it is read or refused whole; nothing half-read acts.
TEST(ReadRequest, RefusesAnythingMalformed) {
  // Separators count too: a doubled space, a trailing space or a carriage return spoils an
  // otherwise good line.
  const char* const kLines[] = {
      "",
      "hello",
      "hello 1 2",
      "hello one",
      "hit",
      "hit 1 2 3",
      "hit 1 2 3 4 5",             // shown is 0 or 1
      "hit 1 2 3 4 1 0",
      "check 1 2 -1",
      "hits 1 2 3 4",
      "check 1",
      "check 1 2 ",
      "check  1 2",
      "check 1 2x",
      "check 1.5 2",
      "check - 2",
      "check --1 2",
      "check 1 268435457",        // beyond the farthest coordinate
      "check 1 99999999999999999999",
      "monitors 0 0 1920",
      "monitors 0 0 0 1080",       // no area
      "monitors 0 0 1920 -1080",
      "MONITORS 0 0 1920 1080",
      "check 1 2\r",
  };
  for (const char* line : kLines) {
    EXPECT_EQ(ReadRequest(line).Kind, TRequestKind::Unreadable) << '"' << line << '"';
  }
}

TEST(ReadRequest, KeepsTheFirstMonitorsOfAnOverfullDesk) {
  std::string line = "monitors";
  // Three monitors too many, each 100 wide and starting where the previous one ends, so none is
  // empty or overlaps.
  for (std::size_t i = 0; i < kMostMonitors + 3; ++i) {
    line += " " + std::to_string(100 * i) + " 0 100 100";
  }
  const TRequest r = ReadRequest(line);
  ASSERT_EQ(r.Kind, TRequestKind::Monitors);
  EXPECT_EQ(r.MonitorCount, kMostMonitors);
}

}  // namespace
}  // namespace corvale::gnome
