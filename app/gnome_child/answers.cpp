#include "app/gnome_child/answers.h"

#include <cstdarg>
#include <cstdio>

#include "app/gnome_child/requests.h"
#include "core/core_state.h"
#include "core/corner_barriers.h"
#include "core/cursor_tick.h"
#include "platform/gnome_child/mutter_lines.h"
#include "platform/gnome_child/told_desktop.h"

namespace corvale::gnome {
namespace {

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
