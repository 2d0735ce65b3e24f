// Text that other programs wrote (a process's words, the extension's state
// line), made safe to print on a terminal: control bytes there could move
// the cursor, retitle the window or rewrite what the user reads.
#pragma once

namespace corvale::app {

// Replaces every byte that is not printable ASCII with '?', in place.
inline void MakePrintable(char* text) {
  for (; *text != '\0'; ++text) {
    const unsigned char byte = static_cast<unsigned char>(*text);
    if (byte < 0x20 || byte > 0x7e) *text = '?';
  }
}

}  // namespace corvale::app
