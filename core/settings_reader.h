// Reads the settings words from the process's command line.
//
// The command line is read as its cleaned form: lower-cased, with every
// character that is not an ASCII letter or digit dropped, so that the words
// and numbers run together ("C:\Tools\X.exe lag 250 Corners" reads as
// "ctoolsxexelag250corners"). The cleaned form is never built: the reader
// walks the original text, so it needs no memory however long the line is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/core_state.h"

namespace corvale {

// The character as the cleaned command line holds it: 'a'-'z' or '0'-'9',
// or 0 when it is dropped.
char CleanChar(char16_t c);

// The number right after the first occurrence of keyword in the cleaned
// command line: absentValue when the keyword is missing, zeroValue when no
// digits (or only zeros) follow it. A digit run too large for 32 bits reads
// as the largest 32-bit value.
std::int32_t NumberAfter(std::u16string_view commandLine, std::string_view keyword,
                         std::int32_t absentValue, std::int32_t zeroValue);

// The settings a command line asks for.
TSettings SettingsFrom(std::u16string_view commandLine);

// Fills Settings from the process's command line and clears LastJump.
void ReadSettings();

}  // namespace corvale
