// --help and --version: the only arguments answered by printing.
#pragma once

namespace corvale::x11app {

// Prints usage or the version when that flag is the one and only argument,
// and says so; any other command line is left to the settings reader.
bool AnswerInfoRequest(int argc, char** argv);

}  // namespace corvale::x11app
