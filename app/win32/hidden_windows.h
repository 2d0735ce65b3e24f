// corvale.exe's two hidden windows: the application window, and the main
// window frm of class Tfrm, which it owns and which carries the polling
// timer tim. Neither is ever shown, and neither has a taskbar button.
#pragma once

#include <windows.h>

namespace corvale::app {

// The hidden application window: zero-sized, never shown, titled
// "Corvale". It owns the main window, so that one gets no taskbar button.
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

// The polling timer: a Win32 timer on the form's window.
class TTimer {
 public:
  void Start(HWND window, UINT interval);
  void Stop();
  UINT Interval() const { return interval_; }
  // A different interval restarts the period at once; the same one
  // leaves the running period alone.
  void SetInterval(UINT interval);

  static constexpr UINT_PTR kId = 1;

 private:
  HWND window_ = nullptr;
  UINT interval_ = 0;
};

// The main window: hidden, fully transparent, owned by the application
// window. It exists to carry the polling timer.
class Tfrm {
 public:
  Tfrm(HINSTANCE instance, HWND owner);
  ~Tfrm();
  Tfrm(const Tfrm&) = delete;
  Tfrm& operator=(const Tfrm&) = delete;

  HWND Handle() const { return handle_; }

  TTimer tim;

  void timTimer();
  void FormActivate();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  HWND handle_ = nullptr;
};

}  // namespace corvale::app
