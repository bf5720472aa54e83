// Keyboard play: keys become the same touches a finger makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop_controls.h"
#include "platform/input/input.h"

namespace {

using platform::input::Input;
using platform::input::Key;
using platform::input::TouchPhase;

// Feeds key and mouse events into an input object and checks the single simulated finger that the
// controls make of them. Keys pass through two stages: injected events become visible with a new
// snapshot, the controls read that snapshot and queue touches, and the following snapshot shows
// those touches. The tests therefore build one snapshot after injecting and only then run frames.
// This helper finds a finger by id and returns a pointer into the current touch list, or null, so
// the tests look it up again after each frame.
const platform::input::Touch* FindTouch(const Input& in, int finger) {
  for (const auto& t : in.Touches())
    if (t.fingerId == finger) return &t;
  return nullptr;
}

// One frame as the session runs it: the controls read the last snapshot
// and queue touches, then the frame's snapshot is built.
void Frame(Input& in, app::DesktopControls& c) {
  c.Update();
  in.NewFrame(1.0f / 60.0f);
}

struct SteerCase {
  std::vector<Key> held;
  glm::vec2 offset;  // in pixels of a 1024 high screen
};

TEST(DesktopControls, HeldKeysHoldAFingerAtTheAnchorAndMoveItByTheirOffset) {
  const float f = app::DesktopControls::kForward, s = app::DesktopControls::kSideways;
  // Opposite keys cancel: Left and Right give -s + s = 0. The finger is still put down in that
  // case, because a steering key is held, and it simply stays at the anchor.
  const std::vector<SteerCase> cases = {
      {{Key::Up}, {0, f}},
      {{Key::W}, {0, f}},
      {{Key::Down}, {0, -f}},
      {{Key::S}, {0, -f}},
      {{Key::Left}, {-s, 0}},
      {{Key::A}, {-s, 0}},
      {{Key::Right}, {s, 0}},
      {{Key::D}, {s, 0}},
      {{Key::Up, Key::Left}, {-s, f}},
      {{Key::W, Key::D}, {s, f}},
      {{Key::Left, Key::Right}, {0, 0}},
      {{Key::Up, Key::S}, {0, 0}},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.offset));
    Input in;
    in.SetScreenSize(768, 1024);
    app::DesktopControls controls(in);
    for (Key k : c.held) in.InjectKey(k, true);
    // Without this snapshot the controls' first update would still see no key held.
    in.NewFrame(1.0f / 60.0f);

    Frame(in, controls);  // put down at the anchor
    const auto* t = FindTouch(in, app::DesktopControls::kFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, controls.Anchor());
    // Half the width and 0.35 of the height: 768 / 2 = 384 and 1024 * 0.35 = 358.4.
    EXPECT_EQ(controls.Anchor(), glm::vec2(384, 358.4f));

    Frame(in, controls);  // moved by the keys
    t = FindTouch(in, app::DesktopControls::kFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, controls.Anchor() + c.offset);
    EXPECT_EQ(app::SteerOffset({}), glm::vec2(0, 0));

    for (Key k : c.held) in.InjectKey(k, false);
    // The release needs a snapshot too before the controls can react to it and lift the finger.
    in.NewFrame(1.0f / 60.0f);
    Frame(in, controls);  // no steering key: lifted
    t = FindTouch(in, app::DesktopControls::kFinger);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Ended);
    // Ended lasts for one snapshot; in the next one the finger is gone from the list.
    Frame(in, controls);
    EXPECT_EQ(FindTouch(in, app::DesktopControls::kFinger), nullptr);
  }
}

TEST(DesktopControls, OffsetsScaleWithTheScreenHeight) {
  Input in;
  in.SetScreenSize(384, 512);
  app::DesktopControls controls(in);
  in.InjectKey(Key::Up, true);
  in.InjectKey(Key::Right, true);
  in.NewFrame(1.0f / 60.0f);
  Frame(in, controls);
  // Two frames are needed: the first puts the finger down at the anchor, the second moves it by
  // the offset.
  Frame(in, controls);
  const auto* t = FindTouch(in, app::DesktopControls::kFinger);
  ASSERT_NE(t, nullptr);
  // The anchor follows the screen: 384 / 2 = 192 and 512 * 0.35 = 179.2. The offsets are given for
  // a height of 1024, so 512 / 1024 halves them.
  EXPECT_EQ(t->position, glm::vec2(192, 179.2f) + 0.5f * glm::vec2(app::DesktopControls::kSideways,
                                                                   app::DesktopControls::kForward));
}

TEST(DesktopControls, SpaceTapsUnderThePointerForOneFrameUnlessSteering) {
  struct Case {
    bool steering;
    std::vector<TouchPhase> phases;  // of the key finger, frame by frame; Canceled: none
  };
  // Alone, Space gives a touch that begins, ends in the next frame and is then gone. While
  // steering, the same finger belongs to the steering: it begins at the anchor, moves once to the
  // offset and then rests there, with Space ignored.
  const std::vector<Case> cases = {
      {false, {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Canceled}},
      {true, {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary}},
  };
  const glm::vec2 pointer(100, 700);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steering ? "steering" : "not steering");
    Input in;
    app::DesktopControls controls(in);
    in.InjectMouseMove(pointer);
    if (c.steering) in.InjectKey(Key::Left, true);
    in.InjectKey(Key::Space, true);
    in.NewFrame(1.0f / 60.0f);
    for (size_t i = 0; i < c.phases.size(); ++i) {
      Frame(in, controls);
      const auto* t = FindTouch(in, app::DesktopControls::kFinger);
      // Canceled is only a marker in the table for a frame without the finger, so there is no
      // touch to compare.
      if (c.phases[i] == TouchPhase::Canceled) {
        EXPECT_EQ(t, nullptr) << "frame " << i;
        continue;
      }
      ASSERT_NE(t, nullptr) << "frame " << i;
      EXPECT_EQ(t->phase, c.phases[i]) << "frame " << i;
      if (c.steering) {
        EXPECT_NE(t->position, pointer);
      } else {
        EXPECT_EQ(t->position, pointer);
      }
    }
    // Holding Space does not tap again.
    EXPECT_FALSE(controls.Tapping());
  }
}

TEST(DesktopControls, EscapeGoesBackAndF11TogglesFullscreenOncePerPress) {
  Input in;
  app::DesktopControls controls(in);
  int back = 0, fullscreen = 0;
  controls.onBack = [&] { ++back; };
  controls.onToggleFullscreen = [&] { ++fullscreen; };
  in.InjectKey(Key::Escape, true);
  in.InjectKey(Key::F11, true);
  in.NewFrame(1.0f / 60.0f);
  Frame(in, controls);
  // The key state is unchanged in this second frame, so a callback fired by the held state instead
  // of the press would raise the counts to 2.
  Frame(in, controls);  // still held
  EXPECT_EQ(back, 1);
  EXPECT_EQ(fullscreen, 1);
  EXPECT_EQ(in.TouchCount(), 0);
}

}  // namespace
