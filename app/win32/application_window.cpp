/*
 * Makes a zero-sized popup window and runs the thread's message loop; WindowProc offers each
 * message to HandleShellMessage first and leaves the rest to Windows.
 */
#include "application_window.h"

#include "shell_messages.h"
#include "window_class.h"

namespace corvale {
namespace {

constexpr wchar_t kClassName[] = L"TApplication";

}  // namespace

TApplication::TApplication(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.lpszClassName = kClassName;
  RegisterClassOnce(windowClass);
  // WindowProc already runs inside this call, before handle_ is set; on failure handle_ stays null
  // and the destructor skips it.
  handle_ = CreateWindowExW(0, kClassName, L"Corvale", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance, nullptr);
}

TApplication::~TApplication() {
  if (handle_ != nullptr) DestroyWindow(handle_);
}

int TApplication::Run() {
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The exit code that WM_QUIT carries in wParam is dropped, so a failed GetMessageW ends with 0
  // too.
  return 0;
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  LRESULT result = 0;
  if (HandleShellMessage(message, wParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace corvale
