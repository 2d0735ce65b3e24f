// What gdbus and gsettings print, as corvale reads it, and the line each
// Wayland desktop gets; the shell's child found among a process's own
// children, with a real child.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/linux/gnome_session/gnome_answers.h"
#include "app/linux/gnome_session/gnome_extension.h"
#include "app/linux/gnome_session/session_lines.h"
#include "app/linux/gnome_session/shell_child.h"

namespace corvale::app {
namespace {

// The rows of tests/support/session_cases.txt whose first word is kind,
// without it: the cases the GNOME extension's test reads too.
std::vector<std::vector<std::string>> SessionCases(const std::string& kind) {
  std::vector<std::vector<std::string>> rows;
  // A path that cannot be opened gives no rows and no error, so each caller asserts that the
  // result is not empty before looping over it; otherwise its checks would pass without running.
  std::ifstream file(CORVALE_SESSION_CASES);
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string word; words >> word;) row.push_back(word);
    // The first word has to equal kind in full, and blank lines are dropped before row[0] is read.
    // With kind "wayland", a line "wayland - x11 no" becomes {"-", "x11", "no"}.
    if (!row.empty() && row[0] == kind) rows.emplace_back(row.begin() + 1, row.end());
  }
  return rows;
}

TEST(GnomeAnswersTest, ReadsWhatGdbusAndGsettingsPrint) {
  using namespace gnome_answers;
  // ShellVersion, as gdbus prints the property.
  EXPECT_EQ(ShellMajor("(<'43.9'>,)\n"), 43);
  EXPECT_EQ(ShellMajor("(<'51.0'>,)\n"), 51);
  EXPECT_EQ(ShellMajor("(<'50.rc'>,)\n"), 50);
  EXPECT_EQ(ShellMajor("(<''>,)\n"), 0);
  EXPECT_EQ(ShellMajor(""), 0);
  EXPECT_EQ(ShellMajor("(<'99999999999999999999.1'>,)"), 99999);  // stops, never wraps

  // String arrays, as gsettings prints them: the whole name only.
  constexpr std::string_view kUuid = "corvale@corvale.example.org";
  EXPECT_TRUE(ListHolds("['corvale@corvale.example.org']\n", kUuid));
  EXPECT_TRUE(ListHolds("['a@b', 'corvale@corvale.example.org', 'c@d']\n", kUuid));
  EXPECT_FALSE(ListHolds("@as []\n", kUuid));
  // These two contain the wanted name with text added before it or after it, so a plain substring
  // search would accept both.
  EXPECT_FALSE(ListHolds("['xcorvale@corvale.example.org']\n", kUuid));
  EXPECT_FALSE(ListHolds("['corvale@corvale.example.org.old']\n", kUuid));
  EXPECT_FALSE(ListHolds("", kUuid));

  EXPECT_TRUE(SettingIsTrue("true\n"));
  EXPECT_FALSE(SettingIsTrue("false\n"));
  EXPECT_FALSE(SettingIsTrue(""));
  EXPECT_TRUE(AnswerIsTrue("(true,)\n"));
  EXPECT_FALSE(AnswerIsTrue("(false,)\n"));

  // GetExtensionInfo: state is a double; an unknown extension is an empty
  // dictionary.
  EXPECT_EQ(ExtensionState("({'uuid': <'corvale@corvale.example.org'>, 'state': <1.0>, "
                           "'error': <''>},)\n"),
            1);
  EXPECT_EQ(ExtensionState("({'state': <6.0>},)"), 6);
  EXPECT_EQ(ExtensionState("(@a{sv} {},)\n"), 0);

  // The type word itself ends in digits: the reader has to pass over uint32 to reach 1234, rather
  // than stop at 32.
  EXPECT_EQ(Uint32Answer("(uint32 1234,)\n"), 1234);
  EXPECT_EQ(Uint32Answer("(uint32 4294967295,)\n"), 4294967295L);
  EXPECT_EQ(Uint32Answer(""), 0);
}

struct DesktopCase {
  const char* currentDesktop;  // nullptr: not set
  const char* swaySocket;      // nullptr: not set
  session_lines::TWaylandDesktop want;
};

// Streaming a null char pointer is not allowed, hence the checks. An empty socket prints as sway,
// since only null counts as unset here.
std::ostream& operator<<(std::ostream& out, const DesktopCase& c) {
  return out << (c.currentDesktop ? c.currentDesktop : "unset") << "_"
             << (c.swaySocket ? "sway" : "nosway");
}

using enum session_lines::TWaylandDesktop;
// The desktop value is a colon-separated list: one element matching in full is enough, in either
// letter case, so "gnome-classic:gnome" is Gnome while "GNOMEISH" is Other. A non-empty Sway
// socket makes an unset or unrecognised desktop Wlroots; an empty one counts as not set.
const DesktopCase kDesktops[] = {
    {"GNOME", nullptr, Gnome},
    {"ubuntu:GNOME", nullptr, Gnome},
    {"gnome-classic:gnome", nullptr, Gnome},
    {"KDE", nullptr, Plasma},
    {nullptr, "/run/user/1000/sway-ipc.1000.42.sock", Wlroots},  // sway: only SWAYSOCK
    {"sway", nullptr, Wlroots},
    {"labwc:wlroots", nullptr, Wlroots},
    {"XFCE", "/run/user/1000/sway.sock", Wlroots},
    {"XFCE", "", Other},
    {nullptr, nullptr, Other},
    {"GNOMEISH", nullptr, Other},
};

class DesktopFromTest : public testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopFromTest, NamesTheDesktop) {
  EXPECT_EQ(session_lines::DesktopFrom(GetParam().currentDesktop, GetParam().swaySocket),
            GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Environments, DesktopFromTest, testing::ValuesIn(kDesktops));

TEST(SessionLinesTest, OtherDesktopsHearWhatTheirCompositorDoes) {
  using namespace session_lines;
  EXPECT_NE(std::string(OtherDesktopLine(Plasma)).find("\"Corner barrier\" off"), std::string::npos);
  EXPECT_NE(std::string(OtherDesktopLine(Wlroots)).find("nearest output"), std::string::npos);
  EXPECT_NE(std::string(OtherDesktopLine(Other)).find("corvale serves X11 sessions"),
            std::string::npos);
}

constexpr int kServed[] = {43, 44, 45, 46, 47, 48, 49, 50, 51};
constexpr int kGappy[] = {43, 44, 45, 46, 47, 48, 50, 51};

TEST(SessionLinesTest, ServedShellsInWords) {
  char text[64];
  session_lines::DescribeServedShells(kServed, text, sizeof text);
  EXPECT_STREQ(text, "43 to 51");
  session_lines::DescribeServedShells(kGappy, text, sizeof text);
  // A run of three or more is written as its two ends and a run of two as separate numbers; commas
  // part the items and "and" stands before the last.
  EXPECT_STREQ(text, "43 to 48, 50 and 51");
  constexpr int kOne[] = {47};
  session_lines::DescribeServedShells(kOne, text, sizeof text);
  EXPECT_STREQ(text, "47");
  constexpr int kTwoRuns[] = {43, 44, 46, 47, 48};
  session_lines::DescribeServedShells(kTwoRuns, text, sizeof text);
  EXPECT_STREQ(text, "43, 44 and 46 to 48");
}

struct ShellCase {
  int shell;
  const char* want;  // nullptr: served, no line
};

std::ostream& operator<<(std::ostream& out, const ShellCase& c) { return out << c.shell; }

const ShellCase kShells[] = {
    {42, "this Corvale's GNOME Shell extension serves GNOME 43 to 51, not GNOME 42; corvale "
         "works in an X11 session (on Ubuntu, \"Ubuntu on Xorg\" at the log-in screen)"},
    {43, nullptr},
    {51, nullptr},
    {52, "this Corvale is older than GNOME Shell 52: its extension serves GNOME 43 to 51, and "
         "the shell refuses it; install a Corvale release whose extension names GNOME 52"},
    {60, "this Corvale is older than GNOME Shell 60: its extension serves GNOME 43 to 51, and "
         "the shell refuses it; install a Corvale release whose extension names GNOME 60"},
    {0, nullptr},  // the shell did not say: no claim either way
};

class UnservedShellTest : public testing::TestWithParam<ShellCase> {};

TEST_P(UnservedShellTest, OlderShellsGoToX11NewerOnesToANewerCorvale) {
  // Starts as an empty string so that the failure message below has something valid to print if
  // nothing was written.
  char line[512] = "";
  const bool said = session_lines::UnservedShellLine(GetParam().shell, kServed, line, sizeof line);
  if (GetParam().want) {
    EXPECT_TRUE(said);
    EXPECT_STREQ(line, GetParam().want);
  } else {
    EXPECT_FALSE(said) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, UnservedShellTest, testing::ValuesIn(kShells));

TEST(SessionCasesTest, WaylandSessionsAsBothJudgeThem) {
  const auto rows = SessionCases("wayland");
  ASSERT_FALSE(rows.empty());
  // In the case file - stands for an unset variable and a pair of quotes for an empty one, which
  // splitting on white space could not express otherwise. The pointer returned belongs to the
  // string in rows, so it stays valid during the call.
  auto value = [](const std::string& word) -> const char* {
    if (word == "-") return nullptr;
    return word == "\"\"" ? "" : word.c_str();
  };
  for (const auto& row : rows) {
    // Stops before a short row is indexed. The columns are display, session type and verdict, and
    // a verdict other than yes means no.
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(session_lines::IsWaylandSession(value(row[0]), value(row[1])), row[2] == "yes")
        << "WAYLAND_DISPLAY " << row[0] << " XDG_SESSION_TYPE " << row[1];
  }
}

// A child of this very process named as the shell's child is: found; a
// child named otherwise, or none, is not.
TEST(ShellChildTest, FindsTheChildAmongTheProcesssOwnChildren) {
  // The pipe tells the parent when a child has taken its name: the child writes one byte only
  // after prctl, and the parent blocks in read until it arrives. Without that wait the lookup
  // could still see the name inherited over fork.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  auto startNamed = [&](const char* name) {
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_NAME, name);
      char byte = 0;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      pause();
      _exit(0);
    }
    char byte;
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda has to
    // return the pid.
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    return pid;
  };
  EXPECT_EQ(FindShellsChild(getpid()), 0);
  EXPECT_EQ(FindShellsChild(0), 0);
  const auto rows = SessionCases("child");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 2u);
    std::string name = row[0];
    // CHILD in the case file stands for the real name constant, and what follows its five letters
    // is kept: CHILDx would become kChildName with x added.
    if (name.starts_with("CHILD")) name = gnome_shell::kChildName + name.substr(5);
    const pid_t pid = startNamed(name.c_str());
    EXPECT_EQ(FindShellsChild(getpid()), row[1] == "yes" ? pid : 0) << name;
    kill(pid, SIGKILL);
    // Reaping matters as much as killing: an unreaped child stays among this process's children as
    // a zombie and could be met by the next round's lookup.
    waitpid(pid, nullptr, 0);
  }
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace corvale::app
