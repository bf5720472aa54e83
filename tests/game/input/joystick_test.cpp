// The on-screen joystick: the game's template, the widget following a finger
// that went down on its base, and showing and hiding the picture.
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec2.hpp>

#include "game/input/FixedJoystick.h"
#include "game/input/clJoystickImage.h"
#include "game/input/clJoystickMaster.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {

using platform::input::TouchAction;

// Builds the stick from the game's template, feeds it fingers and reads the result in three
// places: the stick's value, the dot's offset and the quads of a GUI pass. A test injects a touch,
// runs one frame of this length and then reads. Drawn is a separate pass that runs no scene frame.
// On the 768 x 1024 screen the base has a radius of 110 pixels, so a value is the finger's
// distance from the centre divided by 110.
constexpr float kFrame = 1.0f / 60.0f;

class Joystick : public ::testing::Test {
 protected:
  Joystick() : inputSystem(input) {
    scene.GetServices().input = &input;
    scene.AddSystem(&inputSystem);
    platform::gui::SetCurrent(&gui);
  }
  // The current GUI context is global, and this body runs before the members are destroyed, so the
  // pointer is cleared while gui still exists.
  ~Joystick() override { platform::gui::SetCurrent(nullptr); }

  // The lookups sit here and not in the constructor because the ASSERT macros return from the
  // function, which a constructor does not allow.
  void SetUp() override {
    platform::Object* o = scene.Instantiate("Game/Joystick");
    ASSERT_NE(o, nullptr);
    master = o->GetComponent<clJoystickMaster>();
    stick = o->GetComponent<FixedJoystick>();
    ASSERT_NE(master, nullptr);
    ASSERT_NE(stick, nullptr);
    base = stick->background.Get();
    dot = stick->handle.Get();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(dot, nullptr);
    // Gives the components their first frame before a test injects a touch.
    scene.Frame(kFrame);
  }

  // The quads the joystick draws in one GUI pass, back to front.
  std::vector<platform::gui::Command> Drawn() {
    gui.BeginFrame({static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())});
    scene.RunGUI();
    return gui.TakeDrawList();
  }
  void Frame() { scene.Frame(kFrame); }

  platform::log::Capture log;
  // The scene keeps pointers to input and inputSystem. Members are destroyed in reverse order, so
  // these two must stay declared before it.
  platform::input::Input input;
  platform::input::InputSystem inputSystem;
  platform::Scene scene;
  platform::gui::Context gui;
  clJoystickMaster* master = nullptr;
  FixedJoystick* stick = nullptr;
  clJoystickImage* base = nullptr;
  clJoystickImage* dot = nullptr;
};

TEST_F(Joystick, TheTemplateWiresTheMasterToTheWidgetsPictures) {
  EXPECT_EQ(clJoystickMaster::instance.Get(), master);
  EXPECT_EQ(master->renderBase.Get(), base);
  EXPECT_EQ(master->renderDot.Get(), dot);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Joystick, ItDrawsTheBaseUnderTheDotAtTheBottomOfTheScreen) {
  const std::vector<platform::gui::Command> quads = Drawn();
  ASSERT_EQ(quads.size(), 2u);
  // Back to front: the base first, centred at 16 % of the height from the bottom.
  const glm::vec2 centre = base->ScreenCenter();
  EXPECT_FLOAT_EQ(centre.x, 384);
  EXPECT_FLOAT_EQ(centre.y, 0.16f * 1024);
  // GUI rectangles run down from the top while ScreenCenter runs up from the bottom, hence the
  // flip: 1024 - 163.84 - 110 = 750.16 for the top edge.
  const platform::gui::Rect expectBase{384 - 110, 1024 - centre.y - 110, 220, 220};
  EXPECT_EQ(quads[0].rect, expectBase);
  EXPECT_EQ(quads[0].color, base->pColor);
  EXPECT_EQ(quads[0].texture, clJoystickImage::DiscTexture().get());
  EXPECT_FLOAT_EQ(quads[1].rect.width, 96);
  EXPECT_EQ(quads[1].color, dot->pColor);
  // The GUI state is left as it was found.
  EXPECT_EQ(gui.Depth(), 0);
  EXPECT_EQ(gui.Color(), glm::vec4(1, 1, 1, 1));
}

TEST_F(Joystick, ItKeepsItsShareOfALargerScreen) {
  input.SetScreenSize(1536, 2048);
  // Twice the screen gives twice the 220 pixels. No frame runs after the resize, so the size is
  // worked out when it is asked for.
  EXPECT_EQ(base->ScreenSize(), glm::vec2(440, 440));
  EXPECT_EQ(base->ScreenCenter(), glm::vec2(768, 0.16f * 2048));
}

TEST_F(Joystick, TheDotFollowsAFingerThatWentDownOnTheBase) {
  const glm::vec2 centre = base->ScreenCenter();
  input.InjectTouch(0, TouchAction::Press, centre + glm::vec2(10, 0));
  Frame();
  ASSERT_TRUE(stick->IsHeld());
  // The value is measured from the base's centre and not from the down point, so the press alone
  // already leans the stick by 10 / 110.
  EXPECT_NEAR(stick->Horizontal(), 10.0f / 110, 1e-5f);

  const struct {
    glm::vec2 offset;  // from the centre, pixels
    glm::vec2 value;
  } path[] = {
      {{55, 0}, {0.5f, 0}},
      {{0, -110}, {0, -1}},
      {{0, 500}, {0, 1}},        // held to the rim
      {{300, 400}, {0.6f, 0.8f}},
  };
  for (const auto& p : path) {
    input.InjectTouch(0, TouchAction::Move, centre + p.offset);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), p.value.x, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), p.value.y, 1e-5f);
    // The dot moves by the value times the base's radius.
    EXPECT_NEAR(dot->pOffset.x, p.value.x * 110, 1e-3f);
    EXPECT_NEAR(dot->pOffset.y, p.value.y * 110, 1e-3f);
  }
  input.InjectTouch(0, TouchAction::Release);
  Frame();
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
  EXPECT_EQ(dot->pOffset, glm::vec2(0, 0));
}

TEST_F(Joystick, AFingerThatWentDownElsewhereIsNotTheSticks) {
  const glm::vec2 centre = base->ScreenCenter();
  input.InjectTouch(0, TouchAction::Press, {384, 900});
  Frame();
  // Sliding onto the base is not enough: the stick takes a finger by where it went down.
  input.InjectTouch(0, TouchAction::Move, centre);
  Frame();
  EXPECT_FALSE(stick->IsHeld());
  // A second finger on the base takes the stick.
  input.InjectTouch(1, TouchAction::Press, centre + glm::vec2(0, 22));
  Frame();
  EXPECT_TRUE(stick->IsHeld());
  // 22 / 110. The value must stay the same below when finger 0 lifts, so the stick has to follow
  // its own finger and not the first one.
  EXPECT_NEAR(stick->Vertical(), 0.2f, 1e-5f);
  input.InjectTouch(0, TouchAction::Release);
  Frame();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_NEAR(stick->Vertical(), 0.2f, 1e-5f);
}

TEST_F(Joystick, ADeadZoneReadsAsCentre) {
  stick->deadZone = 0.25f;
  const glm::vec2 centre = base->ScreenCenter();
  input.InjectTouch(0, TouchAction::Press, centre + glm::vec2(20, 0));
  Frame();
  EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
  input.InjectTouch(0, TouchAction::Move, centre + glm::vec2(33, 0));
  Frame();
  // 20 / 110 is about 0.18 and reads as zero; 33 / 110 = 0.3 passes unchanged. The value is not
  // stretched from the zone's edge, which would give about 0.07.
  EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-5f);
}

TEST_F(Joystick, HideAndShowSwitchBothPictures) {
  const glm::vec2 centre = base->ScreenCenter();
  input.InjectTouch(0, TouchAction::Press, centre + glm::vec2(55, 0));
  Frame();
  ASSERT_TRUE(stick->IsHeld());

  clJoystickMaster::Hide();
  EXPECT_FALSE(base->Enabled());
  EXPECT_FALSE(dot->Enabled());
  // The pictures go at once, before another frame has run; the held finger is let go in the frame
  // that follows.
  EXPECT_TRUE(Drawn().empty());
  Frame();
  // A hidden stick lets go and takes no finger.
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(dot->pOffset, glm::vec2(0, 0));

  clJoystickMaster::Show();
  EXPECT_TRUE(base->Enabled());
  EXPECT_TRUE(dot->Enabled());
  EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(Joystick, ShowAndHideWithoutAJoystickDoNothing) {
  // This leaves master, stick, base and dot dangling, so only the static calls are used
  // afterwards. They must find no instance and stay silent in the log.
  scene.DestroyImmediate(&master->GetObject());
  EXPECT_EQ(clJoystickMaster::instance.Get(), nullptr);
  clJoystickMaster::Hide();
  clJoystickMaster::Show();
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
