// The edge decision on the simulated desktop: every kind of answer, on
// desktops of 2, 4 and 16 monitors.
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

const bool kRegistered = [] {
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
