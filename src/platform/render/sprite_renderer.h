#pragma once
// Draws a sprite as a quad in its object's x/y plane, facing -z, sized by
// the sprite (pixels / pixelsPerUnit) and the object's scale, tinted by
// `color` (alpha included). Always blended; see Drawable::sortingOrder.
#include <glm/vec4.hpp>

#include "platform/render/drawable.h"
#include "platform/render/sprite.h"

namespace platform {

class SpriteRenderer : public Drawable {
 public:
  render::SpritePtr sprite;  // nothing is drawn without one
  glm::vec4 color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;

  // The texture drawn: an override "_MainTex", else the sprite's, else the material's.
  const render::Texture* DrawTexture() const;

 protected:
  const render::Material& FallbackMaterial() const override { return *render::DefaultTransparentMaterial(); }
};

}  // namespace platform
