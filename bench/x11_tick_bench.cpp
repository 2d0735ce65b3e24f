// One poll tick on a real X server beside one bare XQueryPointer round trip.
// The round trip is the floor for a polling tick. The two are timed in
// turn, one of each per iteration and in the same conditions, and compared
// by their medians, so a busy machine slows both alike.
// Needs DISPLAY: a test desktop with one monitor right of another, such as
// tests/desktop/desktop layout :N layout2.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/cursor_tick.h"
#include "core/core_state.h"
#include "core/platform_seam.h"
#include "platform/x11/connection.h"

namespace corvale {
namespace {

void Warp(int x, int y) {
  XWarpPointer(x11::TheDisplay(), None, x11::TheRoot(), 0, 0, 0, 0, x, y);
  XSync(x11::TheDisplay(), False);
}

void QueryPointer() {
  Window root, child;
  int rootX, rootY, winX, winY;
  unsigned int buttons;
  XQueryPointer(x11::TheDisplay(), x11::TheRoot(), &root, &child, &rootX, &rootY, &winX, &winY,
                &buttons);
  benchmark::DoNotOptimize(rootX);
}

// The last pixel of a monitor's row with another monitor just right of it,
// found by walking rows of the screen through the cached monitor table.
bool FindRightEdgeWithNeighbour(TScreenPoint& edge) {
  Display* display = x11::TheDisplay();
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  for (int y = height / 2; y < height; y += 16) {
    for (int x = 0; x + 1 < width; ++x) {
      const TMonitorHandle here = platform::MonitorFromPoint({x, y});
      const TMonitorHandle beyond = platform::MonitorFromPoint({x + 1, y});
      if (here != kNoMonitor && beyond != kNoMonitor && here != beyond) {
        edge = {x, y};
        return true;
      }
    }
  }
  return false;
}

// What the pointer does before each timed call, untimed: the user's part.
struct Scenario {
  const char* name;
  void (*beforeRoundTrip)();
  void (*beforeTick)();
};

TScreenPoint edge;
int wiggle = 100;

// Resting: the tick that runs ten times a second nearly all day.
void Rest() {}

// Moved inside a monitor: the tick adds the monitor lookup and the decision
// from the cached table.
void MoveInside() {
  Warp(wiggle ^= 1, 100);
  CursorState.LastPos = {wiggle ^ 1, 100};
}

// On a right edge moving right: the tick adds a warp across, sent without
// waiting for a reply.
void ToEdge() {
  Warp(edge.X, edge.Y);
  CursorState.LastPos = {edge.X - 10, edge.Y};
}

double Median(std::vector<double>& samples) {
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

template <class Call>
double MicrosecondsOf(Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

struct Figure {
  std::string name;
  double roundTrip, tick;
};
std::vector<Figure> figures;

void TickBesideRoundTrip(benchmark::State& state, Scenario s) {
  std::vector<double> roundTrips, ticks;
  Warp(100, 100);
  CursorState.LastPos = {100, 100};
  bool tickFirst = false;
  for (auto _ : state) {
    auto roundTrip = [&] { s.beforeRoundTrip(); roundTrips.push_back(MicrosecondsOf(QueryPointer)); };
    auto tick = [&] { s.beforeTick(); ticks.push_back(MicrosecondsOf(CheckCursor)); };
    if (tickFirst) tick(), roundTrip(); else roundTrip(), tick();
    tickFirst = !tickFirst;
    state.SetIterationTime(ticks.back() / 1e6);
  }
  const Figure f{s.name, Median(roundTrips), Median(ticks)};
  state.counters["round_trip_us"] = f.roundTrip;
  state.counters["tick_us"] = f.tick;
  state.counters["ratio"] = f.tick / f.roundTrip;
  figures.push_back(f);
}

}  // namespace
}  // namespace corvale

int main(int argc, char** argv) {
  using namespace corvale;
  benchmark::Initialize(&argc, argv);
  if (x11::OpenDisplay(nullptr) != x11::TOpenResult::Opened) {
    std::fprintf(stderr, "bench_x11: cannot open the X display (set DISPLAY to a test desktop)\n");
    return 1;
  }
  if (!FindRightEdgeWithNeighbour(edge)) {
    std::fprintf(stderr, "bench_x11: no monitor right of another (try: desktop layout :N layout2)\n");
    return 1;
  }
  for (const Scenario& s : {Scenario{"Resting", Rest, Rest}, Scenario{"Moved", MoveInside, MoveInside},
                            Scenario{"CarriedAcross", ToEdge, ToEdge}}) {
    benchmark::RegisterBenchmark((std::string("TickBesideRoundTrip/") + s.name).c_str(),
                                 TickBesideRoundTrip, s)
        ->UseManualTime()
        ->Iterations(4000)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  x11::CloseDisplay();

  std::printf("\nCheckCursor tick / bare XQueryPointer round trip, medians (goal: at most 1.10)\n");
  for (const Figure& f : figures) {
    std::printf("  %-14s %7.1f us / %7.1f us = %.3f\n", f.name.c_str(), f.tick, f.roundTrip,
                f.tick / f.roundTrip);
  }
  return 0;
}
