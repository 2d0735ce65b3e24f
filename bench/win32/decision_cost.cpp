// What one decision of corvale.exe costs on the real Win32 API (run under
// Wine by bench/measure_win32_decision, on Layout 1): the decision the
// mouse events make at a dead stretch of an edge with the word `nearest`
// (the case table's no, then the nearest pixel), beside one at a live edge
// and one at an outer edge, and the platform calls they are made of; and
// what the nearest pixel would cost with the monitor list kept between
// display changes rather than listed afresh; and the two decisions the
// word `scale` adds: a step the desktop made over a seam, and a push there.
//
//   decision_cost.exe              microseconds per call of each row
//   decision_cost.exe repeat N     only N decisions at the dead stretch, for
//                                  counting Wine server requests from outside
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "core/core_state.h"
#include "core/edge_decision.h"
#include "core/facing_edges.h"
#include "core/platform_seam.h"

namespace corvale {
namespace {

// A push right at A's right column above B, which lands on B's top-left pixel.
constexpr TScreenPoint kDeadRun{1919, 100};
constexpr TDirection kRight{1, 0};

bool DecideAt(TScreenPoint P, TDirection way) {
  const TMonitorHandle H = platform::MonitorFromPoint(P);
  TScreenPoint T;
  TEdgeSide through;
  if (FindJump(P, way, H, Settings.Corners, T)) return true;
  return Settings.Nearest && FindNearestJump(P, way, H, Settings.Corners, T, through);
}

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1e6 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

template <typename Call>
void Row(const char* what, int times, Call call) {
  call();  // the first call may fill caches
  LARGE_INTEGER from, to;
  QueryPerformanceCounter(&from);
  for (int i = 0; i < times; ++i) call();
  QueryPerformanceCounter(&to);
  std::printf("%-58s %9.2f us\n", what, Microseconds(from, to) / times);
}

int Measure() {
  const int n = 20000;
  std::printf("%-58s %12s\n", "one call of", "under Wine");
  TScreenPoint T;
  TEdgeSide through;
  const TMonitorHandle A = platform::MonitorFromPoint(kDeadRun);
  bool yes = false;
  Row("decision at a dead stretch, nearest (1919,100 right)", n,
      [&] { yes = DecideAt(kDeadRun, kRight); });
  if (!yes) std::printf("  (the decision said no: is the desktop Layout 1?)\n");
  Row("  of it: the case table (FindJump)", n,
      [&] { FindJump(kDeadRun, kRight, A, false, T); });
  Row("  of it: the nearest pixel (FindNearestJump)", n,
      [&] { FindNearestJump(kDeadRun, kRight, A, false, T, through); });
  // What a list kept from one display change to the next would leave of it.
  TMonitorRect kept[kMostMonitorsJudged];
  const std::size_t count = platform::EnumDisplayMonitors(kept);
  Row("  the same with the monitor list kept, not listed afresh", n, [&] {
    TMonitorRect own;
    platform::GetMonitorInfoW(A, own);
    NearestFacingPixel(kDeadRun, kRight, own, {kept, count}, T, through);
  });
  Row("decision at a live edge (1919,500 right, onto B)", n,
      [&] { DecideAt({1919, 500}, kRight); });
  Row("decision at an outer edge, nearest (900,0 up, stays)", n,
      [&] { DecideAt({900, 0}, {0, -1}); });
  // With `scale` (A's right side, rows 0-1079, faces B's left, rows 200-1223).
  const TMonitorHandle B = platform::MonitorFromPoint({1930, 500});
  Row("scale: a step over the seam (1900,500 to 1930,500)", n,
      [&] { FindCrossingLanding({1900, 500}, {1930, 500}, B, false, T, through); });
  Row("scale: a push at the seam (1919,100 right)", n,
      [&] { FindScaledJump(kDeadRun, kRight, A, false, nullptr, T, through); });
  TMonitorRect r;
  TMonitorRect monitors[kMostMonitorsJudged];
  TScreenPoint at;
  Row("MonitorFromPoint", n, [&] { platform::MonitorFromPoint(kDeadRun); });
  Row("GetMonitorInfoW", n, [&] { platform::GetMonitorInfoW(A, r); });
  Row("EnumDisplayMonitors (the 4 monitors)", n, [&] { platform::EnumDisplayMonitors(monitors); });
  Row("GetCursorPos", n, [&] { platform::GetCursorPos(at); });
  return yes ? 0 : 1;
}

}  // namespace
}  // namespace corvale

int wmain(int argc, wchar_t** argv) {
  using namespace corvale;
  SetProcessDPIAware();
  Settings.Nearest = true;
  if (argc == 3 && std::wcscmp(argv[1], L"repeat") == 0) {
    const long times = std::wcstol(argv[2], nullptr, 10);
    for (long i = 0; i < times; ++i) DecideAt(kDeadRun, kRight);
    return 0;
  }
  return Measure();
}
