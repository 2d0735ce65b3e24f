// Keeps a fault inside one event handler from ending the message loop.
#pragma once

#include <windows.h>

namespace corvale::app {

// Shows a message to the user: by default a message box captioned
// "Corvale". Tests capture the message instead.
using TFaultReport = void (*)(const wchar_t* message);
void ShowFaultBox(const wchar_t* message);
void SetFaultReport(TFaultReport report);

// The message shown for a structured exception code, cut to fit text.
void DescribeFault(DWORD code, wchar_t* text, int size);

// Runs handler(context). A hardware fault inside it (an access violation,
// an integer division by zero) ends only this run. The first fault of the
// process is reported and later ones pass silently: a fault that comes
// back on every tick must not bury the desktop in message boxes. A stack
// overflow is survived only if the stack's guard page can be put back;
// otherwise the process reports it and ends.
void RunGuarded(void (*handler)(void* context), void* context);

// Puts the guard page an overflow used up back below the stack in use, so a
// second overflow is raised as the first was. True when the stack has its
// guard page again (or never lost it).
bool RestoreStackGuard();

}  // namespace corvale::app
