// The main window frm of class Tfrm: hidden, fully transparent, owned by
// the application window. It exists to carry the polling timer tim.
#pragma once

#include <windows.h>

namespace corvale {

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

}  // namespace corvale
