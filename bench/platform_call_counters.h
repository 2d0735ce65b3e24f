// Benchmark counters: platform calls and heap allocations per iteration,
// taken from the simulated desktop's call counts.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/sim/sim_desktop.h"
#include "tests/support/alloc_counter.h"

namespace corvale::bench {

// Snapshot before the timed loop; Report after it.
class CallCounters {
 public:
  CallCounters() : allocations_(AllocationCount()) { sim::Desktop.Calls = {}; }

  void Report(benchmark::State& state) const {
    const long allocations = AllocationCount() - allocations_;
    const sim::TCallCounts& c = sim::Desktop.Calls;
    auto perCall = [&](const char* name, double value) {
      state.counters[name] = benchmark::Counter(value, benchmark::Counter::kAvgIterations);
    };
    perCall("MonitorFromPoint", c.MonitorFromPoint);
    perCall("GetMonitorInfoW", c.GetMonitorInfoW);
    perCall("EnumDisplayMonitors", c.EnumDisplayMonitors);
    perCall("platform_calls", c.GetCursorPos + c.SetCursorPos + c.MonitorFromPoint +
                                  c.GetMonitorInfoW + c.EnumDisplayMonitors + c.ReadClockMs);
    perCall("allocs", static_cast<double>(allocations));
  }

 private:
  long allocations_;
};

}  // namespace corvale::bench
