// The screen fader polled the way the boot loader and the application flow
// poll it, its overlays as drawn, and the fade shadow's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/menus/clFadeShadow.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clScreenFader.h"
#include "menus_test_util.h"
#include "platform/gui/gui.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_type.h"

namespace {

const glm::vec4 kBlack{0, 0, 0, 1};
const glm::vec4 kRed{1, 0, 0, 1};

class MenusScreenFader : public menus_test::MenuScene {
 protected:
  void SetUp() override { platform::gui::SetCurrent(&gui); }
  void TearDown() override { platform::gui::SetCurrent(nullptr); }

  clScreenFader* Fader() const { return clScreenFader::pInstance.Get(); }
  const clScreenFader::stFade* FadeAt(int depth) const {
    clScreenFader* f = Fader();
    return f ? f->mFindFade(depth) : nullptr;
  }
  // Polls mFade once per frame, as a caller does from its own update, until
  // it reports the fade over; returns how many calls said "running".
  int PollUntilDone(int depth, const glm::vec4& color, float from, float to, float duration, bool kill,
                    float dt = menus_test::kFrame) {
    int running = 0;
    while (clScreenFader::mFade(depth, color, from, to, duration, kill)) {
      ++running;
      if (running > 10000) break;
      scene.Frame(dt);
    }
    return running;
  }
  // The overlay quads queued by one frame's GUI pass.
  std::vector<platform::gui::Command> DrawnNextFrame() {
    gui.BeginFrame({768, 1024});
    scene.Frame(menus_test::kFrame);
    return gui.TakeDrawList();
  }

  platform::gui::Context gui;
};

TEST_F(MenusScreenFader, AFadeInPolledEveryFrameRunsForItsDurationThenGoesWithTheFader) {
  EXPECT_EQ(Fader(), nullptr);
  const int running = PollUntilDone(-10, kBlack, 1, 0, 1, true);
  // About one second of 60 frames (the first call only creates the fade).
  EXPECT_GE(running, 60);
  EXPECT_LE(running, 62);
  // The overlay went on the call that said false; the fader goes next frame.
  ASSERT_NE(Fader(), nullptr);
  EXPECT_TRUE(Fader()->pFadeList.empty());
  platform::Handle<platform::Object> object(&Fader()->GetObject());
  EXPECT_EQ(object->Name(), "ScreenFader");
  scene.Frame(menus_test::kFrame);
  EXPECT_FALSE(object);
  EXPECT_EQ(Fader(), nullptr);
  EXPECT_EQ(scene.Find("ScreenFader"), nullptr);
}

TEST_F(MenusScreenFader, AKeptFadeToBlackStaysBlackUntilTheSameDepthFadesBackIn) {
  PollUntilDone(-10, kBlack, 0, 1, 0.5f, false);
  const clScreenFader::stFade* f = FadeAt(-10);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pSate, clScreenFader::enFadeState::Done);
  EXPECT_FLOAT_EQ(f->pGUI.pAlpha.pCurrent, 1);
  // Still there (and still false) frames later.
  scene.Frame(menus_test::kFrame);
  scene.Frame(menus_test::kFrame);
  EXPECT_FALSE(clScreenFader::mFade(-10, kBlack, 0, 1, 0.5f, false));
  ASSERT_NE(FadeAt(-10), nullptr);
  const auto texture = FadeAt(-10)->pTexture;

  // A new begin and end restart the same overlay, from where it stands.
  EXPECT_TRUE(clScreenFader::mFade(-10, kRed, 1, 0, 1, true));
  f = FadeAt(-10);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Fader()->pFadeList.size(), 1u);
  EXPECT_EQ(f->pSate, clScreenFader::enFadeState::Fading);
  EXPECT_EQ(f->pTexture, texture);  // the colour argument is not applied
  EXPECT_FLOAT_EQ(f->pGUI.pAlpha.pCurrent, 1);
  scene.Frame(menus_test::kFrame);
  EXPECT_LT(FadeAt(-10)->pGUI.pAlpha.pCurrent, 1);
  const int running = PollUntilDone(-10, kRed, 1, 0, 1, true);
  EXPECT_GE(running, 58);
  EXPECT_EQ(FadeAt(-10), nullptr);
}

TEST_F(MenusScreenFader, FadesAtTwoDepthsRunSideBySideAndKillingOneLeavesTheOther) {
  EXPECT_TRUE(clScreenFader::mFade(-10, kBlack, 0, 1, 1, false));
  EXPECT_TRUE(clScreenFader::mFade(-20, kRed, 0, 1, 0.5f, false));
  for (int i = 0; i < 15; ++i) scene.Frame(menus_test::kFrame);
  ASSERT_NE(FadeAt(-10), nullptr);
  ASSERT_NE(FadeAt(-20), nullptr);
  EXPECT_NEAR(FadeAt(-10)->pGUI.pAlpha.pCurrent, 15.0f / 60, 1e-4);
  EXPECT_NEAR(FadeAt(-20)->pGUI.pAlpha.pCurrent, 30.0f / 60, 1e-4);
  EXPECT_NE(FadeAt(-10)->pTexture, FadeAt(-20)->pTexture);

  clScreenFader::mFadeKill(-20);
  EXPECT_EQ(FadeAt(-20), nullptr);
  ASSERT_NE(FadeAt(-10), nullptr);
  EXPECT_TRUE(clScreenFader::mFade(-10, kBlack, 0, 1, 1, false));
  clScreenFader::mFadeKill(-30);  // no such depth: nothing
  EXPECT_EQ(Fader()->pFadeList.size(), 1u);
}

TEST_F(MenusScreenFader, WithTheGameFrozenAFadeStillAdvancesByANominalFrame) {
  scene.GetTime().timeScale = 0;
  clScreenFader::mFade(-10, kBlack, 0, 1, 1.6f, false);
  for (int i = 0; i < 10; ++i) scene.Frame(menus_test::kFrame);
  // Ten steps of 0.016 s of a 1.6 s fade.
  EXPECT_NEAR(FadeAt(-10)->pGUI.pAlpha.pCurrent, 0.1f, 1e-4);
}

TEST_F(MenusScreenFader, OverlaysAreDrawnFullScreenAtTheirDepthAndNotWhileTransparent) {
  clScreenFader::mFade(-10, kBlack, 0, 1, 1, false);
  // Made, not yet stepped: alpha 0, nothing drawn.
  gui.BeginFrame({768, 1024});
  scene.RunGUI();
  EXPECT_TRUE(gui.TakeDrawList().empty());
  auto quads = DrawnNextFrame();
  ASSERT_EQ(quads.size(), 1u);
  const auto& q = quads[0];
  EXPECT_EQ(q.depth, -10);
  EXPECT_EQ(q.rect, (platform::gui::Rect{0, 0, 768, 1024}));
  EXPECT_NEAR(q.color.a, FadeAt(-10)->pGUI.pAlpha.pCurrent, 1e-6);
  EXPECT_EQ(q.color.r, 1);
  EXPECT_EQ(q.texture, FadeAt(-10)->pTexture.get());
  // The tint and the depth are as they were for whoever draws next.
  EXPECT_EQ(gui.Color(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(gui.Depth(), 0);

  // A finished fade to transparent draws nothing.
  clScreenFader::mFade(-20, kRed, 1, 0, 0.05f, false);
  for (int i = 0; i < 6; ++i) scene.Frame(menus_test::kFrame);
  ASSERT_NE(FadeAt(-20), nullptr);
  ASSERT_EQ(FadeAt(-20)->pGUI.pAlpha.pCurrent, 0);
  quads = DrawnNextFrame();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].depth, -10);
}

TEST_F(MenusScreenFader, TexturesAreOnePerColourFilledWithIt) {
  clScreenFader::mFade(-10, kBlack, 0, 1, 1, false);
  clScreenFader* f = Fader();
  const glm::vec4 orange{1, 0.5f, 0, 1};
  auto a = f->mGetTexture(orange);
  auto b = f->mGetTexture(orange);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, f->mGetTexture(kBlack));
  EXPECT_EQ(f->pTextureList.size(), 2u);
  EXPECT_EQ(a->Width(), clScreenFader::cTEXTURE_WIDTH);
  EXPECT_EQ(a->Height(), clScreenFader::cTEXTURE_HEIGHT);
  for (const glm::vec4& px : a->GetPixels()) {
    EXPECT_NEAR(px.g, 0.5f, 1.0f / 255);
    EXPECT_EQ(px.r, 1);
  }
}

// A fade of no length would step its progress by 1 / 0: infinite, or
// undefined on a frame of no time, and never finish.
TEST_F(MenusScreenFader, AFadeOfNoLengthIsOverOnItsFirstStep) {
  for (float duration : {0.0f, -1.0f, NAN}) {
    SCOPED_TRACE(duration);
    EXPECT_TRUE(clScreenFader::mFade(-10, kBlack, 0, 1, duration, false));
    scene.Frame(0);  // even a frame of no time
    scene.Frame(0);
    const clScreenFader::stFade* f = FadeAt(-10);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->pSate, clScreenFader::enFadeState::Done);
    EXPECT_EQ(f->pGUI.pAlpha.pCurrent, 1);
    EXPECT_FALSE(clScreenFader::mFade(-10, kBlack, 0, 1, duration, false));
    clScreenFader::mFadeKill(-10);
    scene.Frame(menus_test::kFrame);
  }
  // A restart with no length behaves the same.
  PollUntilDone(-10, kBlack, 0, 1, 0.1f, false);
  EXPECT_TRUE(clScreenFader::mFade(-10, kBlack, 1, 0, 0, true));
  scene.Frame(menus_test::kFrame);
  EXPECT_FALSE(clScreenFader::mFade(-10, kBlack, 1, 0, 0, true));
  EXPECT_EQ(FadeAt(-10), nullptr);
}

// ---- fade shadow

class MenusFadeShadow : public menus_test::MenuScene {
 protected:
  void SetUp() override {
    res.Write("Menus/TestShadow", R"({
      "name": "Shadow", "position": [1, 2, 3],
      "components": [{"type": "SpriteRenderer", "sprite": {}, "color": [0, 0, 0, 0]},
                     {"type": "clMenuColorFader", "interpolationTime": 0.5, "initialState": 0,
                      "fadedInColor": [0, 0, 0, 0.5], "fadedOutColor": [0, 0, 0, 0]},
                     {"type": "clFadeShadow", "fader": "."}]})");
    auto& m = scene.CreateObject("MenuManager");
    m.GetTransform().SetPosition({0, 0, 0});
    manager = m.AddComponent<clMenuManager>();
  }
  menus_test::TempResources res;
  clMenuManager* manager = nullptr;
};

TEST_F(MenusFadeShadow, AFadeOutAskedForDuringTheFadeInWaitsForItThenTheShadowGoes) {
  platform::Object* o = scene.Instantiate("Menus/TestShadow");
  ASSERT_NE(o, nullptr);
  platform::Handle<platform::Object> object(o);
  auto* shadow = o->GetComponent<clFadeShadow>();
  auto* sprite = o->GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(sprite->color.a, 0);  // starts faded out

  const float dt = 0.02f;
  scene.Frame(dt);
  EXPECT_EQ(o->GetTransform().Parent(), &manager->GetTransform());
  EXPECT_EQ(o->GetTransform().Position(), glm::vec3(1, 2, 3));  // moved under the manager where it stood
  EXPECT_EQ(shadow->currentState, clFadeShadow::STATE_FADE_IN);
  shadow->RequestfadeOut();

  // Times (from the first frame) at which each stage began.
  float t = dt, fadeOutAt = -1, waitDieAt = -1, goneAt = -1, peak = 0;
  float lastAlpha = sprite->color.a;
  while (t < 3 && goneAt < 0) {
    scene.Frame(dt);
    t += dt;
    if (!object) {
      goneAt = t;
      break;
    }
    const float a = sprite->color.a;
    if (fadeOutAt < 0) {
      EXPECT_GE(a, lastAlpha) << t;  // no fading out before the fade-in is done
      if (shadow->currentState == clFadeShadow::STATE_FADE_OUT) fadeOutAt = t;
    } else {
      EXPECT_LE(a, lastAlpha) << t;
    }
    if (waitDieAt < 0 && shadow->currentState == clFadeShadow::STATE_WAIT_DIE) waitDieAt = t;
    peak = std::max(peak, a);
    lastAlpha = a;
  }
  EXPECT_NEAR(peak, 0.5f, 1e-5);
  EXPECT_NEAR(fadeOutAt, 0.5f, 2.5f * dt);
  EXPECT_NEAR(waitDieAt - fadeOutAt, 0.5f, 2.5f * dt);
  EXPECT_NEAR(lastAlpha, 0, 1e-5);
  EXPECT_NEAR(goneAt - waitDieAt, clFadeShadow::cDESTROY_DELAY, 1.5f * dt);
}

}  // namespace
