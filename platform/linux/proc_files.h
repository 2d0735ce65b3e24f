// Reading what the kernel tells of a process under /proc/PID, bounded: a
// file there can be as long as its process likes (its command line), and
// the process can end or belong to another user at any time.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace corvale::os {

// Reads the first size bytes, at most, of /proc/PID/NAME into buffer.
// Returns how many it read: 0 when the file cannot be read (no such
// process, or not ours to read).
std::size_t ReadProcFile(pid_t pid, const char* name, char* buffer, std::size_t size);

// Whether the process runs this very program file (the file its
// /proc/PID/exe names is the one /proc/self/exe names). False when that
// cannot be told (no such process, or not ours to look at).
bool RunsThisProgram(pid_t pid);

// Whether the process runs as this user (its /proc folder is ours).
bool OwnedByMe(pid_t pid);

}  // namespace corvale::os
