/*
 * Turns barrier pixels, facing runs and whole monitor sides into border lines with the directions
 * they let through. The longer forms are built from the single-pixel one, so all of them place the
 * border by the same rule.
 */
#include "platform/gnome_child/mutter_lines.h"

namespace corvale::gnome {

std::uint32_t DirectionsLetThrough(TEdgeSide side) {
  return kPassAll & ~PassBitOf(Outward(side));
}

// The line's far end is one past the pixel: (1919, 0) on the right side gives (1920, 0) to (1920,
// 1), while a left side keeps the pixel's own x.
TMutterLine MutterLine(const TCornerBarrier& barrier) {
  const TScreenPoint p = barrier.Pixel;
  const std::uint32_t directions = DirectionsLetThrough(barrier.Side);
  // The border beyond the pixel: past it for Right and Bottom.
  const TDirection out = Outward(barrier.Side);
  if (out.X != 0) {
    const std::int32_t x = p.X + (out.X > 0);
    return {x, p.Y, x, p.Y + 1, directions};
  }
  const std::int32_t y = p.Y + (out.Y > 0);
  return {p.X, y, p.X + 1, y, directions};
}

// Takes the start of the first pixel's line and the end of the last one's, so rows 0 to 1079 give
// 0 to 1080.
TMutterLine MutterLine(const TMonitorRect& own, const TFacingRun& run) {
  const TMutterLine first = MutterLine({RunPixel(own, run.Side, run.First), run.Side});
  const TMutterLine last = MutterLine({RunPixel(own, run.Side, run.Last), run.Side});
  return {first.X1, first.Y1, last.X2, last.Y2, first.Directions};
}

TMutterLine WholeSideLine(const TMonitorRect& own, TEdgeSide side) {
  const bool rows = side == TEdgeSide::Left || side == TEdgeSide::Right;
  const std::int32_t first = rows ? own.Top : own.Left;
  // A run's last pixel is inclusive, unlike the rectangle's edge.
  const std::int32_t last = (rows ? own.Bottom : own.Right) - 1;
  return MutterLine(own, TFacingRun{0, side, first, last});
}

// Equal lines lie within each other; lines that let different directions through never do.
bool LiesWithin(const TMutterLine& inner, const TMutterLine& outer) {
  if (inner.Directions != outer.Directions) return false;
  const bool vertical = inner.X1 == inner.X2;
  if (vertical != (outer.X1 == outer.X2)) return false;
  if (vertical) return inner.X1 == outer.X1 && outer.Y1 <= inner.Y1 && inner.Y2 <= outer.Y2;
  return inner.Y1 == outer.Y1 && outer.X1 <= inner.X1 && inner.X2 <= outer.X2;
}

}  // namespace corvale::gnome
