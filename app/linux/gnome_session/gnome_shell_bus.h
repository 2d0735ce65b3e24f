// What corvale asks of GNOME Shell and its settings, through gdbus and
// gsettings run with fixed arguments (app/linux/command_output.h), their
// answers read by app/linux/gnome_session/gnome_answers.h.
#pragma once

#include "app/linux/gnome_session/gnome_extension.h"

namespace corvale::app::gnome_shell {

// Whether the session bus answers at all: the bus itself is asked, so a
// shell that has not claimed its name yet does not count.
bool SessionBusAnswers();

// The running shell's major version; 0 when the shell does not say. Just
// after log-on the shell may not have claimed its name yet: it is asked a
// few times, a second apart.
int RunningShellMajor();

// The user's own choices, which stand: every extension switched off, or
// Corvale's switched off (or on) already.
bool UserExtensionsSwitchedOff();
bool ExtensionListed(const char* key);

// Switches the extension on, as the Extensions app does; false when the
// shell would not.
bool EnableExtension();

// Asks the shell to open the extension's settings page; false when it did
// not answer yes.
bool OpenExtensionPrefs();

// The extension's state as the shell reports it (its ExtensionState
// numbers); 0 when the shell does not know it, -1 when it does not answer.
int ExtensionState();

// The pid of this session's shell, the owner of org.gnome.Shell; 0 when
// none answers.
long ShellPid();

}  // namespace corvale::app::gnome_shell
