/*
 * Turns a rectangle of a texture into the texture coordinates and world size a sprite draws with,
 * and builds sprites from a texture, a resource path or a template field. PixelRect settles which
 * rectangle applies, and the UV and size methods start from it. Loads by path share one sprite per
 * path through a static cache, while a template object gets a sprite of its own.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <map>

namespace platform::render {
namespace {

std::map<std::string, SpritePtr, std::less<>>& Cache() {
  static std::map<std::string, SpritePtr, std::less<>> cache;
  return cache;
}

}  // namespace

glm::vec4 Sprite::PixelRect() const {
  const float tw = texture ? static_cast<float>(texture->Width()) : 1.0f;
  const float th = texture ? static_cast<float>(texture->Height()) : 1.0f;
  // One side at zero or below is enough to select the whole texture, and x and y are then ignored
  // too.
  if (rect.z <= 0 || rect.w <= 0) return {0, 0, tw, th};
  return rect;
}

glm::vec2 Sprite::UvMin() const {
  if (!texture) return {0, 0};
  const glm::vec4 r = PixelRect();
  return {r.x / texture->Width(), r.y / texture->Height()};
}

// With UvMin, a 32 x 16 rect at (32, 0) in a 64 x 64 texture spans (0.5, 0) to (1, 0.25).
glm::vec2 Sprite::UvMax() const {
  if (!texture) return {1, 1};
  const glm::vec4 r = PixelRect();
  return {(r.x + r.z) / texture->Width(), (r.y + r.w) / texture->Height()};
}

glm::vec2 Sprite::WorldSize() const {
  if (!texture) return {1, 1};
  const glm::vec4 r = PixelRect();
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return {r.z / ppu, r.w / ppu};
}

SpritePtr MakeSprite(TexturePtr texture, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  // The name has to be read before the next line moves the texture away.
  if (texture) s->name = texture->name;
  s->texture = std::move(texture);
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

SpritePtr LoadSprite(std::string_view resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  TexturePtr t = LoadTexture(resourcePath);
  // A failure is not cached, so the next call for this path tries the files again.
  if (!t) return nullptr;
  SpritePtr s = MakeSprite(t);
  s->name = std::string(resourcePath);
  cache.emplace(std::string(resourcePath), s);
  return s;
}

// Cached sprites hold their textures, so clearing only the texture cache neither frees those nor
// makes LoadSprite read them again.
void ClearSpriteCache() { Cache().clear(); }

}  // namespace platform::render

namespace platform {
bool FieldTraits<std::shared_ptr<render::Sprite>>::Read(const FieldValue& v, std::shared_ptr<render::Sprite>& out,
                                                        FieldContext& ctx) {
  if (field_value::IsNull(v)) {
    out.reset();
    return true;
  }
  std::string path;
  if (field_value::GetString(v, path)) {
    out = render::LoadSprite(path);
    return out != nullptr;
  }
  if (!field_value::IsObject(v)) return false;
  // Built aside, so a rejected member leaves `out` as it was; a path that fails to load sets it to
  // null instead.
  auto s = std::make_shared<render::Sprite>();
  if (const FieldValue* t = field_value::Member(v, "texture"))
    if (!FieldTraits<render::TexturePtr>::Read(*t, s->texture, ctx)) return false;
  if (const FieldValue* r = field_value::Member(v, "rect"))
    if (!FieldTraits<glm::vec4>::Read(*r, s->rect, ctx) || field_value::ArraySize(*r) != 4) return false;
  if (const FieldValue* p = field_value::Member(v, "pivot"))
    if (!FieldTraits<glm::vec2>::Read(*p, s->pivot, ctx)) return false;
  if (const FieldValue* p = field_value::Member(v, "pixelsPerUnit"))
    if (!FieldTraits<float>::Read(*p, s->pixelsPerUnit, ctx) || s->pixelsPerUnit <= 0) return false;
  if (s->texture) s->name = s->texture->name;
  out = std::move(s);
  return true;
}
}  // namespace platform
