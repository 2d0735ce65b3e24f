// Readable names for table-driven cases: the case's own text with every
// character a test name cannot hold turned into '_'.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

namespace corvale {

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::ostringstream text;
    text << info.index << "_" << info.param;
    std::string name = text.str();
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};

}  // namespace corvale
