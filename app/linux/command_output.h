// Runs a helper program (gdbus, gsettings) and keeps what it prints.
#pragma once

#include <cstddef>

namespace corvale::app {

// The answer of RunForOutput for a program that could not be started or
// did not end in time.
inline constexpr int kNoAnswer = -1;

// How long one run may take unless told. gdbus's own --timeout covers the
// call, not the connection: a session bus that accepts and never answers
// would hold it, and corvale, for ever.
inline constexpr int kRunDeadlineMs = 3000;

// Runs a program found on PATH with exactly these arguments (no shell),
// its stderr on /dev/null, and keeps the start of what it prints in output
// (always ended by a NUL). Its exit status, or kNoAnswer when it could not
// be run or did not end within deadlineMs, output closed or not (it is
// killed then). Whatever it started in its process group is ended with it.
int RunForOutput(const char* const argv[], char* output, std::size_t size,
                 int deadlineMs = kRunDeadlineMs);

}  // namespace corvale::app
