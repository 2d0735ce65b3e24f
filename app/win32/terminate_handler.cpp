// std::terminate's default handler in libstdc++ prints the exception's
// demangled type name to stderr, which a GUI program does not have, and
// linking it in brings the whole demangler: about 70 KB of corvale.exe.
// Defining the handler here keeps the library's copy out; it ends the
// process the same way, minus the text nobody could see.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
