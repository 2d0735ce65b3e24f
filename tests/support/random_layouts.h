// Random desktops for the decision: monitors that do not overlap, each
// touching a side or a corner of an earlier one at a random offset, so
// every kind of edge and corner turns up. Shared by the random-layouts test
// (driven by a seeded generator) and the decision fuzzer (driven by the
// fuzzer's bytes).
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "core/shared_types.h"

namespace corvale {

inline bool Overlap(const TMonitorRect& a, const TMonitorRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Grows `monitors` (at least one) by up to `wanted` more. between(lo, hi)
// gives a number in [lo, hi]; side() the width or height of a new monitor;
// fits(r) whether r may be placed at all. With `anywhere`, a fifth choice
// drops the new monitor anywhere fits() allows, touching nothing.
template <class Between, class Side, class Fits>
void GrowLayout(std::vector<TMonitorRect>& monitors, int wanted, Between between, Side side,
                Fits fits, bool anywhere = false, int anywhereReach = 0) {
  for (int i = 0; i < wanted; ++i) {
    const TMonitorRect base =
        monitors[static_cast<std::size_t>(between(0, static_cast<int>(monitors.size()) - 1))];
    const int w = side(), h = side();
    TMonitorRect r;
    switch (between(0, anywhere ? 4 : 3)) {
      case 0: r.Left = base.Right; r.Top = between(base.Top - h, base.Bottom); break;
      case 1: r.Left = base.Left - w; r.Top = between(base.Top - h, base.Bottom); break;
      case 2: r.Top = base.Bottom; r.Left = between(base.Left - w, base.Right); break;
      case 3: r.Top = base.Top - h; r.Left = between(base.Left - w, base.Right); break;
      default:
        r.Left = between(-anywhereReach, anywhereReach - w);
        r.Top = between(-anywhereReach, anywhereReach - h);
        break;
    }
    r.Right = r.Left + w;
    r.Bottom = r.Top + h;
    bool free = fits(r);
    for (const TMonitorRect& m : monitors) free = free && !Overlap(m, r);
    if (free) monitors.push_back(r);
  }
}

// A seeded source of such desktops for the properties of the layout words:
// monitors of 1 to mostSide pixels a side, and with reach > 0 some dropped
// anywhere within reach of the origin, touching nothing.
struct TRandomDesk {
  std::mt19937 Rng;
  int MostSide;
  int Reach;
  TRandomDesk(unsigned seed, int mostSide, int reach) : Rng(seed), MostSide(mostSide), Reach(reach) {}

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng); }

  std::vector<TMonitorRect> Layout() {
    auto between = [&](int lo, int hi) { return Between(lo, hi); };
    auto side = [&] { return Between(1, MostSide); };
    auto anywhere = [](const TMonitorRect&) { return true; };
    std::vector<TMonitorRect> monitors{{0, 0, side(), side()}};
    GrowLayout(monitors, Between(1, 6), between, side, anywhere, Reach > 0, Reach);
    return monitors;
  }
};

}  // namespace corvale
