#include "core/command_line.h"

#include <cstdlib>
#include <cstring>

namespace corvale {

TCommandLine::~TCommandLine() { std::free(text_); }

void TCommandLine::Add(const char* bytes, std::size_t count) {
  if (length_ + count > capacity_) {
    const std::size_t grown = 2 * capacity_ + count;
    void* moved = std::realloc(text_, grown * sizeof(char16_t));
    if (!moved) return;  // keep what it holds
    text_ = static_cast<char16_t*>(moved);
    capacity_ = grown;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    text_[length_++] = c == 0 ? u' ' : static_cast<char16_t>(c);
  }
}

void TCommandLine::AddWord(const char* word) {
  if (length_ > 0) Add(" ", 1);
  Add(word, std::strlen(word));
}

void TCommandLine::AddWords(int argc, char* const* argv, int first) {
  for (int i = first; i < argc; ++i) AddWord(argv[i]);
}

std::u16string_view TCommandLine::View() const {
  std::size_t length = length_;
  while (length > 0 && text_[length - 1] == u' ') --length;
  return {text_, length};
}

}  // namespace corvale
