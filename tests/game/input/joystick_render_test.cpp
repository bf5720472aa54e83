// The joystick as the player sees it over the game: not drawn while no
// finger steers, and while one does, its base where the finger went down
// and its dot under the finger; and the drag it shows a newcomer until the
// first real steer.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/vec2.hpp>

#include "game/input/clInputTranslator.h"
#include "game/input/clJoystickImage.h"
#include "game/input/clJoystickMaster.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/render_harness.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

// Reads the finger each frame, as the player does while playing.
class InputTestSteeringReader : public platform::Component {
 public:
  void Update() override {
    if (clInputTranslator* t = clInputTranslator::instance.Get()) t->ProcessInput();
  }
};
PLATFORM_COMPONENT(InputTestSteeringReader) {}

namespace {

using platform::input::TouchAction;
using render_test::ColorAt;
using render_test::Near;

const glm::vec4 kWorld{0.2f, 0.5f, 0.3f, 1};

glm::vec4 Over(const glm::vec4& top, const glm::vec4& below) {
  return glm::vec4(glm::vec3(top) * top.a + glm::vec3(below) * (1 - top.a), 1);
}

// The picture's pixel of a touch point (touches run up from the bottom).
glm::ivec2 Pixel(glm::vec2 touch) { return {static_cast<int>(touch.x), 1024 - static_cast<int>(touch.y) - 1}; }

TEST(JoystickRender, TheHudDrawsTheStickUnderTheSteeringFingerOnly) {
  render_test::GlHarness h;
  ASSERT_GL_READY(h);
  platform::input::Input input;
  platform::input::InputSystem inputSystem(input);
  h.scene->GetServices().input = &input;
  h.scene->AddSystem(&inputSystem);
  platform::Camera& world = h.AddCamera(kWorld, 0);
  world.cullingMask &= ~(1u << platform::LayerFromName("MenuCamera"));
  ASSERT_NE(h.scene->Instantiate("Game/InputTranslator"), nullptr);
  h.scene->CreateObject("Steering").AddComponent<InputTestSteeringReader>();
  ASSERT_NE(h.scene->Instantiate("Game/HUD"), nullptr);
  h.Frame(2);
  clJoystickMaster* master = clJoystickMaster::instance.Get();
  ASSERT_NE(master, nullptr) << "the HUD carries no joystick";
  const glm::vec4 base = master->renderBase->pColor;
  const glm::vec4 dot = master->renderDot->pColor;
  // Play starts: the player shows the joystick.
  clJoystickMaster::Show();

  const glm::vec2 home{384, 0.16f * 1024};
  const glm::vec2 down{200, 600};
  const glm::vec2 finger = down + glm::vec2(0, 66);
  const glm::vec2 rim = down + glm::vec2(-80, 0);  // on the base, clear of the dot
  platform::render::Image img = h.Frame(1);
  for (glm::vec2 p : {home, down, rim}) EXPECT_TRUE(Near(ColorAt(img, Pixel(p)), kWorld)) << "no finger, no stick";

  input.InjectTouch(0, TouchAction::Press, down);
  h.Frame(1);
  input.InjectTouch(0, TouchAction::Move, finger);
  img = h.Frame(2);
  EXPECT_TRUE(Near(ColorAt(img, Pixel(rim)), Over(base, kWorld), 0.03f));
  EXPECT_TRUE(Near(ColorAt(img, Pixel(finger)), Over(dot, Over(base, kWorld)), 0.03f));
  EXPECT_TRUE(Near(ColorAt(img, Pixel(home)), kWorld)) << "the stick left its rest place for the finger";

  input.InjectTouch(0, TouchAction::Release);
  img = h.Frame(2);
  for (glm::vec2 p : {home, down, rim, finger}) EXPECT_TRUE(Near(ColorAt(img, Pixel(p)), kWorld));
}

// The same HUD and steering without a picture: where the stick is and
// whether it is drawn, frame by frame.
class JoystickTeaching : public ::testing::Test {
 protected:
  JoystickTeaching() : inputSystem(input) {
    scene.GetServices().input = &input;
    scene.AddSystem(&inputSystem);
  }
  void SetUp() override {
    ASSERT_NE(scene.Instantiate("Game/InputTranslator"), nullptr);
    scene.CreateObject("Steering").AddComponent<InputTestSteeringReader>();
    ASSERT_NE(scene.Instantiate("Game/HUD"), nullptr);
    master = clJoystickMaster::instance.Get();
    ASSERT_NE(master, nullptr);
    base = master->renderBase.Get();
    dot = master->renderDot.Get();
    Frames(1);
    clJoystickMaster::Show();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0f / 60.0f);
  }
  bool Drawn() const { return base->IsActiveAndEnabled() && dot->IsActiveAndEnabled(); }
  // The dot's lean from the base's centre, in base radii.
  glm::vec2 Lean() const { return (dot->ScreenCenter() - base->ScreenCenter()) / (base->ScreenSize().x * 0.5f); }
  // A finger down at `from`, moved by `by` pixels, and lifted.
  void Drag(glm::vec2 from, glm::vec2 by) {
    input.InjectTouch(0, TouchAction::Press, from);
    Frames(1);
    input.InjectTouch(0, TouchAction::Move, from + by);
    Frames(2);
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(base->ScreenCenter(), from);
    input.InjectTouch(0, TouchAction::Release);
    Frames(1);
  }

  platform::input::Input input;
  platform::input::InputSystem inputSystem;
  platform::Scene scene;
  clJoystickMaster* master = nullptr;
  clJoystickImage* base = nullptr;
  clJoystickImage* dot = nullptr;
};

TEST_F(JoystickTeaching, TheStickShowsADragAtItsRestPlaceUntilTheFirstRealSteer) {
  const glm::vec2 home = base->ScreenCenter();
  EXPECT_FALSE(Drawn());
  clJoystickMaster::TeachDrag();
  // One hint period: the dot leans up and comes back, the base stays home.
  float most = 0;
  for (int i = 0; i < 84; ++i) {
    Frames(1);
    ASSERT_TRUE(Drawn());
    ASSERT_EQ(base->ScreenCenter(), home);
    EXPECT_NEAR(Lean().x, 0, 1e-4f);
    most = std::max(most, Lean().y);
  }
  EXPECT_NEAR(most, clJoystickMaster::cHINT_LEAN, 0.01f);
  EXPECT_LT(Lean().y, 0.05f);

  // A tap and a short nudge do not count as the drag learnt.
  Drag({500, 500}, {0, 0});
  Drag({500, 500}, {30, 0});
  EXPECT_TRUE(master->IsTeaching());
  Frames(1);
  EXPECT_TRUE(Drawn());
  EXPECT_EQ(base->ScreenCenter(), home);

  Drag({500, 500}, {0, 70});
  EXPECT_FALSE(master->IsTeaching());
  Frames(30);
  EXPECT_FALSE(Drawn());
}

TEST_F(JoystickTeaching, AHiddenStickFollowsNoFingerAndShowsNoHint) {
  clJoystickMaster::TeachDrag();
  clJoystickMaster::Hide();  // the player cuts a tree
  input.InjectTouch(0, TouchAction::Press, {300, 300});
  Frames(2);
  EXPECT_FALSE(Drawn());
  EXPECT_FALSE(master->stick->IsCarried());
  // Shown again while the finger is still down: the stick takes it where it went down.
  clJoystickMaster::Show();
  input.InjectTouch(0, TouchAction::Move, {300, 380});
  Frames(1);
  EXPECT_TRUE(Drawn());
  EXPECT_EQ(base->ScreenCenter(), glm::vec2(300, 300));
  EXPECT_NEAR(master->stick->Vertical(), 80.0f / (base->ScreenSize().x * 0.5f), 1e-4f);
}

}  // namespace
