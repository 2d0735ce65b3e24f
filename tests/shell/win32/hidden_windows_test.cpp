// The hidden windows and their timer on the real Win32 API under Wine; the
// cursor logic behind the timer runs on the simulated desktop, so a tick
// can be seen to happen.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/win32/hidden_windows.h"
#include "core/core_state.h"
#include "named_layouts.h"
#include "platform/sim/sim_desktop.h"
#include "tests/shell/win32/message_pump.h"
#include "tests/support/layout_text.h"

namespace corvale::app {
namespace {

// Both windows as corvale.exe creates them.
struct Shell {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  TApplication Application{instance};
  Tfrm frm{instance, Application.Handle()};
};

TEST(HiddenWindows, NeverShownTransparentAndOffTheTaskbar) {
  Shell shell;
  const HWND app = shell.Application.Handle(), form = shell.frm.Handle();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(form, nullptr);
  PumpFor(200);

  wchar_t text[32] = {};
  GetWindowTextW(app, text, 32);
  EXPECT_STREQ(text, L"Corvale");
  GetClassNameW(form, text, 32);
  EXPECT_STREQ(text, L"Tfrm");
  EXPECT_FALSE(IsWindowVisible(app));
  EXPECT_FALSE(IsWindowVisible(form));
  EXPECT_EQ(GetWindow(form, GW_OWNER), app);

  // A borderless tool window: no caption, no frame, no taskbar button.
  EXPECT_EQ(GetWindowLongPtrW(form, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_VISIBLE), 0);
  const LONG_PTR extended = GetWindowLongPtrW(form, GWL_EXSTYLE);
  EXPECT_TRUE(extended & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(extended & WS_EX_APPWINDOW);

  // Layered at alpha 0, white as the colour key: invisible even if shown.
  COLORREF key = 0;
  BYTE alpha = 255;
  DWORD flags = 0;
  ASSERT_TRUE(extended & WS_EX_LAYERED);
  ASSERT_TRUE(GetLayeredWindowAttributes(form, &key, &alpha, &flags));
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(key, RGB(255, 255, 255));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY));

  RECT r{};
  GetWindowRect(form, &r);
  EXPECT_EQ(r.left, -7);
  EXPECT_EQ(r.top, 0);
  GetClientRect(form, &r);
  EXPECT_EQ(r.right, 120);
  EXPECT_EQ(r.bottom, 240);
  MINMAXINFO limits{};
  SendMessageW(form, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMaxTrackSize.x, 136);
  EXPECT_EQ(limits.ptMaxTrackSize.y, 279);
}

TEST(HiddenWindows, TimerTicksReachCheckCursor) {
  //  +---------+---------+---------+
  //  |    L    |    A   *|->  R    |   the cursor on A's right column,
  //  +---------+---------+---------+   having moved right
  sim::Reset(ParseLayout(layouts::kLayout2));
  ResetCoreState();
  sim::Desktop.Cursor = {1919, 500};
  CursorState.LastPos = {1910, 500};
  Shell shell;
  EXPECT_EQ(shell.frm.tim.Interval(), 100u);
  EXPECT_TRUE(PumpUntil([] { return sim::Desktop.Cursor == TScreenPoint{1920, 500}; }))
      << "cursor at " << sim::Desktop.Cursor.X << "," << sim::Desktop.Cursor.Y;
}

TEST(HiddenWindows, ActivationAppliesPollOnlyWhenItDiffers) {
  sim::Reset(ParseLayout("0,0,1920,1080"));
  ResetCoreState();
  Settings.Poll = 300;
  Shell shell;
  const HWND form = shell.frm.Handle();

  SendMessageW(form, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(shell.frm.tim.Interval(), 100u) << "deactivation applied Poll";
  SendMessageW(form, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(shell.frm.tim.Interval(), 300u);

  // Activations every 50 ms with the same value must leave the 300 ms
  // period running; restarting it each time would starve every tick.
  const int ticksBefore = sim::Desktop.Calls.GetCursorPos;
  for (int i = 0; i < 24; ++i) {
    SendMessageW(form, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    PumpFor(50);
  }
  EXPECT_GT(sim::Desktop.Calls.GetCursorPos, ticksBefore);
  EXPECT_EQ(shell.frm.tim.Interval(), 300u);
}

TEST(HiddenWindows, BothWindowsAgreeToEndTheSession) {
  Shell shell;
  EXPECT_EQ(SendMessageW(shell.Application.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_EQ(SendMessageW(shell.frm.Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
}

}  // namespace
}  // namespace corvale::app
