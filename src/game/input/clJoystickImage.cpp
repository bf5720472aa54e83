/*
 * Draws one tinted picture through the GUI each time OnGUI runs. Anchor, offset and size all go
 * through mScreen, so the drawn rectangle and the centre given to callers rest on the same screen
 * size. The input service's size comes first, with the GUI's own as the fallback.
 */
#include "game/input/clJoystickImage.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clJoystickImage) {
  b.Field("pTexture", &clJoystickImage::pTexture);
  b.Field("pColor", &clJoystickImage::pColor);
  b.Field("pAnchor", &clJoystickImage::pAnchor);
  b.Field("pOffset", &clJoystickImage::pOffset);
  b.Field("pSize", &clJoystickImage::pSize);
  b.Field("pDepth", &clJoystickImage::pDepth);
}

const platform::render::TexturePtr& clJoystickImage::DiscTexture() {
  static const platform::render::TexturePtr disc = [] {
    constexpr int kSize = 128;
    auto t = std::make_shared<platform::render::Texture>(kSize, kSize);
    const float r = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Distances run from pixel centres, hence the half. With r at 64, a pixel 62 or less from
        // the middle is opaque and one at 63 gets alpha 0.5.
        const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
        // A two-pixel soft rim keeps the edge from stepping.
        const float a = std::clamp((r - d) / 2.0f, 0.0f, 1.0f);
        t->SetPixel(x, y, {1, 1, 1, a});
      }
    t->name = "JoystickDisc";
    return t;
  }();
  return disc;
}

glm::vec2 clJoystickImage::mScreen() const {
  const platform::input::Input* input = GetScene().GetServices().input;
  if (input) return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
  return platform::gui::ScreenSize();
}

// Height alone sets the scale, so proportions hold at any width: on a screen 2048 pixels high a
// pSize of 100 becomes 200.
float clJoystickImage::ScreenScale() const { return mScreen().y / cREFERENCE_HEIGHT; }

glm::vec2 clJoystickImage::ScreenCenter() const { return pAnchor * mScreen() + pOffset * ScreenScale(); }

void clJoystickImage::OnGUI() {
  const glm::vec2 screen = mScreen();
  const glm::vec2 size = ScreenSize();
  const glm::vec2 centre = ScreenCenter();
  // GUI rects run down from the top.
  const platform::gui::Rect rect{centre.x - size.x * 0.5f, screen.y - centre.y - size.y * 0.5f, size.x, size.y};
  // Colour and depth are GUI-wide state, so both are saved here and put back after drawing.
  const glm::vec4 colour = platform::gui::Color();
  const int depth = platform::gui::Depth();
  platform::gui::SetDepth(pDepth);
  platform::gui::SetColor(pColor);
  platform::gui::DrawTexture(rect, pTexture ? pTexture.get() : DiscTexture().get());
  platform::gui::SetColor(colour);
  platform::gui::SetDepth(depth);
}
