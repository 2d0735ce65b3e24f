#include "platform/x11/pointer_barriers.h"

#include <X11/Xlib-xcb.h>
#include <X11/extensions/XI2proto.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>

#include "core/core_state.h"
#include "core/corner_barriers.h"
#include "core/facing_edges.h"
#include "core/seam_runs.h"
#include "platform/x11/backend_state.h"
#include "platform/x11/barrier_geometry.h"
#include "platform/x11/extension_request.h"
#include "platform/x11/monitors.h"
#include "platform/x11/motion_watch.h"

namespace corvale::x11 {
namespace {

TBarrierSet& barriers = backend.Barriers;

// A barrier the server no longer knows (it refused to make it) is already
// down: that error changes nothing, so it is dropped.
void TakeDownAll(Display* display) {
  for (std::size_t i = 0; i < barriers.Ids.Size(); ++i) {
    xcb_xfixes_delete_pointer_barrier_request_t request{};
    request.barrier = barriers.Ids[i];
    IgnoreFailure(display, SendCheckedRequest(display, xfixesExtension,
                                              XCB_XFIXES_DELETE_POINTER_BARRIER, &request,
                                              sizeof request));
  }
  barriers.Ids.Clear();
}

// Returns the request's sequence number, for KeepThoseMade. The room for
// its id is made beforehand.
unsigned PutUp(Display* display, Window root, const TBarrierLine& line) {
  xcb_xfixes_create_pointer_barrier_request_t request{};
  request.barrier = xcb_generate_id(XGetXCBConnection(display));
  request.window = static_cast<xcb_window_t>(root);
  request.x1 = static_cast<std::uint16_t>(line.X1);
  request.y1 = static_cast<std::uint16_t>(line.Y1);
  request.x2 = static_cast<std::uint16_t>(line.X2);
  request.y2 = static_cast<std::uint16_t>(line.Y2);
  request.directions = line.Passes;
  request.num_devices = 0;  // every pointer
  barriers.Ids.Push(request.barrier);
  return SendCheckedRequest(display, xfixesExtension, XCB_XFIXES_CREATE_POINTER_BARRIER, &request,
                            sizeof request);
}

// Keeps in the table only the barriers the server made. It may refuse one
// (a layout changed under it; XFixes also refuses a barrier that has
// become invalid), and the program runs on without it: that corner is
// left to the ticks, and no delete is sent later for it.
void KeepThoseMade(Display* display, const unsigned* sequences) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < barriers.Ids.Size(); ++i) {
    if (!RequestFailed(display, sequences[i])) barriers.Ids[kept++] = barriers.Ids[i];
  }
  barriers.Ids.Truncate(kept);
}

}  // namespace

bool OpenBarriers(Display* display) {
  if (ExtensionPresent(display, xfixesExtension) == nullptr) return false;
  // XFixes serves a client only the requests of the version it announced.
  xcb_xfixes_query_version_request_t request{};
  request.client_major_version = 5;
  request.client_minor_version = 0;
  auto* version = static_cast<xcb_xfixes_query_version_reply_t*>(
      WaitForReply(display, SendRequest(display, xfixesExtension, XCB_XFIXES_QUERY_VERSION,
                                        &request, sizeof request, true)));
  if (version == nullptr) return false;
  const bool enough = VersionAtLeast(version->major_version, version->minor_version, 5, 0);
  std::free(version);
  return enough;
}

namespace {

// An Xlib event made of a barrier hit: the generic event's fields, then the
// push, in the room every XEvent has.
struct THitEvent {
  XGenericEvent Generic;
  TBarrierHit Hit;
};
static_assert(sizeof(THitEvent) <= sizeof(XEvent));

bool IsBarrierHit(const XEvent& event) {
  return backend.XiOpcode >= 0 && event.type == GenericEvent &&
         event.xgeneric.extension == backend.XiOpcode &&
         event.xgeneric.evtype == XCB_INPUT_BARRIER_HIT;
}

// The sign of an XInput 32.32 fixed-point amount.
std::int32_t SignOf(const FP3232& v) {
  if (v.integral != 0) return corvale::SignOf(v.integral);
  return v.frac != 0 ? 1 : 0;
}

}  // namespace

bool KeepBarrierHit(XEvent& event, const xEvent& wire) {
  if (!IsBarrierHit(event)) return true;
  // Xlib hands a generic event over whole, as it came on the wire: the 32
  // bytes of every event, then as many 4-byte units as it says. A server
  // that sent fewer than a barrier event holds is not read past its end.
  const auto& generic = reinterpret_cast<const xGenericEvent&>(wire);
  if (sizeof(xEvent) + 4 * std::size_t{generic.length} < sizeof(xXIBarrierEvent)) return false;
  xXIBarrierEvent hit;
  std::memcpy(&hit, &wire, sizeof hit);
  THitEvent kept;
  std::memcpy(&kept.Generic, &event.xgeneric, sizeof kept.Generic);
  // The root position is where the barrier holds the pointer, 16.16 fixed
  // point; its pixel is the whole part.
  kept.Hit.At = {hit.root_x >> 16, hit.root_y >> 16};
  kept.Hit.Way = {SignOf(hit.dx), SignOf(hit.dy)};
  std::memcpy(&event, &kept, sizeof kept);
  return true;
}

bool ReadBarrierHit(const XEvent& event, TBarrierHit& hit) {
  if (!IsBarrierHit(event)) return false;
  THitEvent kept;
  std::memcpy(static_cast<void*>(&kept), &event, sizeof kept);
  hit = kept.Hit;
  return true;
}

void RebuildBarriers(Display* display, Window root) {
  TakeDownAll(display);
  if (barriers.On && barriers.Usable) {
    const std::span<const TMonitorRect> monitors = MonitorRects();
    const std::size_t mostCorners = monitors.size() * kMostCornerBarriersPerMonitor;
    // With `nearest`, the runs of the edges it carries get barriers too, so
    // a push there is judged the moment it is made, as at a live corner.
    const std::size_t mostRuns = Settings.Nearest ? MostFacingRuns(monitors.size()) : 0;
    // With `scale`, every seam run that maps gets barriers on both sides:
    // the desktop would carry the pointer straight across, keeping its row.
    const std::size_t mostSeams = Settings.Scale ? MostSeamRuns(monitors.size()) : 0;
    const std::size_t mostSeamLines = Settings.Scale ? MostSeamLines(monitors.size()) : 0;
    const std::size_t most = mostCorners + mostRuns + mostSeamLines;
    auto* corners = static_cast<TCornerBarrier*>(std::malloc(mostCorners * sizeof(TCornerBarrier)));
    auto* runs = static_cast<TFacingRun*>(std::malloc(mostRuns * sizeof(TFacingRun)));
    auto* seams = static_cast<TSeamRun*>(std::malloc(mostSeams * sizeof(TSeamRun)));
    auto* lines = static_cast<TBarrierLine*>(std::malloc(most * sizeof(TBarrierLine)));
    auto* sequences = static_cast<unsigned*>(std::malloc(most * sizeof(unsigned)));
    if (corners != nullptr && (runs != nullptr || mostRuns == 0) &&
        (seams != nullptr || mostSeams == 0) && lines != nullptr && sequences != nullptr &&
        barriers.Ids.Reserve(most)) {
      const std::size_t cornerCount = FindCornerBarriers(monitors, {corners, mostCorners});
      const std::size_t runCount = mostRuns > 0 ? FindFacingRuns(monitors, {runs, mostRuns}) : 0;
      const std::size_t seamCount = mostSeams > 0 ? FindSeamRuns(monitors, {seams, mostSeams}) : 0;
      const std::size_t count = BarrierLinesFor({corners, cornerCount}, {runs, runCount},
                                                {seams, seamCount}, Settings.Corners, monitors,
                                                {lines, most});
      for (std::size_t i = 0; i < count; ++i) sequences[i] = PutUp(display, root, lines[i]);
      KeepThoseMade(display, sequences);
    }
    std::free(corners);
    std::free(runs);
    std::free(seams);
    std::free(lines);
    std::free(sequences);
  }
  xcb_flush(XGetXCBConnection(display));
}

void MuteBarrierHits(Display* display, Window root, bool mute) {
  if (barriers.HitsMuted == mute) return;
  barriers.HitsMuted = mute;
  SelectXiEvents(display, root);
  xcb_flush(XGetXCBConnection(display));
}

void FreeBarriers() { barriers = TBarrierSet{}; }

}  // namespace corvale::x11
