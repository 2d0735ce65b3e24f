#include "app/win32/event_pace.h"

namespace corvale::app {

void TEventPace::Remember(const TTickReport& judged) {
  if (!judged.PointerRead) return;
  lastSeen_ = judged.Moved ? judged.Target : judged.Pointer;
  seen_ = true;
}

void TEventPace::AfterEvent(const TTickReport& judged) {
  eventsTrusted_ = true;
  eventSinceWatch_ = true;
  Remember(judged);
  // Only a tick can make the move once the lag has passed: the cursor
  // rests in the corner, and a resting cursor raises no event.
  if (judged.MoveWaits) ticking_ = true;
}

void TEventPace::AfterTick(const TTickReport& judged) {
  Remember(judged);
  if (!eventsTrusted_ || judged.MoveWaits) return;
  ticking_ = false;
  watchInterval_ = kFirstWatchMs;
  eventSinceWatch_ = false;
}

void TEventPace::AfterWatch(const TTickReport& judged) {
  const bool movedUnseen =
      judged.PointerRead && seen_ && judged.Pointer != lastSeen_ && !eventSinceWatch_;
  Remember(judged);
  const bool eventCame = eventSinceWatch_;
  eventSinceWatch_ = false;
  if (judged.MoveWaits) {
    ticking_ = true;
  } else if (movedUnseen) {
    // Events stopped while the cursor goes on: a pen, a program moving it,
    // or a desktop that sends none here. Tick until events come again.
    eventsTrusted_ = false;
    ticking_ = true;
  } else if (eventCame) {
    watchInterval_ = kFirstWatchMs;
  } else if (watchInterval_ < kLongestWatchMs) {
    watchInterval_ *= 2;
  }
}

}  // namespace corvale::app
