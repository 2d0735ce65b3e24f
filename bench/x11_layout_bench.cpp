// The X11 barrier plan's cost for many monitors: any client may define
// monitors (RRSetMonitor), so a layout change with thousands of them must
// not keep corvale busy. The monitors form a chain, each touching the next,
// listed in the unlucky order: the first, then the rest from the far end
// back, so a search that sweeps the list in order reaches one more monitor
// per sweep.
//
//   A  Z  Y  ...  C  B      (order listed)
//   +--+--+--+-- ... --+    (place: A, B, C, ... left to right)
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "core/corner_barriers.h"
#include "platform/x11/barrier_geometry.h"

namespace corvale {
namespace {

std::vector<TMonitorRect> UnluckyChain(std::size_t count) {
  std::vector<TMonitorRect> monitors;
  auto place = [](std::size_t k) {
    const auto left = static_cast<std::int32_t>(100 * k);
    return TMonitorRect{left, 0, left + 100, 100};
  };
  monitors.push_back(place(0));
  for (std::size_t k = count - 1; k >= 1; --k) monitors.push_back(place(k));
  return monitors;
}

void BM_MonitorsHangTogether(benchmark::State& state) {
  const std::vector<TMonitorRect> monitors = UnluckyChain(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(x11::MonitorsHangTogether(monitors));
}
BENCHMARK(BM_MonitorsHangTogether)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The whole plan of one layout change: the live corners, then their lines.
void BM_BarrierPlan(benchmark::State& state) {
  const std::vector<TMonitorRect> monitors = UnluckyChain(static_cast<std::size_t>(state.range(0)));
  std::vector<TCornerBarrier> corners(monitors.size() * kMostCornerBarriersPerMonitor);
  std::vector<x11::TBarrierLine> lines(corners.size());
  for (auto _ : state) {
    const std::size_t found = FindCornerBarriers(monitors, corners);
    benchmark::DoNotOptimize(
        x11::BarrierLinesFor(std::span(corners).first(found), monitors, lines));
  }
}
BENCHMARK(BM_BarrierPlan)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvale

BENCHMARK_MAIN();
