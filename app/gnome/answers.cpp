#include "app/gnome/answers.h"

#include <cstdarg>
#include <cstdio>

#include "app/gnome/requests.h"
#include "core/core_state.h"
#include "core/corner_barriers.h"
#include "core/cursor_tick.h"
#include "platform/gnome/told_desktop.h"

namespace corvale::gnome {
namespace {

// Everything but the motion out of the monitor through that side. Mutter
// stops a motion if any of its directions is missing, so the directions
// along the barrier must stay in.
unsigned DirectionsLetThrough(TEdgeSide side) { return kPassAll & ~PassBitOf(Outward(side)); }

// The barrier as Mutter takes it: a line on the pixel borders, ends
// inclusive, met by the pointer's fractional position. Covering the corner
// pixel's whole row (or column) takes the line from its near border to its
// far one, py to py + 1; that also touches the first border line of the
// next pixel, and a push there the decision leaves alone is let through by
// the extension. A line ending on the corner's near border (py - 1 to py)
// would stop only a pointer exactly on it, not one inside the pixel.
struct TMutterLine {
  std::int32_t X1, Y1, X2, Y2;
  unsigned Directions;  // let through
};

TMutterLine MutterLine(const TCornerBarrier& barrier) {
  const TScreenPoint p = barrier.Pixel;
  const unsigned directions = DirectionsLetThrough(barrier.Side);
  // The border beyond the pixel: past it for Right and Bottom.
  const TDirection out = Outward(barrier.Side);
  if (out.X != 0) {
    const std::int32_t x = p.X + (out.X > 0);
    return {x, p.Y, x, p.Y + 1, directions};
  }
  const std::int32_t y = p.Y + (out.Y > 0);
  return {p.X, y, p.X + 1, y, directions};
}

class TAnswer {
 public:
  explicit TAnswer(char* out) : out_(out) {}

  // Appends printf-style text, cut short where the room ends.
  __attribute__((format(printf, 2, 3))) TAnswer& Add(const char* format, ...) {
    const std::size_t room = kLongestAnswer - 1 - length_;  // one kept for '\n'
    va_list values;
    va_start(values, format);
    const int written = std::vsnprintf(out_ + length_, room + 1, format, values);
    va_end(values);
    if (written > 0) length_ += static_cast<std::size_t>(written) < room ? written : room;
    return *this;
  }

  std::string_view Line() {
    out_[length_++] = '\n';
    return {out_, length_};
  }

 private:
  char* out_;
  std::size_t length_ = 0;
};

static_assert(kMostBarriersPerMonitor == kMostCornerBarriersPerMonitor,
              "the protocol's most barriers per monitor is the planner's");

std::string_view AnswerLayout(const TRequest& request, char* out) {
  SetMonitors({request.Monitors, request.MonitorCount});
  const std::span<const TMonitorRect> monitors = Monitors();
  TCornerBarrier barriers[kMostCornerBarriersPerMonitor * kMostMonitors];
  const std::size_t count = FindCornerBarriers(monitors, barriers);
  TAnswer answer(out);
  answer.Add("barriers");
  for (std::size_t i = 0; i < count; ++i) {
    const TMutterLine line = MutterLine(barriers[i]);
    answer.Add(" %d %d %d %d %u", line.X1, line.Y1, line.X2, line.Y2, line.Directions);
  }
  return answer.Line();
}

std::string_view AnswerTick(const TTickReport& report, char* out) {
  TAnswer answer(out);
  if (report.Moved) return answer.Add("move %d %d", report.Target.X, report.Target.Y).Line();
  if (report.MoveWaits) return answer.Add("wait %d", Settings.Poll > 0 ? Settings.Poll : 1).Line();
  return answer.Add("stay").Line();
}

}  // namespace

std::string_view AnswerRequest(std::string_view line, char* out) {
  const TRequest request = ReadRequest(line);
  switch (request.Kind) {
    case TRequestKind::Hello:
      return TAnswer(out).Add("hello %d", kProtocol).Line();
    case TRequestKind::Monitors:
      return AnswerLayout(request, out);
    case TRequestKind::Hit:
      SetPointer(request.Pointer, request.CursorShown);
      return AnswerTick(
          CheckPush(request.Pointer, {SignOf(request.Push.X), SignOf(request.Push.Y)}), out);
    case TRequestKind::Check:
      SetPointer(request.Pointer, request.CursorShown);
      return AnswerTick(CheckCursor(), out);
    case TRequestKind::Unreadable:
      break;
  }
  return TAnswer(out).Add("stay").Line();
}

}  // namespace corvale::gnome
