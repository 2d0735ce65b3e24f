#include "app/win32/hidden_windows.h"

#include "app/win32/tick_guard.h"
#include "core/core_state.h"
#include "core/cursor_tick.h"

namespace corvale::app {
namespace {

constexpr wchar_t kApplicationClass[] = L"TApplication";
constexpr wchar_t kFormClass[] = L"Tfrm";
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Where the hidden form sits and how large it may grow: should anything
// ever show it, it is a small window at the primary monitor's left edge,
// fully transparent, that covers nothing worth seeing. With no border or
// caption the window is exactly its client area.
constexpr int kLeft = -7, kTop = 0;
constexpr int kClientWidth = 120, kClientHeight = 240;
constexpr int kMaxWidth = 136, kMaxHeight = 279;
constexpr UINT kFirstInterval = 100;

// Registers a window class the first time a window of it is made, so the
// windows can be made again in the same process (the tests do).
void RegisterClassOnce(const WNDCLASSEXW& windowClass) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
  RegisterClassExW(&windowClass);
}

// The close request and the end-of-session messages: how other programs
// and Windows end the process. Both windows answer them alike; false for
// any other message.
bool HandleClosingMessage(UINT message, WPARAM wParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      // Only another program can ask; the answer is to leave the loop,
      // and the exit code is 0 whoever asked.
      PostQuitMessage(0);
      result = 0;
      return true;
    case WM_QUERYENDSESSION:
      // Nothing to save, so log-off and shutdown are never held up.
      result = TRUE;
      return true;
    case WM_ENDSESSION:
      // The session really ends: go at once, as there is nothing to clean up.
      if (wParam) ExitProcess(0);
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

TApplication::TApplication(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.lpszClassName = kApplicationClass;
  RegisterClassOnce(windowClass);
  handle_ = CreateWindowExW(0, kApplicationClass, L"Corvale", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, instance, nullptr);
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
  return 0;
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  LRESULT result = 0;
  if (HandleClosingMessage(message, wParam, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

void TTimer::Bind(HWND window, UINT interval) {
  Stop();
  window_ = window;
  interval_ = interval;
}

void TTimer::Start(HWND window, UINT interval) {
  Bind(window, interval);
  Resume();
}

void TTimer::Stop() {
  Pause();
  window_ = nullptr;
}

void TTimer::Pause() {
  if (!running_) return;
  KillTimer(window_, id_);
  running_ = false;
}

void TTimer::Resume() {
  if (running_ || window_ == nullptr) return;
  SetTimer(window_, id_, interval_, nullptr);
  running_ = true;
}

void TTimer::SetInterval(UINT interval) {
  if (interval == interval_) return;
  interval_ = interval;
  // Setting a timer again under the same id replaces it with a fresh period.
  if (running_) SetTimer(window_, id_, interval_, nullptr);
}

Tfrm::Tfrm(HINSTANCE instance, HWND owner) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kFormClass;
  RegisterClassOnce(windowClass);
  // A tool window owned by a hidden window never gets a taskbar button;
  // layered with alpha 0 it would be invisible even if someone showed it.
  handle_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kFormClass, L"", WS_POPUP, kLeft,
                            kTop, kClientWidth, kClientHeight, owner, nullptr, instance, this);
  if (handle_ == nullptr) return;
  // White is the form's colour and its colour key, alpha 0 on top of that.
  SetLayeredWindowAttributes(handle_, kWhite, 0, LWA_ALPHA | LWA_COLORKEY);
  // The ticks run until the first mouse event shows that events come; if
  // Windows refuses to send them, they run for good, as they always have.
  tim.Start(handle_, kFirstInterval);
  watch.Bind(handle_, kFirstWatchMs);
  listening_ = ListenToMouse(handle_);
}

Tfrm::~Tfrm() {
  if (listening_) StopListeningToMouse();
  watch.Stop();
  tim.Stop();
  if (handle_ != nullptr) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

void Tfrm::timTimer() {
  const TTickReport report = CheckCursor();
  // With `scale`, a tick that carried the cursor to another monitor leaves
  // the events a monitor it no longer stands on (see TMouseJudge::Judge).
  if (Settings.Scale && report.Moved) judge_.Forget();
  pace_.AfterTick(report);
  ApplyPace();
}

// The watch judges the cursor as a tick does, so a move that raised no
// event is carried now, and the pace learns whether events stopped. It
// also makes the events learn their monitor again, should a change of the
// monitors have gone unannounced.
void Tfrm::watchTimer() {
  judge_.Forget();
  pace_.AfterWatch(CheckCursor());
  ApplyPace();
}

// Once things are steady, each call only compares: the timers are set only
// when the pace changes.
void Tfrm::FormMouseMove(TDirection deviceWay, bool movedByNothing) {
  pace_.AfterEvent(judge_.Judge(deviceWay, movedByNothing));
  ApplyPace();
}

void Tfrm::ApplyPace() {
  if (pace_.Ticking()) {
    watch.Pause();
    tim.Resume();
    return;
  }
  tim.Pause();
  watch.SetInterval(pace_.WatchInterval());
  watch.Resume();
}

void Tfrm::FormActivate() { tim.SetInterval(static_cast<UINT>(Settings.Poll)); }

// Messages reach the Tfrm that made the window; the few sent before
// WM_NCCREATE hands it over get the default handling.
LRESULT CALLBACK Tfrm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<Tfrm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* form = reinterpret_cast<Tfrm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return form->HandleMessage(message, wParam, lParam);
}

LRESULT Tfrm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleClosingMessage(message, wParam, result)) return result;
  switch (message) {
    case WM_TIMER:
      if (wParam == tim.Id()) {
        RunGuarded([](void* form) { static_cast<Tfrm*>(form)->timTimer(); }, this);
        return 0;
      }
      if (wParam == watch.Id()) {
        RunGuarded([](void* form) { static_cast<Tfrm*>(form)->watchTimer(); }, this);
        return 0;
      }
      break;
    case WM_INPUT: {
      struct TReport {
        Tfrm* Form;
        HRAWINPUT Input;
      } report{this, reinterpret_cast<HRAWINPUT>(lParam)};
      RunGuarded([](void* r) {
        auto* report = static_cast<TReport*>(r);
        const TDeviceReport device = DeviceReportOf(report->Input);
        report->Form->FormMouseMove(device.Way, device.MovedByNothing);
      }, &report);
      // The system frees the report only through the default handling.
      break;
    }
    case WM_DISPLAYCHANGE:
      judge_.Forget();
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        RunGuarded([](void* form) { static_cast<Tfrm*>(form)->FormActivate(); }, this);
      }
      break;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMaxSize = {kMaxWidth, kMaxHeight};
      limits->ptMaxTrackSize = {kMaxWidth, kMaxHeight};
      return 0;
    }
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace corvale::app
