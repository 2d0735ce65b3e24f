// A stand-in for a game, for tests only (never installed or shipped): a
// foreground window over the primary monitor that either hides the cursor
// (ShowCursor(FALSE), as a game that reads the mouse itself does) or
// confines it to that monitor (ClipCursor).
//
//   stand_in_game hidden|confined   cover the primary monitor, take the
//                                   foreground, print "ready", and keep
//                                   the cursor so until killed
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr wchar_t kClass[] = L"CorvaleStandInGame";
bool hides = false;
RECT monitor{};

// Windows lets go of a clip when another window takes the foreground, so
// a game sets it again whenever it is activated.
void KeepCursor() {
  if (!hides) ClipCursor(&monitor);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) KeepCursor();
      return 0;
    case WM_SETCURSOR:
      if (hides) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  hides = argc == 2 && std::wcscmp(argv[1], L"hidden") == 0;
  if (argc != 2 || (!hides && std::wcscmp(argv[1], L"confined") != 0)) {
    std::fprintf(stderr, "usage: stand_in_game hidden|confined\n");
    return 2;
  }
  // Physical pixels, as corvale.exe sees them.
  SetProcessDPIAware();
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return 1;
  monitor = info.rcMonitor;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClass;
  if (RegisterClassExW(&windowClass) == 0) return 1;
  const HWND window = CreateWindowExW(
      WS_EX_TOPMOST, kClass, L"stand-in game", WS_POPUP | WS_VISIBLE, monitor.left, monitor.top,
      monitor.right - monitor.left, monitor.bottom - monitor.top, nullptr, nullptr, instance,
      nullptr);
  if (window == nullptr) return 1;
  SetForegroundWindow(window);
  if (hides) ShowCursor(FALSE);
  KeepCursor();
  std::printf("ready\n");
  std::fflush(stdout);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
