// corvale.exe: reads its settings, takes over from a copy already running
// in this session, creates its two hidden windows and runs the message
// loop that delivers every mouse event and timer tick to the core.
#include <windows.h>

#include "app/win32/hidden_windows.h"
#include "app/win32/newest_copy.h"
#include "core/settings_reader.h"

namespace corvale::app {
namespace {

int RunCorvale(HINSTANCE instance) {
  // Before anything else, so the settings are fixed before any window or
  // timer exists.
  ReadSettings();
  // Two copies would throw the cursor back and forth between them.
  TSessionCopy copy;
  if (!copy.TakeOver()) return 1;
  TApplication Application(instance);
  Tfrm frm(instance, Application.Handle());
  // Without its window there is no timer, and nothing could close it.
  if (frm.Handle() == nullptr) return 1;
  copy.Publish();
  return TApplication::Run();
}

}  // namespace
}  // namespace corvale::app

// Windows starts the program here, with no C runtime: nothing in it needs
// one, and every global is set before the first instruction runs (the
// build rejects any that would need code to set it up).
extern "C" void CorvaleStart() {
  ExitProcess(static_cast<UINT>(corvale::app::RunCorvale(GetModuleHandleW(nullptr))));
}
