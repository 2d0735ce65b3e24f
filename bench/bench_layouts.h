// Desktops for the benchmarks: a small core layout around monitor A, padded
// with far-away monitors to the size wanted.
#pragma once

#include <sstream>
#include <string>

namespace corvale::bench {

// The first monitor is A, the one the cursor is on; the others are its
// neighbours. Filler monitors go between A and the neighbours, so every
// lookup on the simulated desktop walks the whole list: its worst case.
inline std::string PaddedLayout(const std::string& a, const std::string& neighbours,
                                int monitors) {
  std::ostringstream layout;
  layout << a;
  const int fillers = monitors - 1 - (neighbours.empty() ? 0 : 1);
  for (int i = 0; i < fillers; ++i) {
    // A row of 1920x1080 monitors far below, with gaps: they touch nothing.
    const int left = i * 2000, top = 20000;
    layout << ' ' << left << ',' << top << ',' << left + 1920 << ',' << top + 1080;
  }
  if (!neighbours.empty()) layout << ' ' << neighbours;
  return layout.str();
}

}  // namespace corvale::bench
