// The cleaned command line spelled out as a string, for tests that compare
// or search it; the program itself never builds it.
#pragma once

#include <string>
#include <string_view>

#include "core/settings_reader.h"

namespace corvale {

inline std::string CleanedText(std::u16string_view commandLine) {
  std::string cleaned;
  for (const char16_t c : commandLine) {
    if (const char kept = CleanChar(c)) cleaned += kept;
  }
  return cleaned;
}

}  // namespace corvale
