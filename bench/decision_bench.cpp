// The edge decision on the simulated desktop: every kind of answer, on
// desktops of 2, 4 and 16 monitors; and the layout words' decisions, which
// read the whole monitor list, on desktops of up to 64, the most they judge.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_layouts.h"
#include "core/edge_decision.h"
#include "platform/sim/sim_desktop.h"
#include "platform_call_counters.h"
#include "tests/support/jump_from.h"
#include "tests/support/layout_text.h"

namespace corvale {
namespace {

constexpr const char* kA = "0,0,1920,1080";
constexpr const char* kRight = "1920,0,3840,1080";
constexpr const char* kLeft = "-1920,0,0,1080";
constexpr const char* kAbove = "0,-1080,1920,0";
constexpr const char* kDiagonalUpRight = "1920,-1080,3840,0";

struct DecisionCase {
  const char* name;
  const char* neighbour;
  TScreenPoint P, LastPos;
};

// P lies on A; the comment gives the answer and the tries it takes.
//
//   +-------+-------+        the neighbour of each case is one of these,
//   | above | diag  |        around A
//   +-------+-------+-------+
//   | left  |   A   | right |
//   +-------+-------+-------+
constexpr DecisionCase kCases[] = {
    {"inside", kRight, {960, 540}, {950, 540}},                      // no, no try
    {"edge_middle_yes", kRight, {1919, 540}, {1910, 540}},           // 1 try
    {"corner_diagonal_yes", kDiagonalUpRight, {1919, 0}, {1910, 5}},  // 1 try
    {"corner_sideways_yes", kRight, {1919, 0}, {1910, 5}},           // 2 tries
    {"corner_updown_yes", kAbove, {1919, 0}, {1919, 5}},             // 3 tries
    {"corner_no", kLeft, {1919, 0}, {1919, 5}},                      // 3 tries, no
};

void Decide(benchmark::State& state, const DecisionCase& c, int monitors) {
  sim::Reset(ParseLayout(bench::PaddedLayout(kA, c.neighbour, monitors)));
  const TMonitorHandle H = sim::HandleOf(0);
  bench::CallCounters counters;
  for (auto _ : state) {
    TScreenPoint T;
    bool yes = FindJumpFrom(c.P, c.LastPos, H, false, T);
    benchmark::DoNotOptimize(yes);
    benchmark::DoNotOptimize(T);
  }
  counters.Report(state);
}

// The layout words at a dead run beside an offset monitor B (rows 200 on),
// and on a 4K-beside-1080p seam: the decisions that walk the list.
//
//   +-------+                 +-------+---+
//   |   A   +---+             |   A   | B |
//   |       | B |             |  4K   +---+
//   +-------+   |             +-------+
//           +---+
constexpr const char* kOffsetB = "1920,200,3200,1224";
constexpr const char* k4K = "0,0,3840,2160";
constexpr const char* k1080pBeside = "3840,0,5760,1080";

void DecideNearest(benchmark::State& state, int monitors) {
  sim::Reset(ParseLayout(bench::PaddedLayout(kA, kOffsetB, monitors)));
  const TMonitorHandle H = sim::HandleOf(0);
  bench::CallCounters counters;
  for (auto _ : state) {
    TScreenPoint T;
    TEdgeSide through;
    bool yes = FindNearestJump({1919, 100}, {1, 0}, H, false, T, through);
    benchmark::DoNotOptimize(yes);
    benchmark::DoNotOptimize(T);
  }
  counters.Report(state);
}

void DecideScaled(benchmark::State& state, int monitors) {
  sim::Reset(ParseLayout(bench::PaddedLayout(k4K, k1080pBeside, monitors)));
  const TMonitorHandle H = sim::HandleOf(0);
  bench::CallCounters counters;
  for (auto _ : state) {
    TScreenPoint T;
    TEdgeSide through;
    bool yes = FindScaledJump({3839, 2000}, {1, 0}, H, false, nullptr, T, through);
    benchmark::DoNotOptimize(yes);
    benchmark::DoNotOptimize(T);
  }
  counters.Report(state);
}

const bool kRegistered = [] {
  for (const int monitors : {2, 16, 64}) {
    const std::string suffix = "/monitors:" + std::to_string(monitors);
    benchmark::RegisterBenchmark(("FindNearestJump/dead_run" + suffix).c_str(), DecideNearest, monitors);
    benchmark::RegisterBenchmark(("FindScaledJump/dead_seam" + suffix).c_str(), DecideScaled, monitors);
  }
  for (const int monitors : {2, 4, 16}) {
    for (const DecisionCase& c : kCases) {
      const std::string name =
          std::string("FindJump/") + c.name + "/monitors:" + std::to_string(monitors);
      benchmark::RegisterBenchmark(name.c_str(), Decide, c, monitors);
    }
  }
  return true;
}();

}  // namespace
}  // namespace corvale
