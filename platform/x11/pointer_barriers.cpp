#include "platform/x11/pointer_barriers.h"

#include <X11/Xlib-xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>

#include "core/corner_barriers.h"
#include "platform/x11/backend_state.h"
#include "platform/x11/barrier_geometry.h"
#include "platform/x11/extension_request.h"
#include "platform/x11/monitors.h"

namespace corvale::x11 {
namespace {

TBarrierSet& barriers = backend.Barriers;

// The hit as Xlib's event reader sees it: the wire event, 32 bytes and the
// rest, without the sequence number XCB inserts at byte 32 of its own copy.
struct TWireBarrierHit {
  std::uint8_t Type, Extension;
  std::uint16_t Sequence;
  std::uint32_t Length;
  std::uint16_t EventType, DeviceId;
  std::uint32_t Time, EventId, Root, Event, Barrier, Dtime, Flags;
  std::uint16_t SourceId, Pad;
  std::int32_t RootX, RootY;  // 16.16 fixed point
  std::int32_t DxIntegral;
  std::uint32_t DxFraction;
  std::int32_t DyIntegral;
  std::uint32_t DyFraction;
};
static_assert(sizeof(TWireBarrierHit) == 68, "laid out as the event comes off the wire");

// What IsBarrierHit reads back: an XGenericEvent's fields, then the hit.
struct THitEvent {
  XGenericEvent Generic;
  TBarrierHit Hit;
};
static_assert(sizeof(THitEvent) <= sizeof(XEvent), "fits in the event Xlib hands on");

bool MakeRoom(std::size_t count) {
  if (count <= barriers.Room) return true;
  void* grown = std::realloc(barriers.Ids, count * sizeof *barriers.Ids);
  if (grown == nullptr) return false;
  barriers.Ids = static_cast<std::uint32_t*>(grown);
  barriers.Room = count;
  return true;
}

void TakeDownAll(Display* display) {
  for (std::size_t i = 0; i < barriers.Count; ++i) {
    xcb_xfixes_delete_pointer_barrier_request_t request{};
    request.barrier = barriers.Ids[i];
    SendRequest(display, xfixesExtension, XCB_XFIXES_DELETE_POINTER_BARRIER, &request,
                sizeof request, false);
  }
  barriers.Count = 0;
}

void PutUp(Display* display, Window root, const TBarrierLine& line) {
  xcb_xfixes_create_pointer_barrier_request_t request{};
  request.barrier = xcb_generate_id(XGetXCBConnection(display));
  request.window = static_cast<xcb_window_t>(root);
  request.x1 = static_cast<std::uint16_t>(line.X1);
  request.y1 = static_cast<std::uint16_t>(line.Y1);
  request.x2 = static_cast<std::uint16_t>(line.X2);
  request.y2 = static_cast<std::uint16_t>(line.Y2);
  request.directions = line.Passes;
  request.num_devices = 0;  // every pointer
  SendRequest(display, xfixesExtension, XCB_XFIXES_CREATE_POINTER_BARRIER, &request,
              sizeof request, false);
  barriers.Ids[barriers.Count++] = request.barrier;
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

void ReadBarrierHit(const unsigned char* wire, XEvent& event) {
  TWireBarrierHit hit;
  std::memcpy(&hit, wire, sizeof hit);
  THitEvent read;
  std::memcpy(&read.Generic, &event, sizeof read.Generic);
  read.Hit = {hit.DeviceId, hit.Barrier, hit.EventId};
  std::memcpy(&event, &read, sizeof read);
}

bool IsBarrierHit(const XEvent& event, TBarrierHit& hit) {
  if (backend.XiOpcode < 0 || event.type != GenericEvent ||
      event.xgeneric.extension != backend.XiOpcode ||
      event.xgeneric.evtype != XCB_INPUT_BARRIER_HIT) {
    return false;
  }
  THitEvent read;
  std::memcpy(&read, &event, sizeof read);
  hit = read.Hit;
  return true;
}

void RebuildBarriers(Display* display, Window root) {
  TakeDownAll(display);
  if (barriers.On && barriers.Usable) {
    const std::span<const TMonitorRect> monitors = MonitorRects();
    const std::size_t most = monitors.size() * kMostCornerBarriersPerMonitor;
    auto* corners = static_cast<TCornerBarrier*>(std::malloc(most * sizeof(TCornerBarrier)));
    auto* lines = static_cast<TBarrierLine*>(std::malloc(most * sizeof(TBarrierLine)));
    if (corners != nullptr && lines != nullptr && MakeRoom(most)) {
      const std::size_t found = FindCornerBarriers(monitors, {corners, most});
      const std::size_t count = BarrierLinesFor({corners, found}, monitors, {lines, most});
      for (std::size_t i = 0; i < count; ++i) PutUp(display, root, lines[i]);
    }
    std::free(corners);
    std::free(lines);
  }
  xcb_flush(XGetXCBConnection(display));
}

void ReleaseBarrierHits(Display* display, const TBarrierHit* hits, std::size_t count) {
  if (count == 0) return;
  constexpr std::size_t kMost = 8;
  struct {
    xcb_input_xi_barrier_release_pointer_request_t Header;
    xcb_input_barrier_release_pointer_info_t Info[kMost];
  } request{};
  if (count > kMost) count = kMost;
  request.Header.num_barriers = static_cast<std::uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    request.Info[i].deviceid = hits[i].DeviceId;
    request.Info[i].barrier = hits[i].Barrier;
    request.Info[i].eventid = hits[i].EventId;
  }
  SendRequest(display, xinputExtension, XCB_INPUT_XI_BARRIER_RELEASE_POINTER, &request,
              sizeof request.Header + count * sizeof request.Info[0], false);
  xcb_flush(XGetXCBConnection(display));
}

void FreeBarriers() {
  std::free(barriers.Ids);
  barriers = TBarrierSet{};
}

}  // namespace corvale::x11
