#include "platform/gnome_child/mutter_lines.h"

namespace corvale::gnome {

std::uint32_t DirectionsLetThrough(TEdgeSide side) {
  return kPassAll & ~PassBitOf(Outward(side));
}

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

}  // namespace corvale::gnome
