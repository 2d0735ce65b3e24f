// A hardware fault inside a tick, on the real window code under Wine: the
// desktop behind CheckCursor here faults on command, as a bug in the tick
// or a broken driver would. The fault is shown once and the ticks go on,
// also after stack overflows, each of which uses up the stack's guard page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/win32/hidden_windows.h"
#include "app/win32/tick_guard.h"
#include "core/platform_seam.h"
#include "tests/shell/win32/message_pump.h"

namespace corvale {
namespace {

enum class TFault { None, AccessViolation, DivideByZero, StackOverflow };

TFault Fault = TFault::None;
int Ticks = 0;
int* volatile Nowhere = nullptr;
volatile int Zero = 0;
volatile int Sink = 0;

// Calls itself until the stack runs out, as a runaway recursion in a tick
// would; each call holds a frame that cannot be optimised away.
int Dive(int depth) {
  volatile char frame[512];
  frame[depth % 512] = static_cast<char>(depth);
  if (Fault != TFault::StackOverflow) return frame[depth % 512];
  return Dive(depth + 1) + frame[depth % 512];
}

}  // namespace

// The platform services of this program: every tick reads the cursor
// first, so that is where the fault is raised.
namespace platform {

std::u16string_view GetCommandLineW() { return u"corvale"; }

bool GetCursorPos(TScreenPoint& position) {
  ++Ticks;
  if (Fault == TFault::AccessViolation) *Nowhere = Ticks;
  if (Fault == TFault::DivideByZero) Sink = Ticks / Zero;
  if (Fault == TFault::StackOverflow) Sink = Dive(0);
  position = {Ticks, 0};  // a new position every tick, so each goes on
  return true;
}

bool SetCursorPos(std::int32_t, std::int32_t) { return true; }
bool IsCursorShowing() { return true; }
TMonitorHandle MonitorFromPoint(TScreenPoint) { return kNoMonitor; }
bool GetMonitorInfoW(TMonitorHandle, TMonitorRect&) { return false; }
std::size_t EnumDisplayMonitors(std::span<TMonitorRect>) { return 0; }
std::int64_t ReadClockMs() { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace platform

namespace app {
namespace {

std::wstring Shown;
int Reports = 0;
void Record(const wchar_t* message) {
  Shown = message;
  ++Reports;
}

// A few more ticks than now, delivered by the window's own timer.
bool TicksGoOn() {
  const int target = Ticks + 3;
  return PumpUntil([target] { return Ticks >= target; });
}

TEST(TickGuard, AFaultInATickIsShownOnceAndTheTicksGoOn) {
  SetFaultReport(Record);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  TApplication Application(instance);
  Tfrm frm(instance, Application.Handle());
  ASSERT_NE(frm.Handle(), nullptr);
  ASSERT_TRUE(TicksGoOn()) << "the timer does not tick";

  struct Step {
    const char* name;
    TFault fault;  // raised on every tick of this step
  };
  const Step steps[] = {
      {"access violation on every tick", TFault::AccessViolation},
      {"quiet ticks", TFault::None},
      {"division by zero on every tick", TFault::DivideByZero},
      {"quiet again", TFault::None},
      // Without the guard page back, the second overflow ends the process.
      {"stack overflow on every tick", TFault::StackOverflow},
      {"quiet after the overflows", TFault::None},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Fault = step.fault;
    EXPECT_TRUE(TicksGoOn()) << "the ticks stopped";
    Fault = TFault::None;
    // The first fault of the process, and only that one, is shown.
    EXPECT_EQ(Reports, 1);
  }
  EXPECT_NE(Shown.find(L"an access violation (exception 0xC0000005)"), std::wstring::npos)
      << "shown: " << std::string(Shown.begin(), Shown.end());
}

TEST(TickGuard, TheMessageNamesTheFault) {
  struct Case {
    DWORD code;
    const wchar_t* named;
  };
  const Case cases[] = {
      {EXCEPTION_ACCESS_VIOLATION, L"Corvale met an access violation (exception 0xC0000005) while"},
      {EXCEPTION_INT_DIVIDE_BY_ZERO, L"Corvale met an integer division by zero (exception 0xC0000094)"},
      {EXCEPTION_STACK_OVERFLOW, L"Corvale met a stack overflow (exception 0xC00000FD)"},
      {0xE06D7363, L"Corvale met an unexpected exception (exception 0xE06D7363)"},
  };
  for (const Case& c : cases) {
    wchar_t text[256];
    DescribeFault(c.code, text, 256);
    EXPECT_EQ(std::wstring(text).rfind(c.named, 0), 0u) << std::hex << c.code;
  }
  // A short buffer gets the start of the message, terminated.
  wchar_t text[8];
  DescribeFault(EXCEPTION_ACCESS_VIOLATION, text, 8);
  EXPECT_STREQ(text, L"Corvale");
}

}  // namespace
}  // namespace app
}  // namespace corvale
