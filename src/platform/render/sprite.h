#pragma once
// A sprite: a rectangle of a texture with a pivot and a size in world units
// (pixels / pixelsPerUnit). SpriteRenderer draws it; menus swap sprites.
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/texture.h"
#include "platform/templates/field_value.h"

namespace platform::render {

struct Sprite {
  TexturePtr texture;            // null draws white
  glm::vec4 rect{0, 0, 0, 0};    // x, y (from the bottom-left), width, height in texture pixels; 0 size = whole texture
  glm::vec2 pivot{0.5f, 0.5f};   // 0 … 1 of the rect, bottom-left origin
  float pixelsPerUnit = 100;
  std::string name;

  // The rect actually used (the whole texture when unset), in pixels.
  glm::vec4 PixelRect() const;
  glm::vec2 UvMin() const;
  glm::vec2 UvMax() const;
  // Size in world units at scale 1 (a textureless sprite is 1 x 1).
  glm::vec2 WorldSize() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

SpritePtr MakeSprite(TexturePtr texture, float pixelsPerUnit = 100);
// The whole picture at a resource path as a sprite, cached per path.
SpritePtr LoadSprite(std::string_view resourcePath);
void ClearSpriteCache();

}  // namespace platform::render

namespace platform {
// Template fields: a resource path (whole picture), an object
// {"texture": path, "rect": [x,y,w,h], "pivot": [x,y], "pixelsPerUnit": n},
// or null.
template <>
struct FieldTraits<std::shared_ptr<render::Sprite>> {
  static bool Read(const FieldValue& v, std::shared_ptr<render::Sprite>& out, FieldContext& ctx);
};
}  // namespace platform
