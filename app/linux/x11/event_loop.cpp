#include "app/linux/x11/event_loop.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/cursor_tick.h"
#include "core/platform_seam.h"
#include "platform/x11/connection.h"

namespace corvale::app {
namespace {

// The tick timer: a timer descriptor on the monotonic clock, readable once
// per interval while it runs. -1 on failure.
int OpenTickTimer() { return timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK); }

// Makes the timer readable every intervalMs milliseconds, the first time
// one interval from now, on a fixed schedule: a late wake does not push the
// later ones back. Expirations not yet taken are dropped.
bool StartTickTimer(int timerFd, int intervalMs) {
  itimerspec schedule{};
  schedule.it_interval.tv_sec = intervalMs / 1000;
  schedule.it_interval.tv_nsec = static_cast<long>(intervalMs % 1000) * 1000000;
  // The first expiry is one interval from now; the kernel then keeps every
  // later one on the same grid.
  schedule.it_value = schedule.it_interval;
  return timerfd_settime(timerFd, 0, &schedule, nullptr) == 0;
}

// Stops the timer; expirations not yet taken are dropped.
void StopTickTimer(int timerFd) {
  const itimerspec stopped{};
  timerfd_settime(timerFd, 0, &stopped, nullptr);
}

// Consumes the expirations since the last call; returns how many there
// were (more than one when ticks were missed).
unsigned long long TakeExpirations(int timerFd) {
  std::uint64_t expirations = 0;
  if (read(timerFd, &expirations, sizeof expirations) != sizeof expirations) return 0;
  return expirations;
}

// After this many ticks in a row that find the pointer at rest, the loop
// stops its timer and waits for device motion instead.
constexpr int kRestingTicksToSleep = 3;
// A hand pushing against the desktop's outer edge sends motion that moves
// nothing, so each sleep would end at once. Every sleep that motion ends
// within one tick interval (it saved no tick) doubles the resting ticks
// needed before the next, up to this many; once no sleep has been cut
// short for kForgetShortSleepMs, the usual few ticks are enough again.
constexpr int kMostRestingTicksToSleep = 128;
constexpr std::int64_t kForgetShortSleepMs = 15000;

struct TPace {
  bool Asleep = false;
  int RestingTicks = 0;  // ticks in a row that found the pointer at rest
  int RestingTicksToSleep = kRestingTicksToSleep;
  std::int64_t AsleepSinceMs = 0;
  std::int64_t LastShortSleepMs = -kForgetShortSleepMs;  // the clock starts at boot
  TScreenPoint LastSample;  // where the previous tick found the pointer
};

// A tick's look at the pointer. While barriers stand, the server never
// carries the pointer over a seam run that `scale` maps: each such crossing
// comes as a push against them and is judged as one. A step over a seam
// that a tick sees then was made by a warp or an absolute device (a tablet,
// a remote desktop), which put the pointer where it was meant to go, so
// the tick judges the pointer where it stands, not that step.
TTickReport LookAtPointer() {
  if (!Settings.Scale || !x11::BarriersStand()) return CheckCursor();
  TScreenPoint P;
  if (!platform::GetCursorPos(P)) return {};
  return CheckMotion(P, DirectionFrom(CursorState.LastPos, P), P);
}

// The judgement a wake calls for: a push against a barrier from its own
// place and way, otherwise the pointer where it stands now.
TTickReport Judge(const x11::TEventsSeen& seen) {
  return seen.Pushed ? CheckPush(seen.LastPush.At, seen.LastPush.Way) : LookAtPointer();
}

// Whether a tick found the pointer at rest: where the previous tick found
// it, with nothing to do there. A move held back by the lag is something to
// do: it is made once the lag has passed.
bool FoundRest(TPace& pace, const TTickReport& tick) {
  // On another X screen: nothing to do here until it moves.
  if (!tick.PointerRead) return true;
  const bool sameSpot = tick.Pointer == pace.LastSample;
  pace.LastSample = tick.Pointer;
  return sameSpot && !tick.Moved && !tick.MoveWaits;
}

// Watches for motion first and then reads the pointer once more: a move
// before the watch began shows in that reading, one after it sends an
// event.
TTickReport TryToSleep(TPace& pace, int tim) {
  x11::WatchMotion(true);
  const TTickReport tick = LookAtPointer();
  if (!FoundRest(pace, tick)) {
    x11::WatchMotion(false);
    pace.RestingTicks = 0;
    return tick;
  }
  StopTickTimer(tim);
  pace.Asleep = true;
  pace.AsleepSinceMs = platform::ReadClockMs();
  return tick;
}

TTickReport WakeUp(TPace& pace, int tim, int intervalMs, const x11::TEventsSeen& seen) {
  const bool byMotion = seen.PointerMoved || seen.Pushed;
  x11::WatchMotion(false);
  const std::int64_t now = platform::ReadClockMs();
  if (byMotion && now - pace.AsleepSinceMs < intervalMs) {
    pace.RestingTicksToSleep = std::min(2 * pace.RestingTicksToSleep, kMostRestingTicksToSleep);
    pace.LastShortSleepMs = now;
  }
  pace.Asleep = false;
  const TTickReport tick = Judge(seen);
  pace.RestingTicks = FoundRest(pace, tick) ? 1 : 0;
  StartTickTimer(tim, intervalMs);
  return tick;
}

// Returns the report of the last tick it ran: trying to sleep runs one more.
TTickReport AwakeTick(TPace& pace, int tim, bool canSleep, const x11::TEventsSeen& seen) {
  const TTickReport tick = Judge(seen);
  pace.RestingTicks =
      FoundRest(pace, tick) ? std::min(pace.RestingTicks + 1, kMostRestingTicksToSleep) : 0;
  if (!canSleep || pace.RestingTicks < kRestingTicksToSleep) return tick;
  if (platform::ReadClockMs() - pace.LastShortSleepMs >= kForgetShortSleepMs) {
    pace.RestingTicksToSleep = kRestingTicksToSleep;
  }
  if (pace.RestingTicks >= pace.RestingTicksToSleep) return TryToSleep(pace, tim);
  return tick;
}

// Muted until the pointer leaves: a push the tick did not answer with a
// move (the decision said no, or the lag holds the move back) would raise a
// hit with every further report of the hand pushing on, each judged alike.
// Its hits are muted until a tick finds the pointer elsewhere or moves it;
// until then that corner is served by the ticks alone, which run while the
// pointer moves and make a held-back move once the lag has passed.
struct TMutedPush {
  bool On = false;
  TScreenPoint At;  // where the pointer stood when it was pushed
};

void MuteUntilPointerLeaves(TMutedPush& muted, const TTickReport& tick, bool pushed) {
  if (pushed && !tick.Moved) {
    muted = {true, tick.Pointer};
    x11::SetBarrierHitsMuted(true);
    return;
  }
  if (muted.On && (tick.Moved || (tick.PointerRead && tick.Pointer != muted.At))) {
    muted.On = false;
    x11::SetBarrierHitsMuted(false);
  }
}

// CORVALE_NO_BARRIERS=1 in the environment: find corners by the ticks
// alone, as on a server without barriers (for comparing the two).
bool BarriersWanted() {
  const char* off = std::getenv("CORVALE_NO_BARRIERS");
  return off == nullptr || *off == '\0' || std::strcmp(off, "0") == 0;
}

int SetupFailure(const char* what) {
  std::fprintf(stderr, "corvale: cannot create the %s: %s\n", what, std::strerror(errno));
  return 1;
}

}  // namespace

int RunEventLoop() {
  // The settings reader keeps Poll at least 1; the guard keeps a zeroed
  // Settings from asking for a timer that never fires.
  const int intervalMs = std::max<std::int32_t>(1, Settings.Poll);
  const int tim = OpenTickTimer();
  if (tim < 0) return SetupFailure("timer");
  if (!StartTickTimer(tim, intervalMs)) {
    close(tim);
    return SetupFailure("timer");
  }
  // Without XInput 2.2 the loop never sleeps: plain polling, the same ticks.
  const bool canSleep = x11::CanWatchMotion();
  // Without XFixes 5 and XInput 2.3 a push into a corner waits for the next
  // tick, as every other case does.
  if (BarriersWanted()) x11::UseBarriers();

  TPace pace;
  TMutedPush mutedPush;
  enum { kTimer, kServer };
  pollfd waits[2] = {{tim, POLLIN, 0}, {x11::ConnectionFd(), POLLIN, 0}};
  bool serverReadable = false, timerDue = false;
  for (;;) {
    // Events first, so a layout change reaches the monitor table before the
    // tick looks at it. A lost connection ends the process in here.
    const x11::TEventsSeen seen = x11::DrainEvents(serverReadable);
    // A push against a barrier is judged at once, from the hit's own place
    // and way: however many hits came in (a diagonal push makes two), once.
    const bool pushed = seen.Pushed;
    TTickReport tick;
    if (pace.Asleep) {
      if (seen.PointerMoved || seen.LayoutChanged || pushed) {
        tick = WakeUp(pace, tim, intervalMs, seen);
      }
    } else if (timerDue || pushed) {
      tick = AwakeTick(pace, tim, canSleep, seen);
    }
    MuteUntilPointerLeaves(mutedPush, tick, pushed);
    serverReadable = timerDue = false;
    // Events that came in with a tick's reply would wait unseen by poll().
    if (x11::EventsWaiting()) continue;
    if (poll(waits, 2, -1) < 0) {
      // A signal that does not end the program: wait again. Any other
      // failure would come back at once, every time, and spin the loop.
      if (errno == EINTR) continue;
      std::fprintf(stderr, "corvale: cannot wait for events: %s\n", std::strerror(errno));
      close(tim);
      return 1;
    }
    serverReadable = waits[kServer].revents != 0;
    // One tick per wake, however many were missed while the machine slept.
    timerDue = (waits[kTimer].revents & POLLIN) && TakeExpirations(tim) > 0;
  }
}

}  // namespace corvale::app
