// Down / held / up edges of keys and mouse buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input_test_util.h"
#include "platform/input/input.h"
#include "platform/input/keys.h"

namespace {

using platform::input::Input;
using platform::input::Key;
using platform::input::MouseButton;
using platform::input_test::kFrame;

// Per frame: "d" down edge (and held), "h" held, "u" up edge, "." nothing.
std::string KeyState(const Input& in, Key k) {
  // "?" marks a contradiction: a down edge on a key that is not held or that also has an up edge,
  // or an up edge on a key still held. No expected string contains it, so such a frame fails the
  // comparison.
  if (in.GetKeyDown(k)) return in.GetKey(k) && !in.GetKeyUp(k) ? "d" : "?";
  if (in.GetKeyUp(k)) return in.GetKey(k) ? "?" : "u";
  return in.GetKey(k) ? "h" : ".";
}

struct KeyCase {
  const char* name;
  std::vector<std::vector<bool>> frames;  // down/up events queued before each frame
  // One KeyState letter for each entry of frames.
  std::string states;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class InputKeyEdges : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InputKeyEdges, EachFrameShowsTheRightEdge) {
  const KeyCase& c = GetParam();
  Input in;
  std::string seen;
  for (const auto& events : c.frames) {
    // Injected events wait in a queue until NewFrame turns them into this frame's state, so they
    // must come first.
    for (bool down : events) in.InjectKey(Key::Space, down);
    in.NewFrame(kFrame);
    seen += KeyState(in, Key::Space);
    // A is never injected; an event for Space must not touch it.
    EXPECT_FALSE(in.GetKey(Key::A));
  }
  EXPECT_EQ(seen, c.states);
}

// A key shows at most one edge per frame, and surplus edges wait for later frames. The double tap
// queues four edges before frame 1, and they come out as d, u, d, u over frames 1 to 4. A down on
// a key already held adds no edge, so {true, true} reads as "h".
INSTANTIATE_TEST_SUITE_P(InputSequences, InputKeyEdges,
    ::testing::Values(KeyCase{"PressHoldRelease", {{true}, {}, {}, {false}, {}}, "dhhu."},
                      KeyCase{"TapBetweenTwoFrames", {{true, false}, {}, {}}, "du."},
                      KeyCase{"DoubleTapBetweenTwoFrames", {{true, false, true, false}, {}, {}, {}, {}}, "dudu."},
                      KeyCase{"RepeatedDownIsOneEdge", {{true}, {true}, {true, true}, {false}}, "dhhu"},
                      KeyCase{"UpWithoutDownIsNothing", {{false}, {}}, ".."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputKeys, AnyKeyDownOnlyInTheFrameOfAnEdge) {
  Input in;
  in.NewFrame(kFrame);
  EXPECT_FALSE(in.AnyKeyDown());
  EXPECT_FALSE(in.AnyKey());
  in.InjectKey(Key::Escape, true);
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.AnyKeyDown());
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  in.NewFrame(kFrame);
  EXPECT_FALSE(in.AnyKeyDown());
  EXPECT_TRUE(in.AnyKey());
  // Mouse buttons count as keys here, and a new press is reported even while Escape is still held.
  in.InjectMouseButton(MouseButton::Middle, true, {1, 1});
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.AnyKeyDown());
  in.InjectKey(Key::Escape, false);
  in.InjectMouseButton(MouseButton::Middle, false, {1, 1});
  in.NewFrame(kFrame);
  // Both lifts fall in this frame, but up edges do not count as a key going down.
  EXPECT_FALSE(in.AnyKeyDown());
  EXPECT_FALSE(in.AnyKey());
}

TEST(InputKeys, MouseButtonsHaveTheSameEdges) {
  Input in;
  // Both events arrive before the first frame, so the press shows in that frame and the lift is
  // held back to the next, as for keys.
  in.InjectMouseButton(MouseButton::Right, true, {5, 5});
  in.InjectMouseButton(MouseButton::Right, false, {5, 5});
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Right));
  EXPECT_TRUE(in.GetMouseButton(MouseButton::Right));
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Right));
  EXPECT_FALSE(in.GetMouseButton(MouseButton::Right));
  // A value outside the enum must read as not held.
  EXPECT_FALSE(in.GetMouseButton(static_cast<MouseButton>(99)));
}

TEST(InputKeys, NamesReadBackAnyCase) {
  for (Key k : {Key::A, Key::Space, Key::Left, Key::Right, Key::Num0, Key::F12, Key::Back, Key::Escape}) {
    const auto name = platform::input::KeyName(k);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(platform::input::KeyFromName(name), k) << name;
  }
  EXPECT_EQ(platform::input::KeyFromName("space"), Key::Space);
  EXPECT_EQ(platform::input::KeyFromName("t"), Key::T);
  // "Spacebar" begins with a valid name, so matching a prefix is not enough. Unknown and empty
  // names give no value instead of some default key.
  EXPECT_FALSE(platform::input::KeyFromName("Spacebar").has_value());
  EXPECT_FALSE(platform::input::KeyFromName("").has_value());
}

}  // namespace
