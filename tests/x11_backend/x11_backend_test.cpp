// GoogleTest first: X.h defines None as a macro.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XI2proto.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <string>

#include "platform/x11/backend_state.h"
#include "platform/x11/connection.h"
#include "platform/x11/extension_request.h"
#include "platform/x11/pointer_barriers.h"

namespace corvale::x11 {
namespace {

// Each test gets its own connection. A failed open is a fatal failure, so the test body is
// skipped, though TearDown still runs. The display pointer is only borrowed from TheDisplay and is
// not used after CloseDisplay.
class X11Backend : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OpenDisplay(nullptr), TOpenResult::Opened) << "no test desktop";
    display = TheDisplay();
  }
  void TearDown() override { CloseDisplay(); }
  Display* display = nullptr;
};

// The wanted way is the sign of each motion, not its size: a Dx of {-1, 0xc0000000} is -1 + 0.75 =
// -0.25 and gives -1, while {3, 0} gives 1. The place drops the fraction, so 1919.5 gives 1919.
struct HitCase {
  const char* name;
  FP1616 RootX, RootY;
  FP3232 Dx, Dy;
  TBarrierHit want;
};

// Positions are 16.16 and motions 32.32 fixed point on the wire; a
// fraction of a pixel left or up is a negative integral part with a
// positive fraction.
const HitCase kHits[] = {
    {"whole pixels, pushed right", 1919 << 16, 0, {3, 0}, {0, 0}, {{1919, 0}, {1, 0}}},
    {"half a pixel in, pushed up-left by fractions", (1919 << 16) | 0x8000, (5 << 16) | 0x8000,
     {-1, 0xc0000000u}, {-1, 0x80000000u}, {{1919, 5}, {-1, -1}}},
    {"a fraction down, nothing across", 640 << 16, 1023 << 16, {0, 0}, {0, 0x40000000u},
     {{640, 1023}, {0, 1}}},
};

TEST_F(X11Backend, ABarrierHitIsReadAsItsPlaceAndItsWay) {
  // The server assigns the opcode at run time; stopping at a negative one keeps the cast below
  // from wrapping it into a plausible byte.
  ASSERT_GE(backend.XiOpcode, 0) << "the test server lacks XInput 2";
  for (const HitCase& c : kHits) {
    xXIBarrierEvent wire{};
    wire.type = GenericEvent;
    wire.extension = static_cast<std::uint8_t>(backend.XiOpcode);
    wire.evtype = XCB_INPUT_BARRIER_HIT;
    // Generic events count their length in 4-byte units beyond the first 32 bytes.
    wire.length = (sizeof wire - 32) / 4;
    wire.root_x = c.RootX;
    wire.root_y = c.RootY;
    wire.dx = c.Dx;
    wire.dy = c.Dy;
    // This event holds only the header values. The place and motion are in the wire event alone,
    // so KeepBarrierHit has to run before ReadBarrierHit.
    XEvent event{};
    event.xgeneric.type = GenericEvent;
    event.xgeneric.extension = backend.XiOpcode;
    event.xgeneric.evtype = XCB_INPUT_BARRIER_HIT;
    KeepBarrierHit(event, reinterpret_cast<const xEvent&>(wire));
    TBarrierHit hit;
    ASSERT_TRUE(ReadBarrierHit(event, hit)) << c.name;
    EXPECT_EQ(hit.At, c.want.At) << c.name;
    EXPECT_EQ(hit.Way, c.want.Way) << c.name;
  }
  XEvent other{};
  other.type = ConfigureNotify;
  TBarrierHit hit;
  EXPECT_FALSE(ReadBarrierHit(other, hit));
}

// A barrier request the server refuses is caught at that request; an error
// nothing expected is told once; neither ends the program.
TEST_F(X11Backend, RefusalsAreCaughtOrToldOnceAndNeverEndTheProgram) {
  ASSERT_NE(ExtensionPresent(display, xfixesExtension), nullptr);
  testing::internal::CaptureStderr();
  xcb_xfixes_delete_pointer_barrier_request_t request{};
  request.barrier = 0x1;  // no barrier of ours
  const unsigned sequence = SendCheckedRequest(display, xfixesExtension,
                                               XCB_XFIXES_DELETE_POINTER_BARRIER, &request,
                                               sizeof request);
  EXPECT_TRUE(RequestFailed(display, sequence));
  // The round trip brings in any outstanding error before the captured text is read.
  XSync(display, False);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a caught refusal is not told";

  testing::internal::CaptureStderr();
  // These requests have no reply, so their errors arrive later, and Xlib's default handler would
  // exit the process on the first.
  for (int i = 0; i < 3; ++i) XSelectInput(display, 0x1, StructureNotifyMask);  // no such window
  XSync(display, False);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(told.rfind("corvale: the X server refused a request (", 0), 0u) << told;
  // The first newline is also the last character, so exactly one line was written. Empty text
  // would pass here too, as both sides become npos; the prefix check above rules it out.
  EXPECT_EQ(told.find('\n'), told.size() - 1) << "told once: " << told;
  Window root, child;
  int rx, ry, wx, wy;
  unsigned buttons;
  EXPECT_TRUE(XQueryPointer(display, TheRoot(), &root, &child, &rx, &ry, &wx, &wy, &buttons))
      << "the connection still serves";
}

}  // namespace
}  // namespace corvale::x11
