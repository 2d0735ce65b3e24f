// corvale --show in a Wayland session.
#pragma once

namespace corvale::app {

// Under a GNOME Shell the extension serves: the state of Corvale's
// extension, whether the shell's child runs and the way to the settings.
// Wherever Corvale cannot work: the very line plain corvale says there.
// Printed to stdout; the exit status is 0.
int ShowWaylandSession();

}  // namespace corvale::app
