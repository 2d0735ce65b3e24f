#include "core/settings_reader.h"

#include "core/core_state.h"
#include "core/platform_seam.h"

namespace corvale {
namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
constexpr std::int32_t kLargest = 2147483647;

// Where the first occurrence of keyword in the cleaned text ends, as an
// index into the original text; kNotFound when it does not occur.
std::size_t FindKeyword(std::u16string_view text, std::string_view keyword) {
  for (std::size_t start = 0; start < text.size(); ++start) {
    if (CleanChar(text[start]) != keyword[0]) continue;
    std::size_t i = start + 1;
    std::size_t matched = 1;
    while (matched < keyword.size() && i < text.size()) {
      const char c = CleanChar(text[i++]);
      if (c == 0) continue;
      if (c != keyword[matched]) break;
      ++matched;
    }
    if (matched == keyword.size()) return i;
  }
  return kNotFound;
}

}  // namespace

char CleanChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char>(c - u'A' + 'a');
  if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) return static_cast<char>(c);
  return 0;
}

std::int32_t NumberAfter(std::u16string_view commandLine, std::string_view keyword,
                         std::int32_t absentValue, std::int32_t zeroValue) {
  const std::size_t end = FindKeyword(commandLine, keyword);
  if (end == kNotFound) return absentValue;

  std::int32_t n = 0;
  for (std::size_t i = end; i < commandLine.size(); ++i) {
    const char c = CleanChar(commandLine[i]);
    if (c == 0) continue;
    if (c < '0' || c > '9') break;
    const std::int32_t digit = c - '0';
    // Saturate instead of overflowing: an absurdly long lag or interval is
    // still the longest one there is.
    n = (n > (kLargest - digit) / 10) ? kLargest : n * 10 + digit;
  }
  return n == 0 ? zeroValue : n;
}

TSettings SettingsFrom(std::u16string_view commandLine) {
  TSettings settings;
  settings.Corners = FindKeyword(commandLine, "corners") != kNotFound;
  settings.Nearest = FindKeyword(commandLine, "nearest") != kNotFound;
  settings.Scale = FindKeyword(commandLine, "scale") != kNotFound;
  settings.Lag = NumberAfter(commandLine, "lag", 0, 500);
  settings.Poll = NumberAfter(commandLine, "poll", 100, 100);
  return settings;
}

void ReadSettings() {
  Settings = SettingsFrom(platform::GetCommandLineW());
  // A fresh start: no move made yet, so the first one is never held back.
  CursorState.LastJump = 0;
}

}  // namespace corvale
