// Sends corvale.exe what other programs and Windows itself send it, so the
// end-to-end tests can watch how it reacts. Finds it by its main window
// class, Tfrm; the application window is that window's owner.
//
//   poke_corvale wait         wait up to 20 s for corvale.exe's windows
//   poke_corvale close-form   post WM_CLOSE to the main window
//   poke_corvale close-app    post WM_CLOSE to the application window
//   poke_corvale quit         post WM_QUIT to the thread that owns them
//   poke_corvale end-session  ask to log off (must be agreed), then log off
//   poke_corvale count        print how many corvale.exe main windows exist
//   poke_corvale message      wait up to 60 s for a message box titled
//                             Corvale, print its words and close it
//
// Exit code 0 when done, 1 when corvale.exe's windows are not there, 2
// when log-off was refused, 3 on a bad verb.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

HWND FindForm(int attempts) {
  for (int i = 0; i < attempts; ++i) {
    if (HWND form = FindWindowW(L"Tfrm", nullptr)) return form;
    Sleep(50);
  }
  return nullptr;
}

int CountForms() {
  int count = 0;
  for (HWND form = nullptr; (form = FindWindowExW(nullptr, form, L"Tfrm", nullptr)) != nullptr;) ++count;
  std::printf("%d\n", count);
  return 0;
}

// A message box is a dialog (class #32770) whose text is a child static.
BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (std::wcscmp(name, L"Static") != 0) return TRUE;
  wchar_t text[1024] = {};
  if (GetWindowTextW(child, text, 1024) > 0) std::printf("%ls\n", text);
  return TRUE;
}

int ShowMessage() {
  for (int i = 0; i < 1200; ++i) {
    if (HWND box = FindWindowW(L"#32770", L"Corvale")) {
      EnumChildWindows(box, PrintStatic, 0);
      std::fflush(stdout);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(50);
  }
  std::fprintf(stderr, "poke_corvale: no message box came\n");
  return 1;
}

int EndSession(HWND window) {
  DWORD_PTR agreed = FALSE;
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &agreed);
  if (agreed != TRUE) {
    std::fprintf(stderr, "poke_corvale: log-off was refused\n");
    return 2;
  }
  // The process is meant to end inside this call, so no answer comes back.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &ignored);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 3;
  const wchar_t* verb = argv[1];
  if (std::wcscmp(verb, L"count") == 0) return CountForms();
  if (std::wcscmp(verb, L"message") == 0) return ShowMessage();
  HWND form = FindForm(std::wcscmp(verb, L"wait") == 0 ? 400 : 1);
  if (form == nullptr) {
    std::fprintf(stderr, "poke_corvale: no corvale.exe window found\n");
    return 1;
  }
  HWND application = GetWindow(form, GW_OWNER);
  if (std::wcscmp(verb, L"wait") == 0) return 0;
  if (std::wcscmp(verb, L"close-form") == 0) return PostMessageW(form, WM_CLOSE, 0, 0) ? 0 : 1;
  if (std::wcscmp(verb, L"close-app") == 0) return PostMessageW(application, WM_CLOSE, 0, 0) ? 0 : 1;
  if (std::wcscmp(verb, L"quit") == 0) {
    const DWORD thread = GetWindowThreadProcessId(form, nullptr);
    return PostThreadMessageW(thread, WM_QUIT, 0, 0) ? 0 : 1;
  }
  if (std::wcscmp(verb, L"end-session") == 0) return EndSession(application);
  return 3;
}
