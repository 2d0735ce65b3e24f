// The GNOME child's settings words: only the arguments the extension
// started it with. Its own path is no one's setting, and a folder named
// "flagship" or "corners-test" must not change what it answers.
#pragma once

namespace corvale::gnome {

// Keeps argv[1..argc-1], joined with spaces, as the command line the
// settings reader sees. Call it once, before ReadSettings().
void TakeArgumentWords(int argc, char** argv);

}  // namespace corvale::gnome
