#include "platform/gnome/argument_words.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/platform_seam.h"

namespace corvale::gnome {
namespace {

char16_t* words = nullptr;
std::size_t wordsLength = 0;

}  // namespace

// Each byte becomes one code unit: the reader only looks at ASCII letters
// and digits, which stay what they are.
void TakeArgumentWords(int argc, char** argv) {
  std::size_t length = 0;
  for (int i = 1; i < argc; ++i) length += std::strlen(argv[i]) + 1;
  if (length == 0) return;
  words = static_cast<char16_t*>(std::malloc(length * sizeof(char16_t)));
  if (!words) return;
  for (int i = 1; i < argc; ++i) {
    if (wordsLength > 0) words[wordsLength++] = u' ';
    for (const char* c = argv[i]; *c; ++c) {
      words[wordsLength++] = static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
  }
}

}  // namespace corvale::gnome

namespace corvale::platform {

std::u16string_view GetCommandLineW() { return {gnome::words, gnome::wordsLength}; }

}  // namespace corvale::platform
