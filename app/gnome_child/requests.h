// The requests GNOME Shell sends the child, one a line:
//
//   hello VERSION                    the extension's protocol version, first;
//                                    the child answers with its own, whatever it is
//   monitors X Y W H [X Y W H ...]   the layout, in stage pixels
//   hit X Y DX DY [SHOWN]            a push against a barrier at (X, Y)
//   check X Y [SHOWN]                the pointer at (X, Y), when asked for
//
// SHOWN is 1 while the shell shows the cursor and 0 while it shows none (a
// client set no cursor image, or the shell hid the pointer); left out, it
// reads as 1.
// Numbers are decimal integers, optionally negative, separated by spaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/gnome_child/child_protocol.h"
#include "core/shared_types.h"
#include "platform/gnome_child/told_desktop.h"

namespace corvale::gnome {

static_assert(kMostMonitors == kMostMonitorsTold,
              "cmake/child_protocol.cmake tells the extension another monitor cap than the child's");

enum class TRequestKind { Hello, Monitors, Hit, Check, Unreadable };

struct TRequest {
  TRequestKind Kind = TRequestKind::Unreadable;
  TMonitorRect Monitors[kMostMonitors];
  std::size_t MonitorCount = 0;  // for Monitors
  TScreenPoint Pointer;          // for Hit and Check
  TScreenPoint Push;             // for Hit: the refused motion
  bool CursorShown = true;       // for Hit and Check
};

// Coordinates beyond this many pixels from the origin are refused, so that
// nothing computed from them (an edge plus one, a step back) can overflow.
inline constexpr std::int32_t kFarthestCoordinate = 1 << 28;

// Reads one line, without its '\n'. Anything malformed, out of range, or a
// monitor of no area reads as Unreadable. Of a layout of more than
// kMostMonitors monitors, the first ones are kept.
TRequest ReadRequest(std::string_view line);

}  // namespace corvale::gnome
