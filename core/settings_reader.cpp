#include "core/settings_reader.h"

#include <limits>

#include "core/shared_types.h"
#include "platform/platform_services.h"

namespace corvale {

std::string CleanCommandLine(std::u16string_view commandLine) {
  std::string cleaned;
  cleaned.reserve(commandLine.size());
  for (const char16_t c : commandLine) {
    if (c >= u'A' && c <= u'Z') {
      cleaned += static_cast<char>(c - u'A' + 'a');
    } else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
      cleaned += static_cast<char>(c);
    }
  }
  return cleaned;
}

std::int32_t NumberAfter(std::string_view cleaned, std::string_view keyword,
                         std::int32_t absentValue, std::int32_t zeroValue) {
  const std::size_t found = cleaned.find(keyword);
  if (found == std::string_view::npos) return absentValue;

  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  std::int32_t n = 0;
  for (std::size_t i = found + keyword.size(); i < cleaned.size(); ++i) {
    const char c = cleaned[i];
    if (c < '0' || c > '9') break;
    const std::int32_t digit = c - '0';
    // Saturate instead of overflowing: an absurdly long lag or interval is
    // still the longest one there is.
    n = (n > (kLargest - digit) / 10) ? kLargest : n * 10 + digit;
  }
  return n == 0 ? zeroValue : n;
}

void ReadSettings() {
  const std::string cleaned = CleanCommandLine(platform::GetCommandLineW());
  Settings.Corners = cleaned.find("corners") != std::string::npos;
  const std::int32_t LagMs = NumberAfter(cleaned, "lag", 0, 500);
  Settings.Lag = static_cast<double>(LagMs) / 24 / 60 / 60 / 1000;
  Settings.Poll = NumberAfter(cleaned, "poll", 100, 100);
  CursorState.LastJump = 0;
}

}  // namespace corvale
