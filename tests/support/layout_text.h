// Layouts written as text, "Left,Top,Right,Bottom" per monitor separated by
// spaces, e.g. "0,0,1920,1080 1920,200,3200,1224". Right and Bottom are
// exclusive. The named layouts the tests share are in layouts.txt.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/shared_types.h"

namespace corvale {

inline std::vector<TMonitorRect> ParseLayout(const std::string& text) {
  std::vector<TMonitorRect> monitors;
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    TMonitorRect r;
    char comma;
    std::istringstream fields(item);
    fields >> r.Left >> comma >> r.Top >> comma >> r.Right >> comma >> r.Bottom;
    monitors.push_back(r);
  }
  return monitors;
}

}  // namespace corvale
