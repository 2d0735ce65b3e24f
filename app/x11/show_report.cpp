/*
 * Turns monitors and settings into a text report. FitScale finds one scale for the whole layout,
 * then boxes, letters and corner marks go onto a character grid in that order, and the grid
 * becomes text. The picture and the corner lines both take their corners from LiveCorners, and
 * nothing is kept between calls.
 */
#include "app/x11/show_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/corner_barriers.h"

namespace corvale::show {
namespace {

// The picture stays within this many columns and rows, indent included,
// so it fits a standard terminal beside nothing else.
constexpr int kWidestColumns = 60;
constexpr int kTallestRows = 20;
constexpr int kIndent = 2;

// A text grid that joins box borders where they meet or cross.
class TCanvas {
 public:
  TCanvas(int columns, int rows) : columns_(columns), cells_(rows, std::string(columns, ' ')) {}

  // A '-' meeting a '|' becomes '+', and no later border changes a '+', so boxes can be drawn in
  // any order. A side shared by two monitors is drawn twice and keeps its character.
  void Border(int column, int row, char c) {
    if (!Inside(column, row)) return;
    char& cell = cells_[row][column];
    if (cell == ' ' || cell == c) {
      cell = c;
    } else if (cell == '-' || cell == '|' || c == '+') {
      cell = '+';
    }
  }

  // Overwrites what is there, so letters and marks must come after the borders.
  void Put(int column, int row, char c) {
    if (Inside(column, row)) cells_[row][column] = c;
  }

  std::string Text() const {
    std::string text;
    for (std::string line : cells_) {
      // On a blank row npos + 1 wraps to 0, and the whole row is erased.
      line.erase(line.find_last_not_of(' ') + 1);
      text += std::string(kIndent, ' ') + line + '\n';
    }
    return text;
  }

 private:
  bool Inside(int column, int row) const {
    return row >= 0 && row < static_cast<int>(cells_.size()) && column >= 0 && column < columns_;
  }

  int columns_;
  std::vector<std::string> cells_;
};

// Pixels to character cells: a cell is about twice as tall as it is wide.
struct TScale {
  std::int64_t Left = 0, Top = 0;
  double Column = 1, Row = 1;  // cells per pixel
  // Where one monitor's Right equals another's Left, both round to the same column and their
  // borders fall together.
  int ColumnOf(std::int64_t x) const { return static_cast<int>(std::lround((x - Left) * Column)); }
  int RowOf(std::int64_t y) const { return static_cast<int>(std::lround((y - Top) * Row)); }
};

// Needs at least one monitor, since it starts from monitors[0].
TScale FitScale(std::span<const TMonitorRect> monitors) {
  TScale scale;
  std::int64_t right = monitors[0].Right, bottom = monitors[0].Bottom;
  std::int64_t lowest = monitors[0].Bottom - monitors[0].Top;
  scale.Left = monitors[0].Left;
  scale.Top = monitors[0].Top;
  for (const TMonitorRect& m : monitors) {
    scale.Left = std::min<std::int64_t>(scale.Left, m.Left);
    scale.Top = std::min<std::int64_t>(scale.Top, m.Top);
    right = std::max<std::int64_t>(right, m.Right);
    bottom = std::max<std::int64_t>(bottom, m.Bottom);
    lowest = std::min<std::int64_t>(lowest, m.Bottom - m.Top);
  }
  const double width = static_cast<double>(std::max<std::int64_t>(right - scale.Left, 1));
  const double height = static_cast<double>(std::max<std::int64_t>(bottom - scale.Top, 1));
  // 57 columns remain after the indent and the closing border. A single 1920x1080 monitor gets
  // Column 57/1920 and Row half that, so its height spans about 16 rows.
  const int columns = kWidestColumns - kIndent - 1;
  scale.Column = columns / width;
  scale.Row = scale.Column / 2;
  // Too tall, so the height decides and the width follows: two 1080x1920 monitors stacked get Row
  // 19/3840 and span about 11 columns.
  if (height * scale.Row > kTallestRows - 1) {
    scale.Row = (kTallestRows - 1) / height;
    scale.Column = 2 * scale.Row;
  }
  // Every monitor keeps a row inside its box for its letter, even in a
  // wide, flat layout.
  if (lowest > 0 && lowest * scale.Row < 2) scale.Row = 2.0 / static_cast<double>(lowest);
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

// Expects a corner pixel of m: anything off the Top row is called bottom, anything off the Left
// column right.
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

// The first monitor holding the pixel, as the desktop's lookup answers.
std::size_t MonitorAt(std::span<const TMonitorRect> monitors, TScreenPoint p) {
  // Returns the list's size when no monitor holds the pixel. Callers that index with the result
  // rely on a corner's pixel lying inside a monitor.
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    if (Contains(monitors[i], p)) return i;
  }
  return monitors.size();
}

std::vector<TCornerBarrier> LiveCorners(std::span<const TMonitorRect> monitors) {
  std::vector<TCornerBarrier> corners(monitors.size() * kMostCornerBarriersPerMonitor);
  // The list starts at its largest possible size, and the finder's return value cuts it to the
  // corners found.
  corners.resize(FindCornerBarriers(monitors, corners));
  return corners;
}

std::string Printed(const char* format, auto... values) {
  // Text beyond 159 characters is cut. The values pass through C varargs, so a std::string must
  // not be among them.
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

char MonitorLetter(std::size_t index) {
  // Index 25 is Z, 26 is a, 51 is z; from 52 on they share '?'.
  if (index < 26) return static_cast<char>('A' + index);
  if (index < 52) return static_cast<char>('a' + index - 26);
  return '?';
}

std::string LayoutPicture(std::span<const TMonitorRect> monitors) {
  if (monitors.empty()) return "  (no monitors)\n";
  const TScale scale = FitScale(monitors);
  int columns = 0, rows = 0;
  for (const TMonitorRect& m : monitors) {
    // The closing borders need a cell of their own, hence + 1: a single 1920x1080 monitor takes 58
    // columns and 17 rows, with its letter at column 28, row 8.
    columns = std::max(columns, scale.ColumnOf(m.Right) + 1);
    rows = std::max(rows, scale.RowOf(m.Bottom) + 1);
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
  for (const TCornerBarrier& corner : LiveCorners(monitors)) {
    const TScreenPoint p = corner.Pixel;
    const TMonitorRect& m = monitors[MonitorAt(monitors, p)];
    // Scaling the pixel itself could round to a cell beside the border, so the monitor's own edge
    // is scaled instead.
    canvas.Put(scale.ColumnOf(p.X == m.Left ? m.Left : m.Right),
               scale.RowOf(p.Y == m.Top ? m.Top : m.Bottom), '*');
  }
  std::string text = canvas.Text() + '\n';
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const TMonitorRect& m = monitors[i];
    text += Printed("  %c %dx%d at %d,%d\n", MonitorLetter(i), m.Right - m.Left,
                    m.Bottom - m.Top, m.Left, m.Top);
  }
  return text;
}

std::string CornerLines(std::span<const TMonitorRect> monitors) {
  std::string text;
  for (const TCornerBarrier& corner : LiveCorners(monitors)) {
    TScreenPoint target;
    if (!FindCornerTarget(monitors, corner, target)) continue;
    const std::size_t own = MonitorAt(monitors, corner.Pixel);
    text += Printed("  %c %s, pushed %s -> %c at %d,%d\n", MonitorLetter(own),
                    CornerName(monitors[own], corner.Pixel), PushName(corner.Side),
                    MonitorLetter(MonitorAt(monitors, target)), target.X, target.Y);
  }
  // Also reached when corners exist but none has a target.
  if (text.empty()) return "  none: no corner holds the pointer back from another monitor\n";
  return text;
}

std::string WordsInEffect(const TSettings& settings) {
  std::string words = settings.Corners ? "corners " : "";
  // No lag is shown by leaving the word out, because the word lag 0 means 500 ms, as
  // PrintSettingsLines tells the user.
  if (settings.Lag > 0) words += Printed("lag %d ", settings.Lag);
  words += Printed("poll %d", settings.Poll);
  std::string text = "  " + words + "\n";
  text += settings.Corners ? "  moves start only from the few pixels at each corner of a monitor\n"
                           : "  moves start anywhere on an edge with another monitor just beyond it\n";
  text += settings.Lag > 0 ? Printed("  at least %d ms between two moves\n", settings.Lag)
                           : std::string("  no lag between moves\n");
  text += Printed("  the pointer is checked every %d ms while it moves\n", settings.Poll);
  return text;
}

std::string ShowReport(std::span<const TMonitorRect> monitors, const TSettings& settings,
                       const char* whose) {
  // Each part ends its last line, so the newline before a heading leaves a blank row. whose must
  // not be null.
  return "Monitors:\n" + LayoutPicture(monitors) + "\nLive corners:\n" +
         CornerLines(monitors) + "\nWords in effect (" + whose + "):\n" +
         WordsInEffect(settings);
}

}  // namespace corvale::show
