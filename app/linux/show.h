// corvale --show: a report of what Corvale sees and does on this display,
// printed once. It never takes the display over: a running copy is only
// looked at.
#pragma once

namespace corvale::app {

// Whether the command line asks for the report: --show among its
// arguments.
bool AsksToShow(int argc, char** argv);

// Prints the report for the open display to stdout: whether a copy runs
// here (its pid and its words), the monitors, the live corners and the
// words in effect. The words are the ones given beside --show, as a normal
// start would read them; with none, the running copy's. Exit status 0.
int ShowDisplay(int argc, char** argv);

}  // namespace corvale::app
