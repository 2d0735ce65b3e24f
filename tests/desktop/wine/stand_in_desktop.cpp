// A stand-in for the Windows desktop window, for tests only (never
// installed or shipped). Wine hands mouse input to Windows programs (raw
// input, low-level hooks) only while one of its own windows lies under the
// pointer; over the bare X root nothing arrives, where on Windows the
// desktop is always there. This window covers the whole virtual screen,
// borderless, topmost and never activated, so every move reaches the
// program under test as it would on Windows. Run it as its own Wine
// process, beside the program, and kill it when done.
//
//   stand_in_desktop       cover the virtual screen, print "ready", and
//                          follow layout changes until killed
#include <windows.h>

#include <cstdio>

namespace {

constexpr wchar_t kClass[] = L"CorvaleStandInDesktop";

void CoverVirtualScreen(HWND window) {
  SetWindowPos(window, HWND_TOPMOST, GetSystemMetrics(SM_XVIRTUALSCREEN),
               GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
               GetSystemMetrics(SM_CYVIRTUALSCREEN), SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      // A click never takes the focus from the program under test.
      return MA_NOACTIVATE;
    case WM_DISPLAYCHANGE:
      CoverVirtualScreen(window);
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain() {
  // Physical pixels, as corvale.exe sees them.
  SetProcessDPIAware();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClass;
  if (RegisterClassExW(&windowClass) == 0) return 1;
  const HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kClass,
                                      L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  CoverVirtualScreen(window);
  std::printf("ready\n");
  std::fflush(stdout);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
