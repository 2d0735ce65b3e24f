/*
 * Checks that the words corners, lag and poll are read from the raw command line, program path
 * included. The table puts a command line into the simulated desktop, calls ReadSettings and
 * compares the global Settings. Words are matched as if the text were reduced to lower-case ASCII
 * letters and digits and joined up, so "lag 2.5" counts as "lag25" and gives 25. Settings,
 * CursorState and the simulated desktop are shared, so each test that calls ReadSettings resets
 * them first.
 */
#include "core/settings_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/support/alloc_counter.h"
#include "tests/support/case_names.h"
#include "core/core_state.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/cleaned_text.h"

namespace corvale {
namespace {

struct SettingsCase {
  const char16_t* commandLine;
  bool corners;
  int lagMs;
  int poll;
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) {
  for (const char16_t* p = c.commandLine; *p; ++p) out << (*p < 128 ? static_cast<char>(*p) : '?');
  return out;
}

// The path holds none of the words once cleaned, so the rest of a row alone decides its result;
// the rows with other paths show a word found inside the path itself.
#define EXE u"\"C:\\Program Files\\Tools\\corvale.exe\" "

const SettingsCase kCases[] = {
    {EXE, false, 0, 100},
    {EXE u"lag", false, 500, 100},
    {EXE u"lag 0", false, 500, 100},
    {EXE u"LAG=0", false, 500, 100},
    {EXE u"lag 250", false, 250, 100},
    {EXE u"-lag:250", false, 250, 100},
    {EXE u"/LAG=250", false, 250, 100},
    {EXE u"lag 2.5", false, 25, 100},
    {EXE u"lag -300", false, 300, 100},
    {EXE u"lag 100 lag 200", false, 100, 100},
    {EXE u"poll", false, 0, 100},
    {EXE u"poll 0", false, 0, 100},
    {EXE u"poll 20", false, 0, 20},
    {EXE u"polling 50", false, 0, 100},
    {EXE u"nocorners", true, 0, 100},
    {EXE u"Corners!", true, 0, 100},
    {EXE u"CORNERS lag 250 poll 20", true, 250, 20},
    {u"C:\\Flags\\corvale.exe lag 250", false, 500, 100},
    {u"C:\\Flag7\\corvale.exe lag 250", false, 7, 100},
    {u"/opt/poll9/corvale", false, 0, 9},
    {u"C:\\corners\\corvale.exe", true, 0, 100},
    // Non-ASCII characters vanish, so the words around them join up.
    {EXE u"la\u00e9g 40 c\u00f6rners", false, 40, 100},
    {EXE u"l\u0430g 40", false, 0, 100},  // a Cyrillic 'a' is not a letter here
    {EXE u"lag 0250", false, 250, 100},
    // Digit runs beyond 32 bits read as the largest 32-bit value.
    {EXE u"lag 2147483599", false, 2147483599, 100},
    {EXE u"lag 2147483647", false, 2147483647, 100},
    {EXE u"lag 2147483648", false, 2147483647, 100},
    {EXE u"poll 99999999999999999999999", false, 0, 2147483647},
};

class ReadSettingsTable : public testing::TestWithParam<SettingsCase> {};

TEST_P(ReadSettingsTable, ReadsTheWordsAnywhereInTheCommandLine) {
  const SettingsCase& c = GetParam();
  sim::Reset();
  ResetCoreState();
  // Set after the reset and to a nonzero value, so the zero checked below can only come from
  // ReadSettings.
  CursorState.LastJump = 123;
  sim::Desktop.CommandLine = c.commandLine;

  ReadSettings();

  EXPECT_EQ(Settings.Corners, c.corners);
  EXPECT_EQ(Settings.Lag, c.lagMs);
  EXPECT_EQ(Settings.Poll, c.poll);
  EXPECT_GE(Settings.Poll, 1);
  EXPECT_EQ(CursorState.LastJump, 0);
  EXPECT_EQ(sim::Desktop.Calls.GetCommandLineW, 1);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ReadSettingsTable, testing::ValuesIn(kCases), CaseName());

TEST(CleanChar, KeepsLowerCaseAsciiLettersAndDigitsOnly) {
  EXPECT_EQ(CleanedText(u"C:\\Tools\\X.exe lag 250 Corners"), "ctoolsxexelag250corners");
  EXPECT_EQ(CleanedText(u"\u00c0\u00ff\u2603 -/=:. \"'\t"), "");
}

TEST(NumberAfter, SaturatesInsteadOfOverflowing) {
  EXPECT_EQ(NumberAfter(u"lag2147483647", "lag", 0, 500), 2147483647);
  // The first nine digits, 214748365, still fit; it is the tenth that passes the limit.
  EXPECT_EQ(NumberAfter(u"lag2147483650", "lag", 0, 500), 2147483647);
  EXPECT_EQ(NumberAfter(u"lag" + std::u16string(500, u'9') + u"x", "lag", 0, 500), 2147483647);
  // Zeros alone read as zero, which gives the fourth argument, 500; the count of zeros plays no
  // part.
  EXPECT_EQ(NumberAfter(u"lag" + std::u16string(500, u'0'), "lag", 0, 500), 500);
}

// The words may be split by anything that is not a letter or digit, however
// much of it; reading them takes no memory of its own.
TEST(ReadSettings, ReadsAHugeCommandLineWithoutAllocating) {
  sim::Reset();
  ResetCoreState();
  const std::u16string gap(1 << 20, u' ');
  sim::Desktop.CommandLine = u"corvale l" + gap + u"ag 2" + gap + u"50 p-o-l-l 7 co" + gap + u"rners";
  // Counted after the command line is built, because building its three gaps of 1048576 spaces
  // allocates too.
  const long allocationsBefore = AllocationCount();
  ReadSettings();
  EXPECT_EQ(AllocationCount(), allocationsBefore);
  EXPECT_EQ(Settings.Lag, 250);
  EXPECT_EQ(Settings.Poll, 7);
  EXPECT_TRUE(Settings.Corners);
}

}  // namespace
}  // namespace corvale
