#pragma once
// One picture of the on-screen joystick, drawn over the game in screen
// space. Placed by an anchor (fractions of the screen, from the bottom-left)
// plus an offset, both sizes in pixels of the 1024-pixel-high portrait
// screen the HUD is laid out for, so it keeps its share of any screen.
// Without a texture it draws a soft-edged disc.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/texture.h"
#include "platform/scene/component.h"

class clJoystickImage : public platform::Component {
 public:
  static constexpr float cREFERENCE_HEIGHT = 1024.0f;

  platform::render::TexturePtr pTexture;
  glm::vec4 pColor{1, 1, 1, 1};
  glm::vec2 pAnchor{0.5f, 0.15f};
  glm::vec2 pOffset{0, 0};  // reference pixels, y up
  glm::vec2 pSize{100, 100};  // reference pixels
  int pDepth = 0;            // GUI depth: lower draws on top

  void OnGUI() override;

  // Reference pixels to screen pixels.
  float ScreenScale() const;
  // The picture's centre in screen pixels, y up (as touches are).
  glm::vec2 ScreenCenter() const;
  glm::vec2 ScreenSize() const { return pSize * ScreenScale(); }

  // The disc drawn without a texture.
  static const platform::render::TexturePtr& DiscTexture();

 private:
  glm::vec2 mScreen() const;
};
