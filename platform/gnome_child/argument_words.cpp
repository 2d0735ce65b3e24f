/*
 * Keeps the arguments after the program's own path in one process-wide object, which
 * TakeArgumentWords fills and GetCommandLineW shows as a view.
 */
#include "platform/gnome_child/argument_words.h"

#include "core/command_line.h"
#include "core/platform_seam.h"

namespace corvale::gnome {
namespace {

TCommandLine words;

}  // namespace

void TakeArgumentWords(int argc, char** argv) { words.AddWords(argc, argv, 1); }

}  // namespace corvale::gnome

namespace corvale::platform {

std::u16string_view GetCommandLineW() { return gnome::words.View(); }

}  // namespace corvale::platform
