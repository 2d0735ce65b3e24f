// When corvale.exe looks at the cursor by itself. Mouse events are judged
// the moment they arrive, so while they come the 100 ms ticks stop and only
// a slow watch runs, which checks that no move of the cursor went without
// an event. The ticks run wherever events cannot be had: before the first
// one arrives (the desktop may send none, or refused to listen), after the
// watch found the cursor moved with no event, and while a move waits for
// the lag (a resting cursor raises no event that would make it).
#pragma once

#include <windows.h>

#include "core/cursor_tick.h"

namespace corvale::app {

// The watch's first interval, used while events come; while the cursor
// rests it doubles up to the longest, so a resting desktop is nearly never
// woken.
inline constexpr UINT kFirstWatchMs = 1000;
inline constexpr UINT kLongestWatchMs = 8000;

class TEventPace {
 public:
  // True: the ticks run. False: the watch runs, at WatchInterval().
  bool Ticking() const { return ticking_; }
  UINT WatchInterval() const { return watchInterval_; }

  // After the judgement of a mouse event, of a tick, of the watch.
  void AfterEvent(const TTickReport& judged);
  void AfterTick(const TTickReport& judged);
  void AfterWatch(const TTickReport& judged);

 private:
  // Where the judgement left the cursor: on the target when it moved it.
  void Remember(const TTickReport& judged);

  bool ticking_ = true;
  bool eventsTrusted_ = false;    // an event came since the last move without one
  bool eventSinceWatch_ = false;  // an event came since the watch last ran
  UINT watchInterval_ = kFirstWatchMs;
  bool seen_ = false;
  TScreenPoint lastSeen_;
};

}  // namespace corvale::app
