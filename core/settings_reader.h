// Reads the settings words from the process's command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvale {

// The command line lower-cased and reduced to its ASCII letters and digits.
std::string CleanCommandLine(std::u16string_view commandLine);

// The number right after the first occurrence of keyword in the cleaned
// command line: absentValue when the keyword is missing, zeroValue when no
// digits (or only zeros) follow it. A digit run too large for 32 bits reads
// as the largest 32-bit value.
std::int32_t NumberAfter(std::string_view cleaned, std::string_view keyword,
                         std::int32_t absentValue, std::int32_t zeroValue);

// Fills Settings from the command line and clears LastJump.
void ReadSettings();

}  // namespace corvale
