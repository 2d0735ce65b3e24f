#include "app/linux/show_report.h"

#include "app/linux/monitor_letters.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/corner_barriers.h"
#include "core/edge_decision.h"
#include "core/facing_edges.h"
#include "core/jump_cases.h"
#include "core/monitor_list.h"
#include "core/seam_runs.h"
#include "core/settings_reader.h"
#include "platform/x11/barrier_geometry.h"

namespace corvale::show {
namespace {

// The picture stays within this many columns and rows, indent included,
// so it fits a standard terminal.
constexpr int kWidestColumns = 60;
constexpr int kTallestRows = 20;
// Flat monitors may stretch the picture for their letters, up to this many
// rows: a client can define hundreds of monitors a few pixels tall.
constexpr int kMostRows = 60;
constexpr int kIndent = 2;

// A grid of characters that joins box borders where they meet or cross.
class TCanvas {
 public:
  TCanvas(int columns, int rows)
      : columns_(columns), rows_(rows),
        cells_(static_cast<char*>(std::malloc(static_cast<std::size_t>(columns) * rows))) {
    if (cells_) std::memset(cells_, ' ', static_cast<std::size_t>(columns) * rows);
  }
  ~TCanvas() { std::free(cells_); }
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void Border(int column, int row, char c) {
    char* cell = At(column, row);
    if (!cell) return;
    if (*cell == ' ' || *cell == c) {
      *cell = c;
    } else if (*cell == '-' || *cell == '|' || c == '+') {
      *cell = '+';
    }
  }

  void Put(int column, int row, char c) {
    if (char* cell = At(column, row)) *cell = c;
  }

  void WriteTo(TText& out) const {
    if (!cells_) return;
    for (int row = 0; row < rows_; ++row) {
      const char* line = cells_ + static_cast<std::size_t>(row) * columns_;
      int length = columns_;
      while (length > 0 && line[length - 1] == ' ') --length;
      out.Add("%*s%.*s\n", kIndent, "", length, line);
    }
  }

 private:
  char* At(int column, int row) const {
    if (!cells_ || row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
    return cells_ + static_cast<std::size_t>(row) * columns_ + column;
  }

  int columns_, rows_;
  char* cells_;
};

// Pixels to character cells: a cell is about twice as tall as it is wide.
struct TScale {
  std::int64_t Left = 0, Top = 0;
  double Column = 1, Row = 1;  // cells per pixel
  // Positions lie right of and below the layout's top-left corner, so
  // adding a half rounds them.
  int ColumnOf(std::int64_t x) const { return static_cast<int>((x - Left) * Column + 0.5); }
  int RowOf(std::int64_t y) const { return static_cast<int>((y - Top) * Row + 0.5); }
};

std::int64_t Smaller(std::int64_t a, std::int64_t b) { return a < b ? a : b; }
std::int64_t Larger(std::int64_t a, std::int64_t b) { return a > b ? a : b; }

TScale FitScale(std::span<const TMonitorRect> monitors) {
  TScale scale;
  std::int64_t right = monitors[0].Right, bottom = monitors[0].Bottom;
  std::int64_t lowest = monitors[0].Bottom - monitors[0].Top;
  scale.Left = monitors[0].Left;
  scale.Top = monitors[0].Top;
  for (const TMonitorRect& m : monitors) {
    scale.Left = Smaller(scale.Left, m.Left);
    scale.Top = Smaller(scale.Top, m.Top);
    right = Larger(right, m.Right);
    bottom = Larger(bottom, m.Bottom);
    lowest = Smaller(lowest, std::int64_t{m.Bottom} - m.Top);
  }
  const double width = static_cast<double>(Larger(right - scale.Left, 1));
  const double height = static_cast<double>(Larger(bottom - scale.Top, 1));
  scale.Column = (kWidestColumns - kIndent - 1) / width;
  scale.Row = scale.Column / 2;
  if (height * scale.Row > kTallestRows - 1) {
    scale.Row = (kTallestRows - 1) / height;
    scale.Column = 2 * scale.Row;
  }
  // Every monitor keeps a row inside its box for its letter, even in a
  // wide, flat layout.
  if (lowest > 0 && lowest * scale.Row < 2) scale.Row = 2.0 / static_cast<double>(lowest);
  if (height * scale.Row > kMostRows - 1) scale.Row = (kMostRows - 1) / height;
  return scale;
}

void DrawBox(TCanvas& canvas, int left, int top, int right, int bottom) {
  for (int c = left; c <= right; ++c) {
    canvas.Border(c, top, '-');
    canvas.Border(c, bottom, '-');
  }
  for (int r = top; r <= bottom; ++r) {
    canvas.Border(left, r, '|');
    canvas.Border(right, r, '|');
  }
  for (const int c : {left, right}) {
    for (const int r : {top, bottom}) canvas.Border(c, r, '+');
  }
}

const char* CornerName(const TMonitorRect& m, TScreenPoint p) {
  const bool top = p.Y == m.Top, left = p.X == m.Left;
  if (top) return left ? "top-left" : "top-right";
  return left ? "bottom-left" : "bottom-right";
}

const char* PushName(TEdgeSide side) {
  switch (side) {
    case TEdgeSide::Left: return "left";
    case TEdgeSide::Top: return "up";
    case TEdgeSide::Right: return "right";
    case TEdgeSide::Bottom: return "down";
  }
  return "?";
}

// The barrier planner's list of live corner sides, on malloc.
class TLiveCorners {
 public:
  explicit TLiveCorners(std::span<const TMonitorRect> monitors) {
    const std::size_t room = monitors.size() * kMostCornerBarriersPerMonitor;
    corners_ = static_cast<TCornerBarrier*>(std::malloc(room * sizeof(TCornerBarrier)));
    if (corners_) count_ = FindCornerBarriers(monitors, {corners_, room});
  }
  ~TLiveCorners() { std::free(corners_); }
  TLiveCorners(const TLiveCorners&) = delete;
  TLiveCorners& operator=(const TLiveCorners&) = delete;

  const TCornerBarrier* begin() const { return corners_; }
  const TCornerBarrier* end() const { return corners_ + count_; }

 private:
  TCornerBarrier* corners_ = nullptr;
  std::size_t count_ = 0;
};

const char* SideName(TEdgeSide side) {
  switch (side) {
    case TEdgeSide::Left: return "left";
    case TEdgeSide::Top: return "top";
    case TEdgeSide::Right: return "right";
    case TEdgeSide::Bottom: return "bottom";
  }
  return "?";
}

// A stretch of a side as its rows (left, right) or columns (top, bottom).
void AddStretch(TEdgeSide side, std::int32_t first, std::int32_t last, TText& out) {
  const bool rows = side == TEdgeSide::Left || side == TEdgeSide::Right;
  if (first == last) {
    out.Add("%s %d", rows ? "row" : "column", first);
  } else {
    out.Add("%s %d-%d", rows ? "rows" : "columns", first, last);
  }
}

// Where a straight push out of p through side lands by `nearest`, as the
// tick judges it: false where the dead zone or corners mode refuses the
// move, where the case table carries it itself, or where nothing faces.
// Whether side of monitors[own] lies on a seam run that `scale` maps.
bool OnAScalingRun(std::span<const TMonitorRect> monitors, std::size_t own, TEdgeSide side,
                   TSeamRun& run) {
  return RunOfSide(monitors, own, side, run) && Scales(run);
}

// Where `scale` sends a move the case table makes from p to table: a
// straight or sideways one out through a side on a seam run that maps
// lands at the mapped place; a diagonal stands, and so does every move
// the dead zone or corners mode keeps from being mapped.
TScreenPoint ScaledTarget(std::span<const TMonitorRect> monitors, std::size_t own, TScreenPoint p,
                          TScreenPoint table, const TSettings& settings) {
  const TMonitorRect& r = monitors[own];
  if (!settings.Scale || InDeadZone(p) || (settings.Corners && !InCornerBands(p, r))) return table;
  const bool pastX = table.X < r.Left || table.X >= r.Right;
  const bool pastY = table.Y < r.Top || table.Y >= r.Bottom;
  if (pastX == pastY) return table;
  const TEdgeSide side = pastX ? (table.X < r.Left ? TEdgeSide::Left : TEdgeSide::Right)
                               : (table.Y < r.Top ? TEdgeSide::Top : TEdgeSide::Bottom);
  TSeamRun run;
  if (!OnAScalingRun(monitors, own, side, run)) return table;
  return MapAcross(run, monitors, BeforeTheLine(side), pastX ? p.Y : p.X);
}

bool NearestLanding(std::span<const TMonitorRect> monitors, std::size_t own, TScreenPoint p,
                    TEdgeSide side, const TSettings& settings, TScreenPoint& target) {
  const TMonitorRect& r = monitors[own];
  if (InDeadZone(p) || (settings.Corners && !InCornerBands(p, r))) return false;
  TScreenPoint table;
  if (FindCornerTarget(monitors, {p, side}, table)) return false;
  // With `scale`, a side on a run that maps is scale's to carry.
  TSeamRun run;
  if (settings.Scale && OnAScalingRun(monitors, own, side, run)) return false;
  TEdgeSide through;
  return NearestFacingPixel(p, Outward(side), r, monitors, target, through);
}

// The facing runs of the layout, on malloc.
class TRuns {
 public:
  explicit TRuns(std::span<const TMonitorRect> monitors) {
    const std::size_t room = x11::MostFacingRuns(monitors.size());
    runs_ = static_cast<TFacingRun*>(std::malloc(room * sizeof(TFacingRun)));
    if (runs_) count_ = FindFacingRuns(monitors, {runs_, room});
  }
  ~TRuns() { std::free(runs_); }
  TRuns(const TRuns&) = delete;
  TRuns& operator=(const TRuns&) = delete;

  const TFacingRun* begin() const { return runs_; }
  const TFacingRun* end() const { return runs_ + count_; }

 private:
  TFacingRun* runs_ = nullptr;
  std::size_t count_ = 0;
};

// The seam runs of the layout, on malloc.
class TSeams {
 public:
  explicit TSeams(std::span<const TMonitorRect> monitors) {
    const std::size_t room = x11::MostSeamRuns(monitors.size());
    seams_ = static_cast<TSeamRun*>(std::malloc(room * sizeof(TSeamRun)));
    if (seams_) count_ = FindSeamRuns(monitors, {seams_, room});
  }
  ~TSeams() { std::free(seams_); }
  TSeams(const TSeams&) = delete;
  TSeams& operator=(const TSeams&) = delete;

  const TSeamRun* begin() const { return seams_; }
  const TSeamRun* end() const { return seams_ + count_; }

 private:
  TSeamRun* seams_ = nullptr;
  std::size_t count_ = 0;
};

// One side of a seam run: its members' letters, the side, and its span.
void AddRunSide(std::uint64_t members, TEdgeSide side, std::int64_t lo, std::int64_t hi,
                TText& out) {
  bool first = true;
  for (std::size_t i = 0; i < 64; ++i) {
    if (((members >> i) & 1) == 0) continue;
    out.Add("%s%c", first ? "" : "+", MonitorLetter(i));
    first = false;
  }
  out.Add(" %s side, ", SideName(side));
  AddStretch(side, static_cast<std::int32_t>(lo), static_cast<std::int32_t>(hi - 1), out);
}

}  // namespace

void TText::Add(const char* format, ...) {
  va_list values;
  va_start(values, format);
  va_list again;
  va_copy(again, values);
  const int length = std::vsnprintf(nullptr, 0, format, values);
  va_end(values);
  // Room for the text and the NUL vsnprintf ends it with.
  if (length > 0 && text_.Reserve(text_.Size() + static_cast<std::size_t>(length) + 1)) {
    std::vsnprintf(text_.Data() + text_.Size(), text_.Room() - text_.Size(), format, again);
    text_.Extend(static_cast<std::size_t>(length));
  }
  va_end(again);
}

char MonitorLetter(std::size_t index) {
  return index < sizeof kMonitorLetters - 1 ? kMonitorLetters[index] : kUnnamedMonitor;
}

void LayoutPicture(std::span<const TMonitorRect> monitors, TText& out) {
  if (monitors.empty()) {
    out.Add("  (no monitors)\n");
    return;
  }
  const TScale scale = FitScale(monitors);
  int columns = 0, rows = 0;
  for (const TMonitorRect& m : monitors) {
    if (scale.ColumnOf(m.Right) + 1 > columns) columns = scale.ColumnOf(m.Right) + 1;
    if (scale.RowOf(m.Bottom) + 1 > rows) rows = scale.RowOf(m.Bottom) + 1;
  }
  TCanvas canvas(columns, rows);
  for (const TMonitorRect& m : monitors) {
    DrawBox(canvas, scale.ColumnOf(m.Left), scale.RowOf(m.Top), scale.ColumnOf(m.Right),
            scale.RowOf(m.Bottom));
  }
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const TMonitorRect& m = monitors[i];
    canvas.Put((scale.ColumnOf(m.Left) + scale.ColumnOf(m.Right)) / 2,
               (scale.RowOf(m.Top) + scale.RowOf(m.Bottom)) / 2, MonitorLetter(i));
  }
  // A corner pixel's mark sits on the box corner it belongs to.
  for (const TCornerBarrier& corner : TLiveCorners(monitors)) {
    const TScreenPoint p = corner.Pixel;
    const TMonitorRect& m = monitors[MonitorHolding(monitors, p)];
    canvas.Put(scale.ColumnOf(p.X == m.Left ? m.Left : m.Right),
               scale.RowOf(p.Y == m.Top ? m.Top : m.Bottom), '*');
  }
  canvas.WriteTo(out);
  out.Add("\n");
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const TMonitorRect& m = monitors[i];
    out.Add("  %c %lldx%lld at %d,%d\n", MonitorLetter(i),
            static_cast<long long>(std::int64_t{m.Right} - m.Left),
            static_cast<long long>(std::int64_t{m.Bottom} - m.Top), m.Left, m.Top);
  }
}

void CornerLines(std::span<const TMonitorRect> monitors, TText& out) {
  CornerLines(monitors, TSettings{}, out);
}

void CornerLines(std::span<const TMonitorRect> monitors, const TSettings& settings, TText& out) {
  bool any = false;
  for (const TCornerBarrier& corner : TLiveCorners(monitors)) {
    TScreenPoint target;
    if (!FindCornerTarget(monitors, corner, target)) continue;
    const std::size_t own = MonitorHolding(monitors, corner.Pixel);
    target = ScaledTarget(monitors, own, corner.Pixel, target, settings);
    out.Add("  %c %s, pushed %s -> %c at %d,%d\n", MonitorLetter(own),
            CornerName(monitors[own], corner.Pixel), PushName(corner.Side),
            MonitorLetter(MonitorHolding(monitors, target)), target.X, target.Y);
    any = true;
  }
  if (!any) out.Add("  none: no corner holds the pointer back from another monitor\n");
}

void NearestLines(std::span<const TMonitorRect> monitors, const TSettings& settings, TText& out) {
  bool any = false;
  // A run is walked pixel by pixel and told in stretches of one landing:
  // between two facing monitors it splits where the other one is nearer.
  for (const TFacingRun& run : TRuns(monitors)) {
    bool open = false;
    std::int32_t first = 0;
    TScreenPoint landing;
    const auto close = [&](std::int32_t last) {
      if (!open) return;
      out.Add("  %c %s side, ", MonitorLetter(run.Monitor), SideName(run.Side));
      AddStretch(run.Side, first, last, out);
      out.Add(", pushed %s -> %c at %d,%d\n", PushName(run.Side),
              MonitorLetter(MonitorHolding(monitors, landing)), landing.X, landing.Y);
      open = false;
      any = true;
    };
    for (std::int64_t along = run.First; along <= run.Last; ++along) {
      const auto at = static_cast<std::int32_t>(along);
      TScreenPoint target;
      const bool carried = NearestLanding(monitors, run.Monitor,
                                          RunPixel(monitors[run.Monitor], run.Side, at), run.Side,
                                          settings, target);
      if (open && (!carried || target != landing)) close(at - 1);
      if (carried && !open) {
        open = true;
        first = at;
        landing = target;
      }
    }
    close(run.Last);
  }
  if (!any) out.Add("  none: no edge faces another monitor where the desktop holds the pointer\n");
}

void ScaleLines(std::span<const TMonitorRect> monitors, TText& out) {
  bool any = false;
  for (const TSeamRun& run : TSeams(monitors)) {
    const TEdgeSide before = run.Vertical ? TEdgeSide::Right : TEdgeSide::Bottom;
    const TEdgeSide after = run.Vertical ? TEdgeSide::Left : TEdgeSide::Top;
    out.Add("  ");
    AddRunSide(run.Before, before, run.BeforeLo, run.BeforeHi, out);
    out.Add(" -> ");
    AddRunSide(run.After, after, run.AfterLo, run.AfterHi, out);
    const double ratio = static_cast<double>(run.AfterHi - run.AfterLo) /
                         static_cast<double>(run.BeforeHi - run.BeforeLo);
    if (Scales(run)) {
      out.Add(" (x%.3g)\n", ratio);
    } else {
      out.Add(" (x1: straight across)\n");
    }
    any = true;
  }
  if (!any) out.Add("  none: no monitor's side meets another's\n");
}

void WordsInEffect(const TSettings& settings, TText& out) {
  // Only the words that change something: a default shown as a word
  // ("poll 100") would read as if someone had given it.
  const TSettings defaults = SettingsFrom(u"");
  const bool corners = settings.Corners != defaults.Corners;
  const bool lag = settings.Lag != defaults.Lag;
  const bool poll = settings.Poll != defaults.Poll;
  const bool nearest = settings.Nearest != defaults.Nearest;
  const bool scale = settings.Scale != defaults.Scale;
  if (!corners && !lag && !poll && !nearest && !scale) {
    out.Add("  (no words: every setting at its default)");
  }
  if (corners) out.Add("  corners");
  if (lag) out.Add("%slag %d", corners ? " " : "  ", settings.Lag);
  if (poll) out.Add("%spoll %d", corners || lag ? " " : "  ", settings.Poll);
  if (nearest) out.Add("%snearest", corners || lag || poll ? " " : "  ");
  if (scale) out.Add("%sscale", corners || lag || poll || nearest ? " " : "  ");
  out.Add("\n");
  out.Add("%s", settings.Corners
                    ? "  moves start only from the few pixels at each corner of a monitor\n"
                    : "  moves start anywhere on an edge with another monitor just beyond it\n");
  if (settings.Lag > 0) {
    out.Add("  at least %d ms between two moves\n", settings.Lag);
  } else {
    out.Add("  no lag between moves\n");
  }
  out.Add("  the pointer is checked every %d ms while it moves\n", settings.Poll);
  if (settings.Nearest) {
    out.Add("  where an edge faces a monitor elsewhere along its line, a push there lands on\n"
            "  that monitor's nearest pixel\n");
  }
  if (settings.Scale) {
    out.Add("  a crossing between monitors of different spans along their seam keeps its\n"
            "  place along the seam in proportion\n");
  }
}

void ShowReport(std::span<const TMonitorRect> monitors, const TSettings& settings,
                const char* whose, TText& out) {
  out.Add("Monitors:\n");
  LayoutPicture(monitors, out);
  out.Add("\nLive corners:\n");
  CornerLines(monitors, settings, out);
  if (settings.Nearest) {
    out.Add("\nEdges nearest carries:\n");
    NearestLines(monitors, settings, out);
  }
  if (settings.Scale) {
    out.Add("\nSeams scale maps:\n");
    ScaleLines(monitors, out);
  }
  out.Add("\nWords in effect (%s):\n", whose);
  WordsInEffect(settings, out);
}

}  // namespace corvale::show
