/*
 * Gathers text piece by piece, every word passing through the byte-level append; trailing spaces
 * are dropped only when the line is viewed.
 */
#include "core/command_line.h"

#include <cstring>

namespace corvale {

void TCommandLine::Add(const char* bytes, std::size_t count) {
  if (!text_.Reserve(text_.Size() + count)) return;  // keep what it holds
  for (std::size_t i = 0; i < count; ++i) {
    // Without this cast, byte 0xE9 would widen to 0xFFE9 where char is signed, not 0x00E9.
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    text_.Push(c == 0 ? u' ' : static_cast<char16_t>(c));
  }
}

void TCommandLine::AddWord(const char* word) {
  if (text_.Size() > 0) Add(" ", 1);
  Add(word, std::strlen(word));
}

void TCommandLine::AddWords(int argc, char* const* argv, int first) {
  for (int i = first; i < argc; ++i) AddWord(argv[i]);
}

std::u16string_view TCommandLine::View() const {
  std::size_t length = text_.Size();
  while (length > 0 && text_[length - 1] == u' ') --length;
  // Borrows text_'s storage, so the view must not outlive this object.
  return {text_.Data(), length};
}

}  // namespace corvale
