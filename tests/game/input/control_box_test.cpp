// The control box's regions and keys over real input frames, and the
// sprite button's press, release and slide-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/clGameData.h"
#include "game/input/clButton.h"
#include "game/input/clControlBox.h"
#include "game/menus/menus_test_util.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"

namespace {

using Box = clControlBox;
using Btn = Box::enControlButton;
using platform::input::Key;
using platform::input::MouseButton;
using platform::input::TouchAction;

class ControlBox : public menus_test::MenuScene {
 protected:
  struct Answers {
    bool down, press, up;
    glm::vec2 pos;
  };
  // The position starts at (-1, -1), which is none of the tested points. A box that reports a
  // press without writing the position therefore fails the comparison.
  Answers Ask(const Box& box, Btn id) {
    Answers a{};
    a.pos = {-1, -1};
    a.down = box.mIsControlDown(id);
    a.press = box.mIsControlPress(id, a.pos);
    a.up = box.mIsControlUp(id);
    return a;
  }
};

TEST_F(ControlBox, StartsDisabledWithTheLowerRegionAndAnEmptyUpperOne) {
  Box box(&input);
  EXPECT_FALSE(box.pEnabled);
  EXPECT_EQ(box.pType, Box::enControlType::Mouse);  // a desktop
  EXPECT_FLOAT_EQ(box.pRegion.pDown.width, 768);
  // The lower region is 768 wide and 1024 / 1.2, about 853.3, high. That leaves the top sixth of
  // the screen outside it.
  EXPECT_NEAR(box.pRegion.pDown.height, 1024 / 1.2f, 1e-3f);
  // A region of no width contains no point, so RegionUp cannot answer to touch or mouse until a
  // test gives it a size.
  EXPECT_EQ(box.pRegion.pUp.width, 0);
  EXPECT_EQ(box.cCONTROL_KEYCODE[1], Key::Left);
  EXPECT_EQ(box.cCONTROL_KEYCODE[2], Key::Right);
}

TEST_F(ControlBox, TouchesGoDownArePressedAndGoUpInsideTheirRegionOnly) {
  Box box(&input);
  // The type has to be set by hand because a desktop starts as Mouse.
  box.pType = Box::enControlType::Touch;
  box.mEnabled(true);
  // Covers x from 500 to 700 and y from 900 to 1000. It lies wholly above the lower region, so no
  // point is in both.
  box.pRegion.pUp = {500, 900, 200, 100};
  // The edge cases show that borders do not count as inside: x = 0 is on the left edge and y =
  // 853.3 on the top edge, and both are expected to miss. (384, 900) is above the lower region and
  // left of the upper one.
  const struct {
    const char* what;
    glm::vec2 at;
    bool inDown, inUp;
  } cases[] = {
      {"lower middle", {384, 400}, true, false},
      {"upper sixth", {384, 900}, false, false},
      {"on the left edge", {0, 400}, false, false},
      {"on the region's top edge", {384, 1024 / 1.2f}, false, false},
      {"inside the upper region", {600, 950}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    input.InjectTouch(0, TouchAction::Press, c.at);
    // Injected input is seen by the box after a frame has run, so the order throughout is inject,
    // frame, ask.
    Frames(1);
    for (Btn id : {Btn::RegionDown, Btn::RegionUp}) {
      const bool inside = id == Btn::RegionDown ? c.inDown : c.inUp;
      const Answers a = Ask(box, id);
      EXPECT_EQ(a.down, inside);
      EXPECT_EQ(a.press, inside);
      EXPECT_FALSE(a.up);
      // Either region gives the finger's own position.
      if (inside) {
        EXPECT_EQ(a.pos, c.at);
      }
    }
    // Down holds for the first frame of a touch, while press stays true as long as the finger
    // rests in the region.
    Frames(1);  // held, not new
    EXPECT_FALSE(box.mIsControlDown(Btn::RegionDown));
    EXPECT_EQ(Ask(box, Btn::RegionDown).press, c.inDown);
    // The release is sent without a position, yet up is expected just for the region the finger
    // was in.
    input.InjectTouch(0, TouchAction::Release);
    Frames(1);
    EXPECT_EQ(box.mIsControlUp(Btn::RegionDown), c.inDown);
    EXPECT_EQ(box.mIsControlUp(Btn::RegionUp), c.inUp);
    EXPECT_FALSE(Ask(box, Btn::RegionDown).press);
    // Up also lasts a single frame; without this frame the loop would start its next touch with
    // the release still showing.
    Frames(1);
    EXPECT_FALSE(box.mIsControlUp(Btn::RegionDown));
  }
  EXPECT_FALSE(box.mIsControlDown(Btn::Null));
}

TEST_F(ControlBox, TheMouseAnswersOverItsRegionAndTheKeysByTheirArrow) {
  Box box(&input);
  box.mEnabled(true);
  // The second point has y = 1000, above the lower region's top at about 853.3, so the same click
  // must give no down, press or up there.
  const struct {
    const char* what;
    glm::vec2 at;
    bool inside;
  } cases[] = {{"inside", {100, 100}, true}, {"above", {100, 1000}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    input.InjectMouseButton(MouseButton::Left, true, c.at);
    Frames(1);
    Answers a = Ask(box, Btn::RegionDown);
    EXPECT_EQ(a.down, c.inside);
    EXPECT_EQ(a.press, c.inside);
    if (c.inside) {
      EXPECT_EQ(a.pos, c.at);
    }
    EXPECT_FALSE(a.up);
    input.InjectMouseButton(MouseButton::Left, false, c.at);
    Frames(1);
    a = Ask(box, Btn::RegionDown);
    EXPECT_FALSE(a.down);
    EXPECT_FALSE(a.press);
    EXPECT_EQ(a.up, c.inside);
    EXPECT_FALSE(box.mIsControlUp(Btn::RegionUp));  // an empty region holds no point
  }

  // In keyboard mode the answers come from the arrow keys and the regions play no part: Left
  // stands for RegionDown and Right for RegionUp.
  box.pType = Box::enControlType::Keyboard;
  input.InjectKey(Key::Left, true);
  Frames(1);
  EXPECT_TRUE(box.mIsControlDown(Btn::RegionDown));
  EXPECT_FALSE(box.mIsControlDown(Btn::RegionUp));
  glm::vec2 unused;
  EXPECT_TRUE(box.mIsControlPress(Btn::RegionDown, unused));
  input.InjectKey(Key::Left, false);
  // Both changes fall in the same frame, so the box has to report one control going up and the
  // other going down together.
  input.InjectKey(Key::Right, true);
  Frames(1);
  EXPECT_TRUE(box.mIsControlUp(Btn::RegionDown));
  EXPECT_TRUE(box.mIsControlDown(Btn::RegionUp));
  EXPECT_FALSE(box.mIsControlPress(Btn::Null, unused));
}

TEST_F(ControlBox, DisabledItAnswersNoToEverything) {
  Box box(&input);
  // mEnabled is not called, so the box keeps its initial disabled state although the touch lies
  // inside the lower region.
  box.pType = Box::enControlType::Touch;
  input.InjectTouch(0, TouchAction::Press, {100, 100});
  Frames(1);
  // Two moments are sampled because down and press could show in the press frame, but up just in
  // the release frame. Asking once would leave one of them untested.
  const Answers held = Ask(box, Btn::RegionDown);
  input.InjectTouch(0, TouchAction::Release);
  Frames(1);
  const Answers lifted = Ask(box, Btn::RegionDown);
  for (const Answers& a : {held, lifted}) {
    EXPECT_FALSE(a.down);
    EXPECT_FALSE(a.press);
    EXPECT_FALSE(a.up);
  }
}

class SpriteButton : public menus_test::MenuScene {
 protected:
  void SetUp() override {
    // The button ignores input outside a run, so without this the tests would record no events.
    clGameData::pGame.pRunning = true;
    platform::Object& cam = scene.CreateObject("MenuCamera");
    // The camera is moved back along z so that the button, left at the origin, is in front of it.
    // The middle of the screen then falls on the button's 2 by 2 box.
    cam.GetTransform().SetPosition({0, 0, -10});
    auto* camera = cam.AddComponent<platform::Camera>();
    camera->orthographic = true;
    platform::Object& o = scene.CreateObject("Button");
    o.AddComponent<platform::BoxCollider2D>()->size = {2, 2};
    button = o.AddComponent<clButton>();
    button->pCamera = camera;
    // The callbacks write into one list, so the tests check their order as well as their number. A
    // press logs "down" then "event 1", a release "up" then "event 2".
    button->mOnEventDown = [this] { events.push_back("down"); };
    button->mOnEventUp = [this] { events.push_back("up"); };
    button->mOnEvent = [this](clButton::enControlState s) { events.push_back("event " + std::to_string(int(s))); };
    Frames(1);
  }
  // A frame, then the owner's input step.
  void Step() {
    // The frame must come first: it takes in the injected event that mInput then reads. The other
    // way round, the button would act on the previous frame's input.
    Frames(1);
    button->mInput();
  }
  void Touch(TouchAction action, glm::vec2 at) {
    input.InjectTouch(0, action, at);
    Step();
  }

  clButton* button = nullptr;
  std::vector<std::string> events;
};

// The centre of the 768 by 1024 screen, where the button is; kOff has the same x but lies 388
// pixels higher, off the button.
constexpr glm::vec2 kOn{384, 512};
constexpr glm::vec2 kOff{384, 900};

TEST_F(SpriteButton, AFingerPressAndReleaseOverItReportsDownThenUp) {
  button->pControl.pType = clButton::enControlType::Touch;
  Touch(TouchAction::Press, kOn);
  EXPECT_EQ(button->pControl.pState, clButton::enControlState::Down);
  EXPECT_EQ(button->GetTransform().LocalScale(), clButton::cBUTTON_PRESS_STATE_SCALE);
  // A shift of 10 pixels stays on the button, so it must neither add an event nor cancel the
  // press.
  Touch(TouchAction::Move, kOn + glm::vec2(10, 0));
  Touch(TouchAction::Release, kOn);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "event 1", "up", "event 2"}));
  EXPECT_EQ(button->GetTransform().LocalScale(), clButton::cBUTTON_NORMAL_STATE_SCALE);
}

TEST_F(SpriteButton, SlidingOffResetsWithoutAReleaseAndLiftingOutsideGivesNone) {
  button->pControl.pType = clButton::enControlType::Touch;
  Touch(TouchAction::Press, kOn);
  Touch(TouchAction::Move, kOff);
  // Leaving the button drops the press silently: state and scale go back, but no "up" is logged,
  // so an action tied to release is not triggered.
  EXPECT_EQ(button->pControl.pState, clButton::enControlState::Null);
  EXPECT_EQ(button->GetTransform().LocalScale(), clButton::cBUTTON_NORMAL_STATE_SCALE);
  Touch(TouchAction::Move, kOn);  // back over it: not a new press
  Touch(TouchAction::Release, kOn);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "event 1"}));
}

TEST_F(SpriteButton, ASecondPressWhileDownGivesNoSecondDown) {
  // The state is set directly, without input. Of four calls two take effect: Down from the idle
  // state and Up from Down; the repeats change nothing.
  button->mSetInputControl(clButton::enControlState::Down);
  button->mSetInputControl(clButton::enControlState::Down);
  button->mSetInputControl(clButton::enControlState::Up);
  button->mSetInputControl(clButton::enControlState::Up);  // only from down
  EXPECT_EQ(events, (std::vector<std::string>{"down", "event 1", "up", "event 2"}));
}

TEST_F(SpriteButton, TheMouseReleasesInsideOnlyAndNothingHappensOutsideARun) {
  ASSERT_EQ(button->pControl.pType, clButton::enControlType::Mouse);
  input.InjectMouseButton(MouseButton::Left, true, kOn);
  Step();
  // Releasing off the button ends the press without an "up". The state must still return to Null,
  // or the following click would not be taken as a new press.
  input.InjectMouseButton(MouseButton::Left, false, kOff);
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "event 1"}));
  EXPECT_EQ(button->pControl.pState, clButton::enControlState::Null);
  input.InjectMouseButton(MouseButton::Left, true, kOn);
  Step();
  input.InjectMouseButton(MouseButton::Left, false, kOn);
  Step();
  EXPECT_EQ(events.back(), "event 2");

  events.clear();
  // Two conditions are tested in turn: first an enabled button outside a run, then a disabled
  // button inside one. Either alone must keep the list empty.
  clGameData::pGame.pRunning = false;
  input.InjectMouseButton(MouseButton::Left, true, kOn);
  Step();
  button->mEnabled(false);
  clGameData::pGame.pRunning = true;
  input.InjectMouseButton(MouseButton::Left, false, kOn);
  Step();
  // A complete new press while disabled, since the release before it would have logged nothing
  // anyway without an accepted press.
  input.InjectMouseButton(MouseButton::Left, true, kOn);
  Step();
  EXPECT_TRUE(events.empty());
}

}  // namespace
