// Mouse events on the real window code under Wine, with the simulated
// desktop behind the core: each event is judged at once, by the device's
// way where the report has one; and the pace of the timers: the ticks run
// until events come, then only the watch, which backs off while the cursor
// rests and hands back to the ticks when the cursor moves with no event or
// a move waits for the lag. The handlers are called directly, so no real
// timer or mouse takes part in a case.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "app/win32/hidden_windows.h"
#include "app/win32/mouse_input.h"
#include "core/core_state.h"
#include "named_layouts.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/layout_text.h"

namespace corvale::app {
namespace {

struct Shell {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  TApplication Application{instance};
  Tfrm frm{instance, Application.Handle()};
};

void Start(const char* layout) {
  sim::Reset(ParseLayout(layout));
  ResetCoreState();
  Settings.Poll = 100;
  sim::Desktop.ClockMs = 1000;
}

TEST(MouseEvents, WindowsGrantsTheEvents) {
  Start(layouts::kLayout1);
  Shell shell;
  EXPECT_TRUE(shell.frm.Listening());
}

// A report's own way: the signs of its relative motion; nothing for one
// that gives absolute positions or did not move. A report of relative
// motion by 0,0 with no button or wheel moved by nothing.
TEST(MouseEvents, DeviceWayOfAReport) {
  struct Case {
    USHORT Flags;
    USHORT Buttons;
    LONG Dx, Dy;
    TDirection Want;
    bool WantNothing;
  };
  const Case cases[] = {
      {MOUSE_MOVE_RELATIVE, 0, 7, -3, {1, -1}, false},
      {MOUSE_MOVE_RELATIVE, 0, 0, 12, {0, 1}, false},
      {MOUSE_MOVE_RELATIVE, 0, -1, 0, {-1, 0}, false},
      {MOUSE_MOVE_RELATIVE, 0, 0, 0, {0, 0}, true},  // Wine's push held at an edge
      {MOUSE_MOVE_RELATIVE, RI_MOUSE_LEFT_BUTTON_DOWN, 0, 0, {0, 0}, false},
      {MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, 0, 0, {0, 0}, false},
      {MOUSE_MOVE_ABSOLUTE, 0, 30000, 100, {0, 0}, false},  // a tablet, remote desktop
      {MOUSE_MOVE_ABSOLUTE, 0, 0, 0, {0, 0}, false},
      {MOUSE_MOVE_ABSOLUTE | MOUSE_VIRTUAL_DESKTOP, 0, 65535, 0, {0, 0}, false},
  };
  for (const Case& c : cases) {
    RAWMOUSE report{};
    report.usFlags = c.Flags;
    report.usButtonFlags = c.Buttons;
    report.lLastX = c.Dx;
    report.lLastY = c.Dy;
    EXPECT_EQ(DeviceWayOf(report), c.Want) << "flags " << c.Flags << " dx " << c.Dx << " dy " << c.Dy;
    EXPECT_EQ(MovedByNothing(report), c.WantNothing)
        << "flags " << c.Flags << " buttons " << c.Buttons << " dx " << c.Dx << " dy " << c.Dy;
  }
}

// Each event is judged the moment it comes, with no tick in between.
//
//            +---------+
//            |    C    |
//  +----+----+---------+
//  | D  |    A    |
//  |    |         +-------+
//  +----+---------+   B   |
//                 +-------+
TEST(MouseEvents, EachEventIsJudgedAtOnce) {
  struct Case {
    TScreenPoint From, At;  // the last judgement left it at From; it stands at At
    TDirection DeviceWay;
    TScreenPoint Want;
    const char* What;
  };
  const Case cases[] = {
      {{1919, 40}, {1919, 0}, {0, -1}, {1920, -1}, "pushed up into A's top-right corner: to C"},
      {{1919, 40}, {1919, 0}, {0, 0}, {1920, -1}, "the same with no device way: from the last point"},
      {{1925, -40}, {1920, -1}, {0, 1}, {1919, 0}, "down into C's bottom-left corner: to A"},
      {{1900, 500}, {1919, 500}, {1, 0}, {1920, 500}, "A's right edge beside B, moving right"},
      // The last judgement left it on B (a move held back or refused), and
      // the desktop holds it at A's edge: the device's way is the push's.
      {{1920, 500}, {1919, 500}, {1, 0}, {1920, 500}, "pushed right again after a held move"},
      {{1920, 500}, {1919, 500}, {0, 0}, {1919, 500}, "the same with no device way: came from B"},
      {{1910, 500}, {1919, 500}, {-1, 0}, {1919, 500}, "moving left on A's right edge: stays"},
      // Standing where the last judgement left it: judged there already.
      {{1919, 500}, {1919, 500}, {1, 0}, {1919, 500}, "pushed, not moved, where it was judged"},
      {{1920, -1}, {1920, -1}, {1, -1}, {1920, -1}, "the echo of its own move onto C's corner: stays"},
      {{1919, 150}, {1919, 100}, {1, 0}, {1919, 100}, "A's right edge above B: nothing beyond"},
      {{3150, 1200}, {3199, 1223}, {1, 1}, {3199, 1223}, "B's bottom-right corner: dead"},
      {{500, 500}, {540, 540}, {1, 1}, {540, 540}, "free motion inside A"},
  };
  for (const Case& c : cases) {
    Start(layouts::kLayout1);
    Shell shell;
    CursorState.LastPos = c.From;
    sim::Desktop.Cursor = c.At;
    shell.frm.FormMouseMove(c.DeviceWay);
    EXPECT_EQ(sim::Desktop.Cursor, c.Want)
        << c.What << ": cursor at " << sim::Desktop.Cursor.X << "," << sim::Desktop.Cursor.Y;
  }
}

// Wine replays reports raised before a move landed, and the cursor reads
// as where the move started: such a report must not carry it across again
// (the move it would make lands after whatever the hand did since). Once
// the cursor was seen anywhere else, a return there is a hand's, judged.
TEST(MouseEvents, ReportFromBeforeTheMoveIsNotJudgedAgain) {
  Start(layouts::kLayout1);
  Shell shell;
  Tfrm& frm = shell.frm;
  CursorState.LastPos = {1919, 40};
  sim::Desktop.Cursor = {1919, 0};
  frm.FormMouseMove({0, -1});
  ASSERT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, -1})) << "carried to C";
  const int movesBefore = sim::Desktop.Calls.SetCursorPos;

  sim::Desktop.Cursor = {1919, 0};  // the replayed report
  frm.FormMouseMove({0, -1});
  EXPECT_EQ(sim::Desktop.Calls.SetCursorPos, movesBefore) << "judged a report from before the move";

  sim::Desktop.Cursor = {1919, 30};  // the hand, somewhere else
  frm.FormMouseMove({0, 1});
  sim::Desktop.Cursor = {1919, 0};  // and back up into the corner
  frm.FormMouseMove({0, -1});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, -1})) << "a hand's return is judged";
}

// Inside the outer ring of pixels of its monitor no decision moves the
// cursor: those reports cost no more than reading the cursor, and the next
// one on the ring is judged from where they last saw it.
TEST(MouseEvents, ReportsInsideAMonitorAreLetPass) {
  Start(layouts::kLayout1);
  Shell shell;
  Tfrm& frm = shell.frm;
  sim::Desktop.Cursor = {1000, 500};
  frm.FormMouseMove({1, 0});  // judged, and A learnt
  const sim::TCallCounts before = sim::Desktop.Calls;
  for (TScreenPoint at : {TScreenPoint{1100, 500}, {1500, 600}, {1918, 1078}, {1, 1}, {1918, 499}}) {
    sim::Desktop.Cursor = at;
    frm.FormMouseMove({1, 0});
  }
  EXPECT_EQ(sim::Desktop.Calls.MonitorFromPoint, before.MonitorFromPoint);
  EXPECT_EQ(sim::Desktop.Calls.GetMonitorInfoW, before.GetMonitorInfoW);
  EXPECT_EQ(sim::Desktop.Calls.SetCursorPos, before.SetCursorPos);

  // Onto A's right column with no way of its own: from 1918,499, moving right.
  sim::Desktop.Cursor = {1919, 500};
  frm.FormMouseMove({});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, 500}));
}

// Judged on A's right column moving left (from B), let pass inside, then
// back on the same pixel moving right: a push, judged, not a cursor that
// stayed where it was judged.
TEST(MouseEvents, ReturnAfterReportsLetPassIsJudged) {
  Start(layouts::kLayout1);
  Shell shell;
  Tfrm& frm = shell.frm;
  CursorState.LastPos = {1930, 500};
  sim::Desktop.Cursor = {1919, 500};
  frm.FormMouseMove({-1, 0});
  ASSERT_EQ(sim::Desktop.Cursor, (TScreenPoint{1919, 500})) << "came from B: stays";
  sim::Desktop.Cursor = {1900, 500};
  frm.FormMouseMove({-1, 0});
  sim::Desktop.Cursor = {1919, 500};
  frm.FormMouseMove({1, 0});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, 500}));
}

// With `nearest`, a report that moved the cursor nothing is a push the
// desktop held at an edge (Wine's move by 0,0; Windows' device motion with
// the cursor still where it was judged), judged as a push out through the
// sides of its pixel that have no monitor straight beyond.
//
//            +---------+
//            |    C    |
//  +----+----+---------+
//  | D  |    A   ->|        A's right column above B: to 1920,200
//  |    |         +-------+
//  +----+---------+<- B   |  B's left column below A: to 1919,1079
//                 +-------+
TEST(MouseEvents, WithNearestAPushTheDesktopHeldIsJudged) {
  struct Case {
    bool Nearest;
    TScreenPoint From, At;  // the last judgement left it at From; it stands at At
    TDirection DeviceWay;
    bool MovedByNothing;
    TScreenPoint Want;
    const char* What;
  };
  const Case cases[] = {
      {true, {1919, 100}, {1919, 100}, {0, 0}, true, {1920, 200}, "Wine's 0,0 at A's edge above B"},
      {true, {1919, 100}, {1919, 100}, {1, 0}, false, {1920, 200}, "Windows: pushed right, not moved"},
      {true, {1920, 1150}, {1920, 1150}, {0, 0}, true, {1919, 1079}, "0,0 at B's edge below A"},
      {true, {1920, 200}, {1919, 100}, {0, 0}, true, {1920, 200}, "pushed on after a move waited"},
      {true, {1919, 100}, {1919, 100}, {0, 0}, false, {1919, 100}, "a button or the wheel: no push"},
      // B lies straight beyond: a push there would have moved the cursor.
      {true, {1919, 500}, {1919, 500}, {0, 0}, true, {1919, 500}, "0,0 at A's edge beside B: no push"},
      {true, {900, 0}, {900, 0}, {0, 0}, true, {900, 0}, "0,0 at A's top edge: nothing faces it"},
      {false, {1919, 100}, {1919, 100}, {0, 0}, true, {1919, 100}, "no word: judged there already"},
      {false, {1919, 100}, {1919, 100}, {1, 0}, false, {1919, 100}, "no word, Windows' report"},
  };
  for (const Case& c : cases) {
    Start(layouts::kLayout1);
    Settings.Nearest = c.Nearest;
    Shell shell;
    CursorState.LastPos = c.From;
    sim::Desktop.Cursor = c.At;
    shell.frm.FormMouseMove(c.DeviceWay, c.MovedByNothing);
    EXPECT_EQ(sim::Desktop.Cursor, c.Want)
        << c.What << ": cursor at " << sim::Desktop.Cursor.X << "," << sim::Desktop.Cursor.Y;
  }
}

// With `scale` alone the dead parts of a seam carry too: A's right column
// above B maps onto B's left column in proportion.
TEST(MouseEvents, WithScaleAPushTheDesktopHeldIsJudged) {
  Start(layouts::kLayout1);
  Settings.Scale = true;
  Shell shell;
  CursorState.LastPos = {1919, 100};
  sim::Desktop.Cursor = {1919, 100};
  shell.frm.FormMouseMove({}, true);
  EXPECT_EQ(sim::Desktop.Cursor.X, 1920) << "cursor at " << sim::Desktop.Cursor.X << ","
                                          << sim::Desktop.Cursor.Y;
  EXPECT_TRUE(Contains(sim::Desktop.Monitors[1], sim::Desktop.Cursor)) << "onto B";
}

// With `scale`, a step the desktop made over the seam since the last
// report let pass is judged from where that report saw the cursor, and
// lands where the seam maps it, the motion past the line kept; a hand that
// goes straight back after a landing is mapped back.
//
//  +-----------+-------+   A's row s lands on B's row s/2,
//  |           |   B   |   B's row t on A's row 2t
//  |     A     |       |
//  |           +-------+
//  +-----------+
TEST(MouseEvents, WithScaleAStepOverTheSeamLandsWhereItMaps) {
  struct Case {
    bool Scale;
    TScreenPoint Learnt, Seen, At;  // judged at Learnt, let pass at Seen, then at At
    TDirection DeviceWay;
    TScreenPoint Want;
    const char* What;
  };
  const Case cases[] = {
      {true, {1000, 200}, {3810, 1001}, {3850, 1001}, {1, 0}, {3850, 500}, "right from A's row 1001"},
      {true, {1000, 200}, {3810, 400}, {3850, 420}, {1, 1}, {3850, 213}, "slanted: row 414, 6 on"},
      {true, {5000, 900}, {3845, 500}, {3805, 500}, {-1, 0}, {3805, 1000}, "left from B's row 500"},
      {true, {1000, 200}, {3810, 1500}, {3839, 1500}, {1, 0}, {3840, 750}, "held below B: carried"},
      {false, {1000, 200}, {3810, 1001}, {3850, 1001}, {1, 0}, {3850, 1001}, "no word: keeps its row"},
  };
  for (const Case& c : cases) {
    Start(layouts::kUhd1080);
    Settings.Scale = c.Scale;
    Shell shell;
    Tfrm& frm = shell.frm;
    CursorState.LastPos = c.Learnt;
    sim::Desktop.Cursor = c.Learnt;
    frm.FormMouseMove(c.DeviceWay);
    sim::Desktop.Cursor = c.Seen;
    frm.FormMouseMove(c.DeviceWay);
    sim::Desktop.Cursor = c.At;
    frm.FormMouseMove(c.DeviceWay);
    EXPECT_EQ(sim::Desktop.Cursor, c.Want)
        << c.What << ": cursor at " << sim::Desktop.Cursor.X << "," << sim::Desktop.Cursor.Y;
  }

  Start(layouts::kUhd1080);
  Settings.Scale = true;
  Shell shell;
  Tfrm& frm = shell.frm;
  sim::Desktop.Cursor = {1000, 200};
  frm.FormMouseMove({1, 0});
  sim::Desktop.Cursor = {3810, 1000};
  frm.FormMouseMove({1, 0});
  sim::Desktop.Cursor = {3850, 1000};
  frm.FormMouseMove({1, 0});
  ASSERT_EQ(sim::Desktop.Cursor, (TScreenPoint{3850, 500})) << "onto B";
  frm.FormMouseMove({1, 0});  // the desktop's echo of the move
  sim::Desktop.Cursor = {3810, 500};
  frm.FormMouseMove({-1, 0});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{3810, 1000})) << "straight back inside A";
}

// A diagonal move from A's top-right corner stands as the corner rule
// makes it, and holds no border. The hand then goes straight back into A
// with no report between (Windows raises no echo of a move), where
// reports are let pass; but the cursor crossed the seam since it was put
// on B, so it is judged, and lands where the seam maps B's row -1, half
// way down B, onto A.
//
//  +-----------+-------+   B 3840,-500 to 5760,500
//  |           *   B   |
//  |     A     +-------+
//  +-----------+
TEST(MouseEvents, WithScaleAReturnIntoTheMonitorLearntIsJudged) {
  Start("0,0,3840,2160 3840,-500,5760,500");
  Settings.Scale = true;
  Shell shell;
  Tfrm& frm = shell.frm;
  sim::Desktop.Cursor = {3800, 40};
  frm.FormMouseMove({1, -1});  // A learnt
  sim::Desktop.Cursor = {3839, 0};
  frm.FormMouseMove({1, -1});
  ASSERT_EQ(sim::Desktop.Cursor, (TScreenPoint{3840, -1})) << "diagonally onto B";
  sim::Desktop.Cursor = {3800, 30};
  frm.FormMouseMove({-1, 1});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{3800, 1108}))
      << "cursor at " << sim::Desktop.Cursor.X << "," << sim::Desktop.Cursor.Y;
}

// Pressed on against A's top edge, which nothing faces: the first held
// push is judged; the rest, with nothing moved since, cost a cursor read.
TEST(MouseEvents, PressingOnAgainstAnOuterEdgeIsJudgedOnce) {
  Start(layouts::kLayout1);
  Settings.Nearest = true;
  Shell shell;
  Tfrm& frm = shell.frm;
  CursorState.LastPos = {900, 0};
  sim::Desktop.Cursor = {900, 0};
  frm.FormMouseMove({}, true);
  ASSERT_GT(sim::Desktop.Calls.EnumDisplayMonitors, 0) << "the first push judged";
  const sim::TCallCounts before = sim::Desktop.Calls;
  for (int i = 0; i < 5; ++i) frm.FormMouseMove({}, true);
  EXPECT_EQ(sim::Desktop.Calls.MonitorFromPoint, before.MonitorFromPoint);
  EXPECT_EQ(sim::Desktop.Calls.GetMonitorInfoW, before.GetMonitorInfoW);
  EXPECT_EQ(sim::Desktop.Calls.EnumDisplayMonitors, before.EnumDisplayMonitors);
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{900, 0}));
}

// A `nearest` move lands on B's top-left pixel, where the diagonal try
// would throw the cursor straight back: the echo of the move there, or a
// push up against it, must not. Then the cursor goes into B, where
// reports are let pass, and back onto B's left column below A: it left the
// border it landed on, so that push is carried.
TEST(MouseEvents, NearestLandingHoldsUntilTheCursorLeavesItsBorder) {
  Start(layouts::kLayout1);
  Settings.Nearest = true;
  Shell shell;
  Tfrm& frm = shell.frm;
  CursorState.LastPos = {1900, 100};
  sim::Desktop.Cursor = {1919, 100};
  frm.FormMouseMove({1, 0});
  ASSERT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, 200})) << "onto B";
  const int moves = sim::Desktop.Calls.SetCursorPos;
  frm.FormMouseMove({}, true);
  EXPECT_EQ(sim::Desktop.Calls.SetCursorPos, moves) << "thrown back from the landing";

  sim::Desktop.Cursor = {1960, 1150};
  frm.FormMouseMove({1, 1});
  sim::Desktop.Cursor = {1920, 1150};
  frm.FormMouseMove({-1, 0});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1919, 1079})) << "held after leaving the border";
}

// The monitor learnt is forgotten when the monitors change: a pixel that
// was inside may now be on a border.
TEST(MouseEvents, DisplayChangeForgetsTheMonitor) {
  Start(layouts::kLayout2);
  Shell shell;
  Tfrm& frm = shell.frm;
  sim::Desktop.Cursor = {990, 500};
  frm.FormMouseMove({1, 0});  // A learnt, 1920 wide
  //  +-----+--------------+
  //  |  A *|->    R       |   A now 1001 pixels wide
  //  +-----+--------------+
  sim::Desktop.Monitors = ParseLayout("0,0,1001,1080 1001,0,3840,1080");
  SendMessageW(frm.Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1001, 1080));
  sim::Desktop.Cursor = {1000, 500};
  frm.FormMouseMove({1, 0});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1001, 500}));
}

// Which timer runs: the ticks, or the watch at the interval given.
struct Pace {
  bool Ticking;
  UINT Watch;
};

Pace PaceOf(const Tfrm& frm) {
  EXPECT_NE(frm.tim.Running(), frm.watch.Running()) << "exactly one timer runs";
  return {frm.tim.Running(), frm.watch.Interval()};
}

void ExpectTicking(const Tfrm& frm, const char* what) {
  EXPECT_TRUE(PaceOf(frm).Ticking) << what;
}

void ExpectWatching(const Tfrm& frm, UINT interval, const char* what) {
  const Pace pace = PaceOf(frm);
  EXPECT_FALSE(pace.Ticking) << what;
  EXPECT_EQ(pace.Watch, interval) << what;
}

TEST(MouseEvents, TicksUntilEventsComeThenOnlyTheWatch) {
  Start(layouts::kLayout1);
  sim::Desktop.Cursor = {500, 500};
  Shell shell;
  Tfrm& frm = shell.frm;
  ExpectTicking(frm, "at the start");
  frm.timTimer();
  ExpectTicking(frm, "no event yet");

  sim::Desktop.Cursor = {510, 500};
  frm.FormMouseMove({1, 0});
  frm.timTimer();
  ExpectWatching(frm, 1000, "events come");

  // Resting: each watch that finds nothing new waits twice as long.
  for (UINT want : {2000u, 4000u, 8000u, 8000u}) {
    frm.watchTimer();
    ExpectWatching(frm, want, "resting");
  }
  // Events again: back to the first interval.
  sim::Desktop.Cursor = {520, 500};
  frm.FormMouseMove({1, 0});
  frm.watchTimer();
  ExpectWatching(frm, 1000, "events came since the last watch");
}

TEST(MouseEvents, CursorMovedWithNoEventBringsTheTicksBack) {
  Start(layouts::kLayout1);
  sim::Desktop.Cursor = {500, 500};
  Shell shell;
  Tfrm& frm = shell.frm;
  frm.FormMouseMove({1, 0});
  frm.timTimer();
  ExpectWatching(frm, 1000, "events come");

  // Moved onto A's right edge beside B, and no event told: the watch
  // carries it, and the ticks take over.
  CursorState.LastPos = {1900, 500};
  sim::Desktop.Cursor = {1919, 500};
  frm.watchTimer();
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, 500})) << "the watch judges what it finds";
  ExpectTicking(frm, "moved with no event");
  frm.timTimer();
  ExpectTicking(frm, "still no event");

  // The first event that comes again ends the ticks.
  sim::Desktop.Cursor = {1930, 500};
  frm.FormMouseMove({1, 0});
  frm.timTimer();
  ExpectWatching(frm, 1000, "events came again");
}

// A move the desktop refused (an elevated window in front) leaves the
// cursor where it was: that is not a move without an event.
TEST(MouseEvents, RefusedMoveIsNoMoveWithoutAnEvent) {
  Start(layouts::kLayout1);
  sim::Desktop.Cursor = {1900, 500};
  Shell shell;
  Tfrm& frm = shell.frm;
  frm.FormMouseMove({1, 0});
  frm.timTimer();
  sim::Desktop.CursorSettable = false;
  sim::Desktop.Cursor = {1919, 500};
  frm.FormMouseMove({1, 0});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1919, 500}));
  frm.watchTimer();
  ExpectWatching(frm, 1000, "after a refused move");
}

// With a lag, a move held back is made by a tick once the lag has passed:
// the cursor rests in the corner and raises no event.
TEST(MouseEvents, MoveHeldByTheLagIsMadeByTheTicks) {
  Start(layouts::kLayout1);
  Settings.Lag = 500;
  sim::Desktop.Cursor = {1900, 500};
  Shell shell;
  Tfrm& frm = shell.frm;
  CursorState.LastPos = {1900, 500};
  sim::Desktop.Cursor = {1919, 500};
  frm.FormMouseMove({1, 0});
  ASSERT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, 500})) << "first move";
  frm.timTimer();
  ExpectWatching(frm, 1000, "events come");

  sim::Desktop.ClockMs += 100;
  CursorState.LastPos = {1915, 40};
  sim::Desktop.Cursor = {1919, 0};
  frm.FormMouseMove({0, -1});
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1919, 0})) << "held by the lag";
  ExpectTicking(frm, "a move waits");

  sim::Desktop.ClockMs += 200;
  frm.timTimer();
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1919, 0})) << "still within the lag";
  ExpectTicking(frm, "a move still waits");
  sim::Desktop.ClockMs += 300;
  frm.timTimer();
  EXPECT_EQ(sim::Desktop.Cursor, (TScreenPoint{1920, -1})) << "made once the lag passed";
  frm.timTimer();
  ExpectWatching(frm, 1000, "nothing waits");
}

// The ticks keep the interval activation gave them across a watch.
TEST(MouseEvents, TicksKeepTheirIntervalAcrossAWatch) {
  Start(layouts::kLayout1);
  Settings.Poll = 300;
  sim::Desktop.Cursor = {500, 500};
  Shell shell;
  Tfrm& frm = shell.frm;
  SendMessageW(frm.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  frm.FormMouseMove({1, 0});
  frm.timTimer();
  ExpectWatching(frm, 1000, "events come");
  SendMessageW(frm.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_FALSE(frm.tim.Running()) << "activation does not wake the ticks";
  sim::Desktop.Cursor = {700, 500};
  frm.watchTimer();
  ExpectTicking(frm, "moved with no event");
  EXPECT_EQ(frm.tim.Interval(), 300u);
}

}  // namespace
}  // namespace corvale::app
