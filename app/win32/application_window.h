// The hidden application window: zero-sized, never shown, titled
// "Corvale". It owns the main window, so that one gets no taskbar button.
#pragma once

#include <windows.h>

namespace corvale {

class TApplication {
 public:
  explicit TApplication(HINSTANCE instance);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  HWND Handle() const { return handle_; }

  // Runs the message loop until a quit message; the exit code is always 0.
  static int Run();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND handle_ = nullptr;
};

}  // namespace corvale
