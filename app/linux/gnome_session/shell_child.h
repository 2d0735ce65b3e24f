// Finds the corvale-gnome child that this session's GNOME Shell started,
// the way the extension's preferences find it: among the shell's own
// children (/proc/SHELL/task/*/children), never by scanning every process.
#pragma once

namespace corvale::app {

// The pid of a child of process shell whose name (comm) is corvale-gnome;
// 0 when none runs, or the shell's children cannot be read.
long FindShellsChild(long shell);

}  // namespace corvale::app
