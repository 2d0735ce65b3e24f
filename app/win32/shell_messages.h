// Messages both hidden windows answer the same way: how the process ends.
#pragma once

#include <windows.h>

namespace corvale {

// Handles a close request, the log-off/shutdown query and the notice that
// follows it; false for any other message.
bool HandleShellMessage(UINT message, WPARAM wParam, LRESULT& result);

}  // namespace corvale
