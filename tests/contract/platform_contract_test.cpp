// One suite for every implementation of the platform services: the
// simulated desktop, Win32 (under Wine), X11 and the GNOME child. The layout under test
// comes from CORVALE_LAYOUT; extra arguments after the test flags are there
// to be found again in the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/contract/contract_desktop.h"
#include "core/command_line.h"
#include "core/settings_reader.h"
#include "core/platform_seam.h"
#include "tests/support/cleaned_text.h"
#include "tests/support/layout_text.h"

namespace corvale {
namespace {

std::vector<TMonitorRect> Layout;
std::u16string ExpectedCommandLine;

bool OnSomeMonitor(TScreenPoint p) {
  for (const TMonitorRect& r : Layout) {
    if (Contains(r, p)) return true;
  }
  return false;
}

// The four corner pixels and the middle of a monitor.
std::vector<TScreenPoint> PixelsOf(const TMonitorRect& r) {
  return {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Left, r.Bottom - 1},
          {r.Right - 1, r.Bottom - 1}, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}};
}

// Pixels just beyond each corner and in the middle of each edge.
std::vector<TScreenPoint> PixelsAround(const TMonitorRect& r) {
  const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
  return {{r.Left - 1, r.Top - 1},  {r.Right, r.Top - 1},  {r.Left - 1, r.Bottom},
          {r.Right, r.Bottom},      {midX, r.Top - 1},     {midX, r.Bottom},
          {r.Left - 1, midY},       {r.Right, midY}};
}

TEST(PlatformContract, EachMonitorHasOneHandleAndItsWholeRectangle) {
  std::vector<TMonitorHandle> handles;
  for (const TMonitorRect& r : Layout) {
    const TMonitorHandle h = platform::MonitorFromPoint({r.Left, r.Top});
    ASSERT_NE(h, kNoMonitor) << "monitor at " << r.Left << "," << r.Top;
    for (const TScreenPoint p : PixelsOf(r)) {
      EXPECT_EQ(platform::MonitorFromPoint(p), h) << "pixel " << p.X << "," << p.Y;
    }
    TMonitorRect got;
    ASSERT_TRUE(platform::GetMonitorInfoW(h, got));
    EXPECT_EQ(got, r) << "got " << got.Left << "," << got.Top << "," << got.Right << "," << got.Bottom;
    for (const TMonitorHandle other : handles) EXPECT_NE(other, h);
    handles.push_back(h);
  }
}

// The layout as a list: every monitor once, each the rectangle its handle
// gives, in the desktop's own order; a short buffer gets the first ones.
TEST(PlatformContract, TheMonitorListIsTheLayout) {
  std::vector<TMonitorRect> listed(Layout.size() + 4);
  listed.resize(platform::EnumDisplayMonitors(listed));
  ASSERT_EQ(listed.size(), Layout.size());
  for (const TMonitorRect& r : Layout) {
    EXPECT_EQ(std::count(listed.begin(), listed.end(), r), 1)
        << "monitor " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
  std::vector<TMonitorRect> first(1);
  ASSERT_EQ(platform::EnumDisplayMonitors(first), 1u);
  EXPECT_EQ(first[0], listed[0]);
}

TEST(PlatformContract, NoMonitorOffEveryMonitor) {
  for (const TMonitorRect& r : Layout) {
    for (const TScreenPoint p : PixelsAround(r)) {
      if (OnSomeMonitor(p)) continue;
      EXPECT_EQ(platform::MonitorFromPoint(p), kNoMonitor) << "pixel " << p.X << "," << p.Y;
    }
  }
  EXPECT_EQ(platform::MonitorFromPoint({-30000, -30000}), kNoMonitor);
}

// Skips the case, saying why, on a backend where it only reads back what
// it stored.
#define SKIP_WHERE_NOT_MEANINGFUL(which)                                    \
  if (const char* why = contract::NotMeaningfulHere(contract::TContractCase::which)) \
  GTEST_SKIP() << "not meaningful here: " << why

TEST(PlatformContract, CursorGoesWhereItIsPut) {
  SKIP_WHERE_NOT_MEANINGFUL(CursorGoesWhereItIsPut);
  for (const TMonitorRect& r : Layout) {
    for (const TScreenPoint p : PixelsOf(r)) {
      EXPECT_TRUE(platform::SetCursorPos(p.X, p.Y)) << "pixel " << p.X << "," << p.Y;
      TScreenPoint got{-1, -1};
      ASSERT_TRUE(platform::GetCursorPos(got));
      EXPECT_EQ(got, p);
    }
  }
}

// No program hides the cursor on the test desktops, so each backend must
// say it shows: one that said hidden would never carry the pointer.
TEST(PlatformContract, CursorNobodyHidesShows) {
  for (const TMonitorRect& r : Layout) {
    ASSERT_TRUE(platform::SetCursorPos(r.Left, r.Top));
    EXPECT_TRUE(platform::IsCursorShowing()) << "on the monitor at " << r.Left << "," << r.Top;
  }
}

TEST(PlatformContract, CommandLineArrivesAsTheBackendPromises) {
  SKIP_WHERE_NOT_MEANINGFUL(CommandLineArrives);
  const std::u16string_view commandLine = platform::GetCommandLineW();
  EXPECT_EQ(CleanedText(commandLine), CleanedText(ExpectedCommandLine));
  EXPECT_NE(CleanedText(commandLine).find("lag250"), std::string::npos)
      << "run the suite with the arguments: Lag=250 /CORNERS \"poll 20\"";
}

// The clock never goes back, and it moves: a clock that stood still would
// hold every lag for ever. Read until it has moved on, for a few seconds
// at most.
TEST(PlatformContract, ClockNeverGoesBackAndMovesOn) {
  const std::int64_t start = platform::ReadClockMs();
  std::int64_t previous = start;
  std::int64_t reads = 0;
  for (; previous == start && reads < 100000000; ++reads) {
    const std::int64_t now = platform::ReadClockMs();
    ASSERT_GE(now, previous);
    previous = now;
  }
  EXPECT_GT(previous, start) << "the clock stood still for " << reads << " reads";
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t now = platform::ReadClockMs();
    EXPECT_GE(now, previous);
    previous = now;
  }
}

}  // namespace
}  // namespace corvale

std::u16string corvale::contract::JoinedWords(int argc, char** argv, int first) {
  TCommandLine words;
  words.AddWords(argc, argv, first);
  return std::u16string(words.View());
}

int main(int argc, char** argv) {
  // GoogleTest takes its own flags out of argv; the backend gets them all.
  std::vector<char*> given(argv, argv + argc);
  given.push_back(nullptr);
  testing::InitGoogleTest(&argc, argv);
  const char* layout = std::getenv("CORVALE_LAYOUT");
  corvale::Layout = corvale::ParseLayout(layout ? layout : "");
  // Without monitors every test would pass over an empty loop.
  if (corvale::Layout.empty()) {
    std::fprintf(stderr, "platform_contract_test: no layout: set CORVALE_LAYOUT to the monitors, \"L,T,R,B ...\"\n");
    return 2;
  }
  corvale::ExpectedCommandLine = corvale::contract::PrepareDesktop(
      corvale::Layout, static_cast<int>(given.size()) - 1, given.data());
  return RUN_ALL_TESTS();
}
