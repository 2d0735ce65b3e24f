#include "shell_messages.h"

namespace corvale {

bool HandleShellMessage(UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      // Only another program can ask; the answer is to leave the loop,
      // and the exit code is 0 whoever asked.
      PostQuitMessage(0);
      result = 0;
      return true;
    case WM_QUERYENDSESSION:
      // Nothing to save, so log-off and shutdown are never held up.
      result = TRUE;
      return true;
    case WM_ENDSESSION:
      // The session really ends: go at once, as there is nothing to clean up.
      if (wParam) ExitProcess(0);
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace corvale
