#include "main_form.h"

#include "core/cursor_tick.h"
#include "core/core_state.h"
#include "shell_messages.h"
#include "tick_guard.h"
#include "window_class.h"

namespace corvale {
namespace {

constexpr wchar_t kClassName[] = L"Tfrm";
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Where the form sits and how large it may grow. With no border or caption
// the window is exactly its client area.
constexpr int kLeft = -7, kTop = 0;
constexpr int kClientWidth = 120, kClientHeight = 240;
constexpr int kMaxWidth = 136, kMaxHeight = 279;
constexpr UINT kFirstInterval = 100;

}  // namespace

void TTimer::Start(HWND window, UINT interval) {
  window_ = window;
  interval_ = interval;
  SetTimer(window_, kId, interval_, nullptr);
}

void TTimer::Stop() {
  if (window_ != nullptr) KillTimer(window_, kId);
  window_ = nullptr;
}

void TTimer::SetInterval(UINT interval) {
  if (interval == interval_) return;
  interval_ = interval;
  // Setting a timer again under the same id replaces it with a fresh period.
  if (window_ != nullptr) SetTimer(window_, kId, interval_, nullptr);
}

Tfrm::Tfrm(HINSTANCE instance, HWND owner) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClassName;
  RegisterClassOnce(windowClass);
  // A tool window owned by a hidden window never gets a taskbar button;
  // layered with alpha 0 it would be invisible even if someone showed it.
  handle_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, kLeft,
                            kTop, kClientWidth, kClientHeight, owner, nullptr, instance, this);
  if (handle_ == nullptr) return;
  SetLayeredWindowAttributes(handle_, kWhite, 0, LWA_ALPHA | LWA_COLORKEY);
  tim.Start(handle_, kFirstInterval);
}

Tfrm::~Tfrm() {
  tim.Stop();
  if (handle_ != nullptr) {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

void Tfrm::timTimer() { CheckCursor(); }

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
  if (HandleShellMessage(message, wParam, result)) return result;
  switch (message) {
    case WM_TIMER:
      if (wParam != TTimer::kId) break;
      RunGuarded([](void* form) { static_cast<Tfrm*>(form)->timTimer(); }, this);
      return 0;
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

}  // namespace corvale
