// What each backend's contract test program provides: a way to bring its
// desktop into the layout under test. Real desktops are arranged from
// outside by the test desktop script, so theirs only check it is reachable.
#pragma once

#include <string>
#include <vector>

#include "core/shared_types.h"

namespace corvale::contract {

// Brings the desktop into the monitors it should have, in the backend's own
// coordinates, and hands over the program's argc/argv. Returns the command
// line the backend must report: the whole one, or for the GNOME child its
// argument words only.
std::u16string PrepareDesktop(const std::vector<TMonitorRect>& monitors, int argc, char** argv);

// The cases of the suite that some backend can only pass: there it stores
// a value and reads the same value back, with nothing of the desktop's in
// between.
enum class TContractCase { CursorGoesWhereItIsPut, CommandLineArrives };

// Why the case shows nothing on this backend, or nullptr where it checks
// the backend for real. The suite marks such a case skipped, saying why.
const char* NotMeaningfulHere(TContractCase which);

// argv[first..argc-1] joined with spaces, each byte one code unit.
std::u16string JoinedWords(int argc, char** argv, int first);

}  // namespace corvale::contract
