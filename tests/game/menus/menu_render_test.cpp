// The menus as drawn: the menu camera over the game camera, a popup and its
// shadow in front of the screen, and the screen fader over everything.
#include <gtest/gtest.h>

#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/menus/clScreenFader.h"
#include "platform/gui/gui.h"
#include "platform/render/render_harness.h"
#include "platform/scene/layers.h"

namespace {

using render_test::ColorAt;
using render_test::Near;
using render_test::PixelOf;

const glm::vec4 kWorld{0.2f, 0.5f, 0.3f, 1};  // what the game camera clears to
const glm::vec4 kEmber{0.93f, 0.45f, 0.18f, 1};   // the play button, as authored
// The popup panel's body as the skin draws it (tools/make_ui_sprites), at
// the panel's authored opacity.
const glm::vec4 kPanel{40 / 255.0f, 34 / 255.0f, 48 / 255.0f, 0.92f};
constexpr float kPopupShadow = 0.6f;

glm::vec4 Over(const glm::vec4& top, const glm::vec4& below) {
  return glm::vec4(glm::vec3(top) * top.a + glm::vec3(below) * (1 - top.a), 1);
}

TEST(MenusRender, MenusDrawOverTheWorldPopupsInFrontAndTheFaderOverAll) {
  render_test::GlHarness h;
  ASSERT_GL_READY(h);
  // The game camera leaves the menus' layer to the menu camera.
  platform::Camera& world = h.AddCamera(kWorld, 0);
  world.cullingMask &= ~(1u << platform::LayerFromName("MenuCamera"));
  platform::Object* root = h.scene->Instantiate("Menus/MenuManager");
  ASSERT_NE(root, nullptr);
  auto* manager = root->GetComponent<clMenuManager>();
  h.Frame(1);
  manager->Initialize();
  platform::render::Image img = h.Frame(90);
  const platform::Camera& cam = *manager->pMenuCameraObject;
  platform::Object* play = root->FindChild("SubMain/Bottom/BtnPlay");
  ASSERT_NE(play, nullptr);
  // A point of the button's face away from its label.
  const glm::vec3 face = play->GetTransform().Position() + glm::vec3(1.3f, 0.45f, 0);
  const glm::ivec2 corner{5, 5};
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, face)), kEmber));
  EXPECT_TRUE(Near(ColorAt(img, corner), kWorld));  // the menu camera keeps the world's picture

  // A popup with its shadow: the screen behind is darkened, the panel on top.
  manager->pPopupManager->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "error", "no internet?", "OK", "", true);
  img = h.Frame(60);
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, face)), Over({0, 0, 0, kPopupShadow}, kEmber), 0.03f));
  EXPECT_TRUE(Near(ColorAt(img, corner), Over({0, 0, 0, kPopupShadow}, kWorld), 0.03f));
  const glm::vec3 panel{2.8f, -0.4f, 0};  // inside the panel, clear of its texts and button
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, panel)), Over(kPanel, Over({0, 0, 0, kPopupShadow}, kWorld)), 0.03f));

  // A kept fade to black covers it all.
  int guard = 0;
  while (clScreenFader::mFade(-10, {0, 0, 0, 1}, 0, 1, 0.5f, false) && ++guard < 200) h.Frame(1);
  img = h.Frame(1);
  for (glm::ivec2 p : {corner, PixelOf(cam, face), PixelOf(cam, panel), glm::ivec2{384, 512}})
    EXPECT_TRUE(Near(ColorAt(img, p), {0, 0, 0, 1}, 0.01f));
}

}  // namespace
