// A command line as the settings reader reads it, joined from argument
// words or from the kernel's NUL-separated list (/proc/PID/cmdline).
// Should memory run out, the line just stops growing.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/growable_array.h"

namespace corvale {

class TCommandLine {
 public:
  constexpr TCommandLine() = default;

  // Appends bytes, each as one code unit and each NUL as a space: the
  // reader only looks at ASCII letters and digits, which stay what they
  // are, and a NUL ends each word of the kernel's lists.
  void Add(const char* bytes, std::size_t count);

  // Appends one word, after a space when the line holds any yet.
  void AddWord(const char* word);

  // Appends argv[first] to argv[argc - 1], a space between two.
  void AddWords(int argc, char* const* argv, int first);

  // The line, without the spaces it ends in (the NUL that ends the last
  // word of a kernel list).
  std::u16string_view View() const;

 private:
  TGrowableArray<char16_t> text_;
};

}  // namespace corvale
