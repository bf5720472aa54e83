// The reusable menu pieces: spring, position component, touch component,
// scaler, colour fader, blink, shaker, fuse and offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/core/clGameDefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/menus/clMenuBlink.h"
#include "game/menus/clMenuColorFader.h"
#include "game/menus/clMenuFuse.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clMenuOffsetComponent.h"
#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clMenuScaler.h"
#include "game/menus/clMenuShaker.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clSpring2D.h"
#include "menus_test_util.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"

namespace {

using platform::input::TouchAction;

// Records the button notifications it receives: "NAME" or "NAME(str,str2)".
class MenusButtonObserver : public platform::Component {
 public:
  std::vector<std::string> got;
  // Turns a notification into one string, so that a test can compare names, data and order in a
  // single vector comparison. A missing key shows as "?", while an empty string shows as nothing,
  // as in "NTF_TEST_UP(front,)".
  void Note(const clNotification& n) {
    std::string s = n.pName;
    // A notification without data is recorded as its bare name, which keeps it distinct from one
    // whose strings are empty.
    if (n.pData) {
      const std::string* a = n.mGet<std::string>(clMenuTouchComponent::HASHTABLE_STR);
      const std::string* b = n.mGet<std::string>(clMenuTouchComponent::HASHTABLE_STR2);
      s += "(" + (a ? *a : "?") + "," + (b ? *b : "?") + ")";
    }
    got.push_back(s);
  }
  void NTF_TEST_DOWN(const clNotification& n) { Note(n); }
  void NTF_TEST_UP(const clNotification& n) { Note(n); }
};

// Handlers are bound by name, and these names must match the ones passed to AddObserver and set on
// the button.
PLATFORM_COMPONENT(MenusButtonObserver) {
  b.Handler("NTF_TEST_DOWN", &MenusButtonObserver::NTF_TEST_DOWN);
  b.Handler("NTF_TEST_UP", &MenusButtonObserver::NTF_TEST_UP);
}

// A scene with a menu manager and its orthographic menu camera, looking at
// the origin: screen pixel (384, 512) is world (0, 0), 100 pixels a unit.
class MenusComponents : public menus_test::MenuScene {
 protected:
  void SetUp() override { MakeManager(); }

  // Builds the manager and its camera and stores both in the fixture. Calling it again replaces
  // the two pointers, which a test relies on after destroying the first manager.
  void MakeManager(bool withCamera = true) {
    auto& m = scene.CreateObject("MenuManager");
    manager = m.AddComponent<clMenuManager>();
    auto& c = scene.CreateObject("MenuCamera", &m.GetTransform());
    // The camera stands at z -50 and the menus lie near z 0, so a smaller z is nearer to the
    // camera.
    c.GetTransform().SetLocalPosition({0, 0, -50});
    camera = c.AddComponent<platform::Camera>();
    camera->orthographic = true;
    // This is half the view's height in units. The screen's half height of 512 pixels over 5.12
    // units gives the 100 pixels a unit used by Screen.
    camera->orthographicSize = 5.12f;
    if (withCamera) manager->pMenuCameraObject = camera;
  }

  // Converts a world point to the pixel a touch needs: Screen(0.5, 0.2) gives (434, 532).
  static glm::vec2 Screen(float worldX, float worldY) { return {384 + worldX * 100, 512 + worldY * 100}; }

  clMenuManager* manager = nullptr;
  platform::Camera* camera = nullptr;
};

// ---- spring

TEST_F(MenusComponents, ASpringLetGoOneUnitAwayComesToRestExactlyOnItsTarget) {
  auto* spring = scene.CreateObject("Spring").AddComponent<clSpring2D>();
  EXPECT_TRUE(spring->IsIdle());
  // P0 is the target and P1 the moving end, so the spring starts one unit to the right of where it
  // must settle.
  spring->SetP0({2, 3});
  spring->SetP1({3, 3});
  int frames = 0;
  bool wasNear = false;
  // The frame limit makes a spring that never settles fail the checks below instead of hanging the
  // test.
  while (!spring->IsIdle() && frames < 1000) {
    // Process takes its time step from the scene's clock, so the clock must be advanced before the
    // call.
    scene.AdvanceTime(menus_test::kFrame);
    spring->Process();
    wasNear = wasNear || spring->IsInsideNearRadius();
    ++frames;
  }
  EXPECT_TRUE(spring->IsIdle());
  EXPECT_LT(frames, 200);
  EXPECT_TRUE(wasNear);
  // An exact comparison: the spring has to finish on the target itself with no energy left, not
  // merely close to it.
  EXPECT_EQ(spring->p1, glm::vec2(2, 3));
  EXPECT_EQ(spring->energy, glm::vec2(0, 0));
}

TEST_F(MenusComponents, ALongFrameMovesASpringNoFurtherThanATenthOfASecond) {
  auto* spring = scene.CreateObject("Spring").AddComponent<clSpring2D>();
  // Takes a single step from the same start for a given frame time. The results can be compared
  // because setting both ends also leaves nothing from the previous step that would alter the next
  // one.
  auto stepOnce = [&](float dt) {
    spring->SetP0({0, 0});
    spring->SetP1({1, 0});
    scene.AdvanceTime(dt);
    spring->Process();
    return spring->p1;
  };
  const glm::vec2 tenth = stepOnce(0.1f);
  EXPECT_NE(tenth, glm::vec2(1, 0));
  // Half a second is cut to a tenth, so both steps end at exactly the same point.
  EXPECT_EQ(stepOnce(0.5f), tenth);
  // A step below the limit must still depend on the frame time; without this check a spring with a
  // fixed step would pass too.
  EXPECT_NE(stepOnce(0.05f), tenth);
}

// ---- position component

platform::Object& MakePanel(platform::Scene& scene, bool hiding, glm::vec3 showing, glm::vec3 hidden,
                            bool withSpring = true) {
  auto& o = scene.CreateObject("Panel");
  // The position component works through a spring on the same object. Leaving it out is how a test
  // provokes the missing spring error.
  if (withSpring) o.AddComponent<clSpring2D>();
  // Fields as a template would set them before the component wakes.
  auto* p = o.AddComponent<clMenuPositionComponent>();
  p->isHidding = hiding;
  p->showingPosition = showing;
  p->hiddenPosition = hidden;
  return o;
}

// Builds its panels from a template, so the positions are already in place when the component
// starts and the starting placement can be tested.
class MenusPosition : public MenusComponents {
 protected:
  // Writes a one-object template with the given fields and instantiates it. Returns null if that
  // fails.
  clMenuPositionComponent* Make(bool hiding, glm::vec3 showing, glm::vec3 hidden) {
    res.Write("Menus/TestPanel", R"({"name": "Panel", "components": [{"type": "clSpring2D"},
      {"type": "clMenuPositionComponent", "isHidding": )" +
                                      std::string(hiding ? "true" : "false") + R"(, "showingPosition": [)" +
                                      Vec(showing) + R"(], "hiddenPosition": [)" + Vec(hidden) + "]}]}");
    // Each call rewrites the same path. Without clearing the cache, a second call in one test
    // could get the first call's panel.
    platform::templates::ClearCache();
    platform::Object* o = scene.Instantiate("Menus/TestPanel");
    return o ? o->GetComponent<clMenuPositionComponent>() : nullptr;
  }
  // Gives the three numbers separated by commas, without brackets, since the JSON text around them
  // supplies those.
  static std::string Vec(glm::vec3 v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
  }
  menus_test::TempResources res;
};

TEST_F(MenusPosition, StartsWhereItsTemplateSaysAndKeepsTheShowingDepthEverywhere) {
  auto* shown = Make(false, {1, 2, -3}, {9, 8, 7});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetTransform().LocalPosition(), glm::vec3(1, 2, -3));
  auto* hidden = Make(true, {1, 2, -3}, {9, 8, 7});
  // x and y come from the hidden position but z from the showing one: -3, not 7.
  EXPECT_EQ(hidden->GetTransform().LocalPosition(), glm::vec3(9, 8, -3));
  hidden->SpringToShowingPosition(0);
  // Stops early once idle; a panel still moving after 300 frames fails the next check.
  for (int i = 0; i < 300 && !hidden->IsIdle(); ++i) Frames(1);
  EXPECT_TRUE(hidden->IsIdle());
  EXPECT_TRUE(hidden->IsNearEnough());
  EXPECT_EQ(hidden->GetTransform().LocalPosition(), glm::vec3(1, 2, -3));
}

TEST_F(MenusPosition, ADelayedSpringHoldsStillForItsDelayThenMoves) {
  auto* p = Make(false, {0, 0, 0}, {5, 0, 0});
  ASSERT_NE(p, nullptr);
  Frames(2);
  p->SpringToHiddenPosition(0.3f);
  // Five steps of 0.05 reach 0.25 seconds, still short of the 0.3 second delay. The two further
  // steps below reach 0.35 and pass it.
  Seconds(0.25f, 0.05f);
  EXPECT_EQ(p->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
  // A spring waiting out its delay already counts as busy, so code that waits for idle does not go
  // on too early.
  EXPECT_FALSE(p->IsIdle());
  Seconds(0.1f, 0.05f);
  EXPECT_GT(p->GetTransform().LocalPosition().x, 0);
  for (int i = 0; i < 300 && !p->IsIdle(); ++i) Frames(1);
  EXPECT_EQ(p->GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
}

TEST_F(MenusPosition, WorldPositionsStretchXWithTheCameraAspect) {
  // x is multiplied by the camera's aspect over cASPECT_RATIO: 2 becomes 3 at one and a half times
  // the ratio and 1 at half of it.
  const struct {
    float aspect;
    float expectedShowX;
  } cases[] = {{clGameDefs::cASPECT_RATIO, 2}, {clGameDefs::cASPECT_RATIO * 1.5f, 3}, {clGameDefs::cASPECT_RATIO / 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aspect);
    camera->aspect = c.aspect;
    auto& o = MakePanel(scene, false, {2, 1, 0}, {-4, 1, 0});
    auto* p = o.GetComponent<clMenuPositionComponent>();
    p->useWorldPosition = true;
    // The flag was set after the component was made, so the working positions have to be computed
    // again.
    p->RecalculateOriginalPositions();
    EXPECT_NEAR(p->pWorkingShowingPosition.x, c.expectedShowX, 1e-4);
    // The hidden x of -4 is -2 times the showing x of 2. Both are stretched by the same factor, so
    // that relation holds at any aspect.
    EXPECT_NEAR(p->pWorkingHiddenPosition.x, -2 * c.expectedShowX, 1e-4);
    EXPECT_FLOAT_EQ(p->pWorkingShowingPosition.y, 1);
  }
}

TEST_F(MenusPosition, ChangingAPositionRecomputesWithoutMoving) {
  auto* p = Make(false, {1, 0, 0}, {4, 0, 0});
  p->ChangeShowingPosition({2, 5, 0});
  p->ChangeHiddenPosition({6, 7, 0});
  // The panel stays at its first showing position; new positions matter from the next move on.
  EXPECT_EQ(p->GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
  // The offsets hold the x of the new positions, 2 and 6, while the working positions below hold x
  // and y.
  EXPECT_FLOAT_EQ(p->pOriginalShowingOffset, 2);
  EXPECT_FLOAT_EQ(p->pOriginalHiddingOffset, 6);
  EXPECT_EQ(p->pWorkingShowingPosition, glm::vec2(2, 5));
  EXPECT_EQ(p->pWorkingHiddenPosition, glm::vec2(6, 7));
}

TEST_F(MenusPosition, MissingPartsAreReported) {
  MakePanel(scene, false, {0, 0, 0}, {1, 0, 0}, false);
  EXPECT_TRUE(log.Contains("ERROR: No spring component attached!"));
  // The manager stays alive and loses just its camera reference. The second panel does have a
  // spring, so the camera is the part it lacks.
  manager->pMenuCameraObject.Reset();
  MakePanel(scene, false, {0, 0, 0}, {1, 0, 0});
  EXPECT_TRUE(log.Contains("ERROR: No Menu Camera Found!"));
}

TEST_F(MenusPosition, APanelMadeBeforeTheMenuManagerWaitsForIt) {
  scene.Destroy(&manager->GetObject());
  // The destroyed manager needs a frame to go away; until then GetInstance could still find it.
  Frames(1);
  ASSERT_EQ(clMenuManager::GetInstance(), nullptr);
  auto* p = Make(true, {0, 0, 0}, {0, -9, 0});
  ASSERT_NE(p, nullptr);
  Frames(3);
  EXPECT_FALSE(p->hasAquiredCamera);
  // The panel should start hidden at y -9, but it stays at the origin until a camera is found.
  EXPECT_EQ(p->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
  MakeManager();
  Frames(1);
  EXPECT_TRUE(p->hasAquiredCamera);
  // MakeManager has replaced the fixture's camera pointer, so this compares with the new camera,
  // not the destroyed one.
  EXPECT_EQ(p->pCamera.Get(), camera);
  EXPECT_EQ(p->GetTransform().LocalPosition(), glm::vec3(0, -9, 0));
}

// ---- touch component

class MenusTouch : public MenusComponents {
 protected:
  // Sets up a button centred on the origin that reaches from -1 to 1 in x and from -0.5 to 0.5 in
  // y. Screen(0.5, 0.2) is therefore on it, while Screen(3, 0) and Screen(0, 2) miss it.
  void SetUp() override {
    MenusComponents::SetUp();
    auto& o = scene.CreateObject("Button");
    o.GetTransform().SetLocalScale({2, 2, 2});
    auto* box = o.AddComponent<platform::BoxCollider2D>();
    box->size = {1, 0.5f};  // 2 x 1 units at this scale
    button = o.AddComponent<clMenuTouchComponent>();
    button->touchDownNotification = "NTF_TEST_DOWN";
    button->touchUpNotification = "NTF_TEST_UP";
    button->touchNotificationHash = "7";
    button->touchNotificationHash2 = "x";
    observer = scene.CreateObject("Observer").AddComponent<MenusButtonObserver>();
    clNotificationCenter::AddObserver(observer, "NTF_TEST_DOWN");
    clNotificationCenter::AddObserver(observer, "NTF_TEST_UP");
    Frames(1);
  }
  // Injects one event for finger 0 and runs one frame, so each call is seen in a frame of its own.
  // A press and a release in a row thus take two frames.
  void Finger(TouchAction a, glm::vec2 at) {
    input.InjectTouch(0, a, at);
    Frames(1);
  }
  clMenuTouchComponent* button = nullptr;
  MenusButtonObserver* observer = nullptr;
};

TEST_F(MenusTouch, AFingerPressedAndReleasedOverTheButtonPostsDownOnceAndUpOnce) {
  Finger(TouchAction::Press, Screen(0.5f, 0.2f));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN(7,x)"}));
  EXPECT_TRUE(button->isRollOverStateOn);
  // A pressed button grows by a tenth: 2 becomes 2.2. The release must bring back the exact old
  // scale.
  EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(2.2f, 2.2f, 2.2f));
  Frames(3);  // held
  Finger(TouchAction::Release, Screen(0.5f, 0.2f));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN(7,x)", "NTF_TEST_UP(7,x)"}));
  // Further frames after the release show that the up is not posted again.
  Frames(2);
  EXPECT_EQ(observer->got.size(), 2u);
  EXPECT_FALSE(button->isRollOverStateOn);
  EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(MenusTouch, APressedButtonShowsItsPressedFaceUntilLetGoOrSlidOff) {
  auto& face = scene.CreateObject("Face", &button->GetTransform());
  auto* sprite = face.AddComponent<platform::SpriteRenderer>();
  // Both sprites are blank and are compared by pointer, so they must be two separate objects.
  const auto up = std::make_shared<platform::render::Sprite>();
  const auto down = std::make_shared<platform::render::Sprite>();
  sprite->sprite = up;
  button->face = platform::Handle<platform::SpriteRenderer>(sprite);
  button->pressedSprite = down;
  Finger(TouchAction::Press, Screen(0.5f, 0.2f));
  EXPECT_EQ(sprite->sprite, down);
  Frames(3);  // held: still down, and what it was is kept
  // If a held frame stored the current sprite again, the pressed one would be remembered and the
  // release could not bring back the first.
  EXPECT_EQ(sprite->sprite, down);
  Finger(TouchAction::Release, Screen(0.5f, 0.2f));
  Frames(1);
  EXPECT_EQ(sprite->sprite, up);
  Finger(TouchAction::Press, Screen(0, 0));
  // The finger stays down but leaves the button, whose edge is at x 1. The face must change back
  // in that same frame, without waiting for a release.
  Finger(TouchAction::Move, Screen(3, 0));
  EXPECT_EQ(sprite->sprite, up) << "slid off";
}

TEST_F(MenusTouch, SlidingOffBeforeTheReleasePostsOnlyTheDown) {
  Finger(TouchAction::Press, Screen(0, 0));
  Finger(TouchAction::Move, Screen(3, 0));
  EXPECT_FALSE(button->isRollOverStateOn);
  // The up is posted for a release over the button; this release is at x 3, so the list keeps just
  // the down.
  Finger(TouchAction::Release, Screen(3, 0));
  Frames(2);
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN(7,x)"}));
}

TEST_F(MenusTouch, ATouchElsewhereDoesNothingAndACancelledOneNeverPostsTheUp) {
  Finger(TouchAction::Press, Screen(0, 2));
  Finger(TouchAction::Release, Screen(0, 2));
  EXPECT_TRUE(observer->got.empty());
  Finger(TouchAction::Press, Screen(0, 0));
  // A cancel ends the touch while it is still over the button. The pressed state is undone, but it
  // does not count as a release, so no up is posted.
  input.InjectTouch(0, TouchAction::Cancel);
  Frames(3);
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN(7,x)"}));
  EXPECT_FALSE(button->isRollOverStateOn);
}

TEST_F(MenusTouch, WithoutDataStringsTheNotificationsCarryNoData) {
  // The second string is still set, yet no data is sent: an empty first string is enough to drop
  // both.
  button->touchNotificationHash.clear();
  Finger(TouchAction::Press, Screen(0, 0));
  Finger(TouchAction::Release, Screen(0, 0));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN", "NTF_TEST_UP"}));
}

TEST_F(MenusTouch, ADisabledOrLockedButtonPostsNothingAndKeepsItsScale) {
  const struct {
    const char* name;
    bool inputEnabled;
    bool swipeLock;
  } cases[] = {{"input disabled", false, false}, {"swipe lock", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    observer->got.clear();
    button->SetInputEnabled(c.inputEnabled);
    // The hook is shared by all menu code, so it is cleared at the end of the pass; left set, it
    // would lock buttons in later tests.
    clMenuHooks::pSwipeControlHasInputLock = [&] { return c.swipeLock; };
    Finger(TouchAction::Press, Screen(0, 0));
    Finger(TouchAction::Release, Screen(0, 0));
    Frames(1);
    EXPECT_TRUE(observer->got.empty());
    EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    // Switched back on so that in the second case the swipe lock is the one thing holding the
    // button back.
    button->SetInputEnabled(true);
    clMenuHooks::pSwipeControlHasInputLock = nullptr;
  }
}

TEST_F(MenusTouch, InputSwitchesFollowTheColliderAndCanBeRestored) {
  auto* box = button->GetObject().GetComponent<platform::BoxCollider2D>();
  button->SetInputEnabled(false);
  EXPECT_FALSE(box->Enabled());
  // Holds the state from before the last SetInputEnabled call, here true, and
  // RestorePreviousInputState puts that back.
  EXPECT_TRUE(button->previousInputEnableState);
  button->RestorePreviousInputState();
  EXPECT_TRUE(button->isInputEnabled);
  EXPECT_TRUE(box->Enabled());
  // A button made disabled starts with its collider off.
  menus_test::TempResources res;
  // The flag is set in the template because the point is the starting state: no call to
  // SetInputEnabled follows.
  res.Write("Menus/OffButton", R"({"name": "Off", "components": [{"type": "BoxCollider2D"},
    {"type": "clMenuTouchComponent", "isInputEnabled": false}]})");
  platform::Object* off = scene.Instantiate("Menus/OffButton");
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->GetComponent<platform::BoxCollider2D>()->Enabled());
}

TEST_F(MenusTouch, TheMouseOnItsOwnPostsTheUpOnTheFrameAfterItsRelease) {
  // With this off, an injected click does not become finger 0, so the button's own reading of the
  // mouse is what gets tested.
  input.SetMouseActsAsTouch(false);
  input.InjectMouseButton(platform::input::MouseButton::Left, true, Screen(0, 0));
  Frames(1);
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN(7,x)"}));
  // The button remembers that a mouse began the press, and it drops that mark once the up has been
  // posted.
  EXPECT_TRUE(button->requestWasByMouseClick);
  input.InjectMouseButton(platform::input::MouseButton::Left, false, Screen(0, 0));
  Frames(1);
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN(7,x)", "NTF_TEST_UP(7,x)"}));
  EXPECT_FALSE(button->requestWasByMouseClick);
}

// Where the mouse also plays finger 0, reading it as a mouse too would
// report one click twice.
TEST_F(MenusTouch, AMouseThatActsAsAFingerIsReadOnce) {
  // The test is meaningful only while the mouse is turned into a finger, so that starting state is
  // checked first.
  ASSERT_TRUE(input.MouseActsAsTouch());
  input.InjectMouseButton(platform::input::MouseButton::Left, true, Screen(0, 0));
  Frames(2);
  input.InjectMouseButton(platform::input::MouseButton::Left, false, Screen(0, 0));
  Frames(3);
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_DOWN(7,x)", "NTF_TEST_UP(7,x)"}));
}

TEST_F(MenusTouch, TheNearestOfOverlappingButtonsTakesTheTouch) {
  auto& o = scene.CreateObject("Front");
  o.GetTransform().SetLocalPosition({0, 0, -1});  // nearer the camera
  // Three units square without scaling, so it covers the whole of the 2 x 1 button behind it.
  o.AddComponent<platform::BoxCollider2D>()->size = {3, 3};
  auto* front = o.AddComponent<clMenuTouchComponent>();
  // No down notification is given to the front button. Had the rear one reacted as well, entries
  // ending in (7,x) would appear in the list.
  front->touchUpNotification = "NTF_TEST_UP";
  front->touchNotificationHash = "front";
  Frames(1);
  Finger(TouchAction::Press, Screen(0, 0));
  Finger(TouchAction::Release, Screen(0, 0));
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_UP(front,)"}));
}

TEST_F(MenusTouch, ADebugTouchUpPostsOnce) {
  // The flag acts as a one-time request: the button posts the up and clears the flag, so the
  // second frame adds nothing.
  button->debugTouchUp = true;
  Frames(2);
  EXPECT_EQ(observer->got, (std::vector<std::string>{"NTF_TEST_UP(7,x)"}));
  EXPECT_FALSE(button->debugTouchUp);
}

// ---- scaler

class MenusScaler : public MenusComponents {
 protected:
  // Makes a scaler that goes between 0 and 1 in half a second. The overshoot is a fraction added
  // to the full scale, so 0.2 gives a peak of 1.2.
  clMenuScaler* Make(clMenuScaler::STYLE style, float overshot = 0) {
    auto* s = scene.CreateObject("Scaled").AddComponent<clMenuScaler>();
    s->style = style;
    s->overshot = overshot;
    s->interpolationTime = 0.5f;
    s->scaledOutScale = {0, 0, 0};
    s->scaledInScale = {1, 1, 1};
    return s;
  }
  // Runs until idle; the x scale of every frame.
  std::vector<float> Run(clMenuScaler* s) {
    // The scale before the first frame is recorded too. Scaling out from 1 has its peak there, and
    // the list can never be empty.
    std::vector<float> xs{s->GetTransform().LocalScale().x};
    // At 0.01 seconds a frame the limit is 4 seconds, well beyond the scaler's half second.
    for (int i = 0; i < 400 && !s->IsIdle(); ++i) {
      scene.Frame(0.01f);
      xs.push_back(s->GetTransform().LocalScale().x);
    }
    return xs;
  }
};

TEST_F(MenusScaler, EachStyleEndsWhereItShould) {
  // There and back once ends where it began: in runs 0, 1, 0 and out runs 1, 0, 1. All cases are
  // given the overshoot, but it raises the peak for the overshoot style alone.
  const struct {
    const char* name;
    clMenuScaler::STYLE style;
    bool in;
    float peak;  // largest x seen
    float end;
  } cases[] = {
      {"default in", clMenuScaler::STYLE::STYLE_DEFAULT, true, 1, 1},
      {"default out", clMenuScaler::STYLE::STYLE_DEFAULT, false, 1, 0},
      {"there and back once, in", clMenuScaler::STYLE::STYLE_LOOP_ONCE, true, 1, 0},
      {"there and back once, out", clMenuScaler::STYLE::STYLE_LOOP_ONCE, false, 1, 1},
      {"overshoot in", clMenuScaler::STYLE::STYLE_OVERSHOT, true, 1.2f, 1},
      {"overshoot out", clMenuScaler::STYLE::STYLE_OVERSHOT, false, 1.2f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clMenuScaler* s = Make(c.style, 0.2f);
    if (c.in) {
      // Each case begins at the end opposite to its move, so that the whole distance is covered.
      s->SetScaledOut();
      s->ScaleIn(false);
    } else {
      s->SetScaledIn();
      s->ScaleOut(false);
    }
    // Checked before running: if the scaler were idle already, Run would return after the first
    // value.
    EXPECT_FALSE(s->IsIdle());
    const auto xs = Run(s);
    ASSERT_FALSE(xs.empty());
    EXPECT_TRUE(s->IsIdle());
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), c.peak, 1e-4);
    EXPECT_NEAR(xs.back(), c.end, 1e-4);
  }
}

TEST_F(MenusScaler, ALoopingScalerNeverReportsIdleAndSetScaledStopsIt) {
  clMenuScaler* s = Make(clMenuScaler::STYLE::STYLE_LOOP);
  s->ScaleIn(false);
  // Three seconds is six times the interpolation time, so a scaler that stopped after one round
  // would be idle by now.
  Seconds(3, 0.01f);
  EXPECT_FALSE(s->IsIdle());
  EXPECT_EQ(s->currentState, clMenuScaler::STATE::STATE_SCALE_IN);
  s->SetScaledOut();
  EXPECT_EQ(s->currentState, clMenuScaler::STATE::STATE_IDLE);
  EXPECT_EQ(s->GetTransform().LocalScale(), glm::vec3(0, 0, 0));
  // IsIdle looks at the style as well as the state, so it is asked after the looping style has
  // been taken away.
  s->style = clMenuScaler::STYLE::STYLE_DEFAULT;
  EXPECT_TRUE(s->IsIdle());
}

// ---- colour fader

TEST_F(MenusComponents, AThereAndBackOnceFaderFadesOutThenInThenStops) {
  auto& o = scene.CreateObject("Faded");
  auto* sprite = o.AddComponent<platform::SpriteRenderer>();
  // This colour differs from both fade colours, which shows that the fader writes its own red,
  // green and blue over it.
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  auto* f = o.AddComponent<clMenuColorFader>();
  f->style = clMenuColorFader::STYLE::STYLE_LOOP_ONCE;
  f->fadedInColor = {1, 0.5f, 0.25f, 1};
  f->fadedOutColor = {0, 0, 0, 0};
  // A quarter of a second in each direction makes half a second for the round, or 50 frames of
  // 0.01 seconds.
  f->UpdateInterpolationTime(0.25f);
  ASSERT_TRUE(f->targetIsSprite);  // the sprite beside it
  EXPECT_EQ(f->fadeSprite.Get(), sprite);

  f->FadeOut(false);
  float minAlpha = 1;
  int frames = 0;
  for (; frames < 400 && !f->IsIdle(); ++frames) {
    scene.Frame(0.01f);
    minAlpha = std::min(minAlpha, sprite->color.a);
    // Only alpha moves: red, green and blue are the faded-in colour's.
    EXPECT_EQ(glm::vec3(sprite->color), glm::vec3(1, 0.5f, 0.25f));
  }
  EXPECT_TRUE(f->IsIdle());
  EXPECT_NEAR(frames, 50, 2);
  EXPECT_NEAR(minAlpha, 0, 1e-5);
  EXPECT_NEAR(sprite->color.a, 1, 1e-5);
  // The fade out and the fade in are counted separately, so one round gives 2.
  EXPECT_EQ(f->loopCount, 2);
}

TEST_F(MenusComponents, AColourFaderFindsItsTargetOrSaysItHasNone) {
  menus_test::TempResources res;
  // Three children cover the three outcomes: a sprite, a text, and an object with neither. Initial
  // state 2 starts at the faded-in colour and 0 at the faded-out one.
  res.Write("Menus/Faders", R"({"name": "Root", "children": [
    {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": {}}, {"type": "clMenuColorFader", "initialState": 2,
      "fadedInColor": [0.5, 0.5, 0.5, 1]}]},
    {"name": "Text", "components": [{"type": "TextLabel", "text": "x"}, {"type": "clMenuColorFader", "initialState": 0, "lerpRgb": true,
      "fadedOutColor": [0, 1, 0, 0.25]}]},
    {"name": "Nothing", "components": [{"type": "clMenuColorFader"}]}]})");
  platform::Object* root = scene.Instantiate("Menus/Faders");
  ASSERT_NE(root, nullptr);
  // No frame has run yet, so the starting colours must be applied while the template is being
  // instantiated.
  EXPECT_EQ(root->FindChild("Sprite")->GetComponent<platform::SpriteRenderer>()->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(root->FindChild("Sprite")->GetComponent<clMenuColorFader>()->previousState,
            clMenuColorFader::STATE::STATE_FADE_OUT);
  EXPECT_EQ(root->FindChild("Text")->GetComponent<platform::TextLabel>()->color, glm::vec4(0, 1, 0, 0.25f));
  // The count shows that the sprite and text children found their targets; just the bare one
  // complains.
  EXPECT_EQ(log.Count("ERROR: No sprite or Textmesh found!"), 1u);
  // A fade-in with lerpRgb runs every channel.
  auto* text = root->FindChild("Text")->GetComponent<platform::TextLabel>();
  // Two seconds of frames let the fade finish. The template gives the text no faded-in colour, so
  // white is the fader's own default.
  for (int i = 0; i < 200; ++i) scene.Frame(0.01f);
  EXPECT_EQ(text->color, glm::vec4(1, 1, 1, 1));
}

// ---- blink

TEST_F(MenusComponents, ACountingBlinkStopsOnceItsCountIsReachedInItsEndState) {
  // The change to the start state is not counted. An odd number of toggles ends opposite to the
  // start and an even number ends the same, hence 5 for the mixed modes and 6 for the others.
  const struct {
    clMenuBlink::eBlinkMode mode;
    int toggles;
    bool endShown;
  } cases[] = {
      {clMenuBlink::eBlinkMode::COUNT_START_ACTIVE_END_INACTIVE, 5, false},
      {clMenuBlink::eBlinkMode::COUNT_START_ACTIVE_END_ACTIVE, 6, true},
      {clMenuBlink::eBlinkMode::COUNT_START_INACTIVE_END_ACTIVE, 5, true},
      {clMenuBlink::eBlinkMode::COUNT_START_INACTIVE_END_INACTIVE, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto& o = scene.CreateObject("Blinking");
    auto* sprite = o.AddComponent<platform::SpriteRenderer>();
    auto* blink = o.AddComponent<clMenuBlink>();
    blink->blinkMode = c.mode;
    blink->frequency = 0.1f;
    blink->autoStart = true;
    int toggles = 0;
    // One millisecond is far below the 0.1 second blink, so the start state can be read before any
    // toggle.
    scene.Frame(0.001f);  // first frame: start state, blinking
    bool last = sprite->Enabled();
    for (int i = 0; i < 100; ++i) {
      // A frame lasts as long as one blink step, so comparing once a frame does not miss a pair of
      // toggles. The 100 frames go far beyond the 6 needed.
      scene.Frame(0.1f);
      if (sprite->Enabled() != last) ++toggles;
      last = sprite->Enabled();
    }
    EXPECT_EQ(toggles, c.toggles);
    EXPECT_EQ(sprite->Enabled(), c.endShown);
    EXPECT_EQ(blink->currentState, clMenuBlink::eBlinkState::IDLE);
    scene.Destroy(&o);
  }
}

TEST_F(MenusComponents, AnEndlessBlinkKeepsGoingAndAMissingTargetIsReported) {
  auto& o = scene.CreateObject("Endless");
  auto* text = o.AddComponent<platform::TextLabel>();
  auto* blink = o.AddComponent<clMenuBlink>();
  blink->targetType = clMenuBlink::eTargetType::TEXT_MESH;
  blink->blinkMode = clMenuBlink::eBlinkMode::ENDLESS_START_INACTIVE;
  blink->frequency = 0.1f;
  blink->autoStart = true;
  scene.Frame(0.001f);
  EXPECT_FALSE(text->Enabled());
  // From hidden, an odd number of toggles ends shown: 51 frames of one blink step each leave the
  // text visible.
  for (int i = 0; i < 51; ++i) scene.Frame(0.1f);
  EXPECT_EQ(blink->currentState, clMenuBlink::eBlinkState::BLINKING);
  EXPECT_TRUE(text->Enabled());

  // This object has no renderer at all. The error names the object, and it comes once a frame has
  // run.
  scene.CreateObject("NoRenderer").AddComponent<clMenuBlink>();
  scene.Frame(0.01f);
  EXPECT_TRUE(log.Contains("ERROR: No sprite renderer set or available on gameobject: NoRenderer"));
}

// ---- shaker

TEST_F(MenusComponents, ACountedShakeStaysInRangeAndRestoresTheRestPose) {
  // A fixed seed makes the random offsets the same on each run, so the check that something moved
  // cannot fail by chance.
  platform::random().Seed(7);
  auto& o = scene.CreateObject("Shaken");
  // A rest position away from the origin shows that the offsets are added to it and that the end
  // returns there, not to zero.
  o.GetTransform().SetLocalPosition({1, 2, 3});
  auto* shaker = o.AddComponent<clMenuShaker>();
  shaker->shakeMode = clMenuShaker::eShakeMode::COUNT;
  shaker->shakeDuration = 0.5f;
  shaker->frequency = 0.05f;
  shaker->xRange = 0.2f;
  shaker->yRange = 0.1f;
  shaker->doRotation = true;
  shaker->rotRangeZ = 10;
  shaker->autoStart = true;
  bool moved = false;
  // Twenty frames of 0.02 seconds make 0.4, within the 0.5 second shake. The ten frames further
  // down bring it to 0.6, when the shake must be over.
  for (int i = 0; i < 20; ++i) {
    scene.Frame(0.02f);
    const glm::vec3 p = o.GetTransform().LocalPosition();
    EXPECT_LE(std::abs(p.x - 1), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(p.y - 2), 0.1f + 1e-5f);
    // No range is set for z, so the depth must not change; a shift there could alter which menu
    // piece is in front.
    EXPECT_NEAR(p.z, 3, 1e-5);
    moved = moved || p != glm::vec3(1, 2, 3);
  }
  EXPECT_TRUE(moved);
  for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
  EXPECT_EQ(shaker->currentState, clMenuShaker::eShakeState::IDLE);
  EXPECT_EQ(o.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 0, 1e-3);
}

// ---- fuse

TEST_F(MenusComponents, ALoopingFuseWithoutDelaysFiresEveryFuseDelay) {
  auto& o = scene.CreateObject("Fuse");
  auto* scaler = o.AddComponent<clMenuScaler>();
  auto* fuse = o.AddComponent<clMenuFuse>();
  fuse->fuseAction = {clMenuFuse::eACTION::SCALE_IN_TRIGGER};
  // The scale-in action is carried out on this scaler, so its state tells the test when the fuse
  // has fired.
  fuse->scalerComponent = scaler;
  // With the other delays and the random part at zero, the period is the fuse delay alone: 0.5
  // seconds, or 25 frames of 0.02.
  fuse->startDelay = 0;
  fuse->fuseDelay = 0.5f;
  fuse->loopDelay = 0;
  fuse->randomDelayRange = 0;
  fuse->loop = true;
  std::vector<int> firedAtFrame;
  // 125 frames make 2.5 seconds, room for five firings.
  for (int frame = 1; frame <= 125; ++frame) {
    scene.Frame(0.02f);
    if (scaler->currentState == clMenuScaler::STATE::STATE_SCALE_IN) {
      firedAtFrame.push_back(frame);
      scaler->SetScaledIn();  // idle again, to see the next firing
    }
  }
  ASSERT_EQ(firedAtFrame.size(), 5u);
  // Summed frame times may cross the half second a frame early or late, so one frame of difference
  // is allowed.
  for (size_t i = 1; i < firedAtFrame.size(); ++i) EXPECT_NEAR(firedAtFrame[i] - firedAtFrame[i - 1], 25, 1);
}

TEST_F(MenusComponents, AOneShotFuseFiresOnceAndAnEmptyOneIsReported) {
  auto& o = scene.CreateObject("Once");
  auto* scaler = o.AddComponent<clMenuScaler>();
  auto* fuse = o.AddComponent<clMenuFuse>();
  fuse->fuseAction = {clMenuFuse::eACTION::SCALE_IN_TRIGGER};
  fuse->scalerComponent = scaler;
  // The two delays add up to 0.2 seconds and the loop runs for a whole second, so a fuse that
  // repeated would be caught.
  fuse->startDelay = 0.1f;
  fuse->fuseDelay = 0.1f;
  int fired = 0;
  for (int i = 0; i < 50; ++i) {
    scene.Frame(0.02f);
    if (scaler->currentState == clMenuScaler::STATE::STATE_SCALE_IN) {
      ++fired;
      scaler->SetScaledIn();
    }
  }
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(fuse->currentState, clMenuFuse::eSTATE::STATE_DEAD);
  // A spent fuse also switches its component off, besides marking its state as dead.
  EXPECT_FALSE(fuse->Enabled());

  // This fuse is given no actions, and the first frame reports that together with the object's
  // name.
  scene.CreateObject("Empty").AddComponent<clMenuFuse>();
  scene.Frame(0.02f);
  EXPECT_TRUE(log.Contains("ERROR: Fuse action list length is zero on object: Empty"));
}

// ---- offset

TEST_F(MenusComponents, TheOffsetMovesItsObjectOnlyOnANotchedScreen) {
  for (bool notched : {false, true}) {
    SCOPED_TRACE(notched);
    // Captures the flag by value, so the hook does not refer to a loop variable that is gone after
    // the pass.
    clMenuHooks::pIsNotchedScreen = [notched] { return notched; };
    auto& o = scene.CreateObject("Offset");
    o.GetTransform().SetLocalPosition({1, 1, 0});
    // With no rotation, the object's own x and its parent's x would be the same and the test could
    // not tell which one the offset follows.
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    o.AddComponent<clMenuOffsetComponent>()->iPhoneX = {0.5f, 0, 0};
    scene.Frame(0.02f);
    const glm::vec3 p = o.GetTransform().LocalPosition();
    // Along its own x, which the rotation turns to world y.
    EXPECT_NEAR(p.x, 1, 1e-5);
    // The offset of 0.5 is added to the starting y of 1 and gives 1.5 on a notched screen;
    // otherwise y stays at 1.
    EXPECT_NEAR(p.y, notched ? 1.5f : 1, 1e-5);
  }
}

}  // namespace
