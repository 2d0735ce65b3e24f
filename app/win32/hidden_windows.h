// corvale.exe's two hidden windows: the application window, and the main
// window frm of class Tfrm, which it owns, which receives the mouse events
// and carries the polling timer tim and the watch. Neither is ever shown,
// and neither has a taskbar button.
#pragma once

#include <windows.h>

#include "app/win32/event_pace.h"
#include "app/win32/mouse_input.h"
#include "core/shared_types.h"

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

// A Win32 timer on the form's window, under its own id.
class TTimer {
 public:
  explicit TTimer(UINT_PTR id) : id_(id) {}
  // Ties the timer to the window with this interval, not yet running.
  void Bind(HWND window, UINT interval);
  void Start(HWND window, UINT interval);
  void Stop();
  // Stops the periods and starts them again, keeping window and interval;
  // each does nothing when the timer already is so.
  void Pause();
  void Resume();
  bool Running() const { return running_; }
  UINT Interval() const { return interval_; }
  UINT_PTR Id() const { return id_; }
  // A different interval restarts a running period at once; the same one
  // leaves the running period alone.
  void SetInterval(UINT interval);

 private:
  UINT_PTR id_;
  HWND window_ = nullptr;
  UINT interval_ = 0;
  bool running_ = false;
};

// The main window: hidden, fully transparent, owned by the application
// window. It receives the mouse events and carries the two timers: tim,
// the ticks that look at the cursor where events cannot be had, and
// watch, which checks now and then that events still come.
class Tfrm {
 public:
  Tfrm(HINSTANCE instance, HWND owner);
  ~Tfrm();
  Tfrm(const Tfrm&) = delete;
  Tfrm& operator=(const Tfrm&) = delete;

  HWND Handle() const { return handle_; }

  TTimer tim{1};
  TTimer watch{2};

  void timTimer();
  void watchTimer();
  // A mouse report that moved the device deviceWay (zero when it did not
  // say); movedByNothing: a report of motion by 0,0 (see mouse_input.h).
  void FormMouseMove(TDirection deviceWay, bool movedByNothing = false);
  void FormActivate();
  // Whether the mouse events were granted at the start.
  bool Listening() const { return listening_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Runs the timer the pace asks for, and stops the other.
  void ApplyPace();

  HWND handle_ = nullptr;
  bool listening_ = false;
  TMouseJudge judge_;
  TEventPace pace_;
};

}  // namespace corvale::app
