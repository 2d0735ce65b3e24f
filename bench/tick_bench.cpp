// One whole poll tick on the simulated desktop (Layout 1: A with B, C and D
// around it), from the cheapest tick to the dearest.
#include <benchmark/benchmark.h>

#include "core/cursor_tick.h"
#include "core/core_state.h"
#include "named_layouts.h"
#include "platform/sim/sim_desktop.h"
#include "platform_call_counters.h"
#include "tests/support/layout_text.h"

namespace corvale {
namespace {

using layouts::kLayout1;

// The cursor rests: one GetCursorPos and nothing else.
void TickCursorUnchanged(benchmark::State& state) {
  sim::Reset(ParseLayout(kLayout1));
  ResetCoreState();
  sim::Desktop.Cursor = CursorState.LastPos = {500, 500};
  bench::CallCounters counters;
  for (auto _ : state) CheckCursor();
  counters.Report(state);
}
BENCHMARK(TickCursorUnchanged);

// The cursor moves one pixel to and fro inside A: sampled, located, decided
// against, never moved.
void TickCursorMovedInside(benchmark::State& state) {
  sim::Reset(ParseLayout(kLayout1));
  ResetCoreState();
  bench::CallCounters counters;
  int x = 500;
  for (auto _ : state) {
    x ^= 1;
    sim::Desktop.Cursor = {x, 500};
    CheckCursor();
  }
  counters.Report(state);
}
BENCHMARK(TickCursorMovedInside);

// The cursor arrives on A's right edge moving right and is carried onto B.
void TickCursorCarriedAcross(benchmark::State& state) {
  sim::Reset(ParseLayout(kLayout1));
  ResetCoreState();
  bench::CallCounters counters;
  for (auto _ : state) {
    CursorState.LastPos = {1910, 500};
    sim::Desktop.Cursor = {1919, 500};
    CheckCursor();
  }
  counters.Report(state);
}
BENCHMARK(TickCursorCarriedAcross);

// The same with a 500 ms lag that has passed: two clock readings more.
void TickCursorCarriedAcrossWithLag(benchmark::State& state) {
  sim::Reset(ParseLayout(kLayout1));
  ResetCoreState();
  Settings.Lag = 500;
  bench::CallCounters counters;
  for (auto _ : state) {
    sim::Desktop.ClockMs += 1000;
    CursorState.LastPos = {1910, 500};
    sim::Desktop.Cursor = {1919, 500};
    CheckCursor();
  }
  counters.Report(state);
}
BENCHMARK(TickCursorCarriedAcrossWithLag);

}  // namespace
}  // namespace corvale
