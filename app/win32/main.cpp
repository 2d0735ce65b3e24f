// corvale.exe: reads its settings, creates its two hidden windows and runs
// the message loop that delivers every timer tick to CheckCursor.
#include <windows.h>

#include "application_window.h"
#include "core/settings_reader.h"
#include "main_form.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Before anything else, so the settings are fixed before any window or
  // timer exists.
  corvale::ReadSettings();
  corvale::TApplication Application(instance);
  corvale::Tfrm frm(instance, Application.Handle());
  // Without its window there is no timer, and nothing could close it.
  if (frm.Handle() == nullptr) return 1;
  return corvale::TApplication::Run();
}
