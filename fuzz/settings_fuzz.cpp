// The settings reader on arbitrary command lines: the input's bytes, two at
// a time, are the UTF-16 code units of the process's command line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/settings_reader.h"
#include "core/core_state.h"
#include "platform/sim/sim_desktop.h"
#include "tests/support/cleaned_text.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvale;
  std::u16string commandLine;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    commandLine += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  }
  sim::Reset();
  ResetCoreState();
  sim::Desktop.CommandLine = commandLine;
  CursorState.LastJump = 1;
  ReadSettings();

  // The timer may be given Poll: it must never be 0 or negative.
  Require(Settings.Poll >= 1);
  Require(Settings.Lag >= 0);
  Require(CursorState.LastJump == 0);

  // The cleaned line holds only lower-case letters and digits, one for each
  // ASCII letter or digit of the input, and the corners word is found in it.
  const std::string cleaned = CleanedText(commandLine);
  std::size_t kept = 0;
  for (const char16_t c : commandLine) {
    kept += (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
  }
  Require(cleaned.size() == kept);
  for (const char c : cleaned) Require((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
  auto has = [&](const char* word) { return cleaned.find(word) != std::string::npos; };
  Require(Settings.Corners == has("corners"));
  Require((Settings.Lag > 0) == has("lag"));
  Require(has("poll") || Settings.Poll == 100);
  return 0;
}
