#include "app/gnome_child/answers.h"

#include <cstdarg>
#include <cstdio>

#include "app/gnome_child/requests.h"
#include "core/core_state.h"
#include "core/corner_barriers.h"
#include "core/cursor_tick.h"
#include "core/facing_edges.h"
#include "core/seam_runs.h"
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

// With `nearest`: every stretch of an edge the word carries, at most a
// run per side for each monitor of the layout.
constexpr std::size_t kMostRuns = 4 * kMostRunsPerSidePerMonitor * kMostMonitors * kMostMonitors;
constexpr std::size_t kMostCorners = kMostCornerBarriersPerMonitor * kMostMonitors;
// With `scale`: every side on a run that scales, one a side.
constexpr std::size_t kMostSeamSides = kMostSeamSidesPerMonitor * kMostMonitors;
static_assert(kMostCorners + kMostRuns + kMostSeamSides == kMostBarriers,
              "cmake/child_protocol.cmake counts the barriers of an answer otherwise");

// Whether one of the lines already holds what this line holds: a corner
// pixel at the end of a stretch needs no barrier of its own, nor does a
// corner or a stretch on a side whose whole length `scale` holds.
bool HeldBy(const TMutterLine& line, std::span<const TMutterLine> longer) {
  for (const TMutterLine& outer : longer) {
    if (LiesWithin(line, outer)) return true;
  }
  return false;
}

// With `scale`: a line along each whole side on a run whose two sides span
// different stretches of the seam, on both sides of the line, so that the
// shell's own crossing there is stopped and judged. The sides of a run of
// equal spans stay open, as without the word. Returns how many.
std::size_t FindSeamSideLines(std::span<const TMonitorRect> monitors, TMutterLine* out) {
  TSeamRun runs[kMostSeamSides];
  const std::size_t runCount = FindSeamRuns(monitors, runs);
  std::size_t count = 0;
  for (std::size_t i = 0; i < runCount; ++i) {
    const TSeamRun& run = runs[i];
    if (!Scales(run)) continue;
    const TEdgeSide before = run.Vertical ? TEdgeSide::Right : TEdgeSide::Bottom;
    const TEdgeSide after = run.Vertical ? TEdgeSide::Left : TEdgeSide::Top;
    for (std::size_t m = 0; m < monitors.size() && m < 64; ++m) {
      const std::uint64_t bit = std::uint64_t{1} << m;
      // A side lies on one line and so on one run: at most four a monitor.
      if ((run.Before & bit) != 0 && count < kMostSeamSides) out[count++] = WholeSideLine(monitors[m], before);
      if ((run.After & bit) != 0 && count < kMostSeamSides) out[count++] = WholeSideLine(monitors[m], after);
    }
  }
  return count;
}

// The corner barriers first, as without the words, then the stretches
// `nearest` carries, then the sides `scale` holds; none held by a longer
// line of the same pushes.
std::string_view AnswerLayout(const TRequest& request, char* out) {
  SetMonitors({request.Monitors, request.MonitorCount});
  const std::span<const TMonitorRect> monitors = Monitors();
  TCornerBarrier corners[kMostCorners];
  const std::size_t cornerCount = FindCornerBarriers(monitors, corners);
  // Static: the child answers one request at a time, and these are large.
  static TFacingRun runs[kMostRuns];
  static TMutterLine runLines[kMostRuns];
  const std::size_t runCount = Settings.Nearest ? FindFacingRuns(monitors, runs) : 0;
  for (std::size_t i = 0; i < runCount; ++i) runLines[i] = MutterLine(monitors[runs[i].Monitor], runs[i]);
  const std::span<const TMutterLine> runSpan{runLines, runCount};
  TMutterLine seamLines[kMostSeamSides];
  const std::size_t seamCount = Settings.Scale ? FindSeamSideLines(monitors, seamLines) : 0;
  const std::span<const TMutterLine> seamSpan{seamLines, seamCount};

  TAnswer answer(out);
  answer.Add("barriers");
  const auto add = [&answer](const TMutterLine& line) {
    answer.Add(" %d %d %d %d %u", line.X1, line.Y1, line.X2, line.Y2, line.Directions);
  };
  for (std::size_t i = 0; i < cornerCount; ++i) {
    const TMutterLine line = MutterLine(corners[i]);
    if (!HeldBy(line, runSpan) && !HeldBy(line, seamSpan)) add(line);
  }
  for (const TMutterLine& line : runSpan) {
    if (!HeldBy(line, seamSpan)) add(line);
  }
  for (const TMutterLine& line : seamSpan) add(line);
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
