// Keeps an error in one event handler from ending the message loop.
#pragma once

#include <exception>

namespace corvale {

// Shows the message to the user; the default puts it in a message box
// captioned "Corvale".
using TErrorReport = void (*)(const char* message);
void ShowErrorBox(const char* message);

// Reports the message unless a report is already on screen: the box runs
// its own message loop, where further ticks may fail too, and stacking
// boxes would only pile up until the stack ran out.
void ReportError(TErrorReport report, const char* message) noexcept;

// Runs handler; anything it throws is reported and goes no further.
template <class Handler>
void RunGuarded(Handler&& handler, TErrorReport report = ShowErrorBox) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(report, error.what());
  } catch (...) {
    ReportError(report, "Unknown error");
  }
}

}  // namespace corvale
