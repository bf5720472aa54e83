/*
 * Binds a sprite drawable's template fields and picks the texture its quad is drawn with.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/drawable_fields.h"

namespace platform {

PLATFORM_COMPONENT(SpriteRenderer) {
  BindDrawableFields(b);
  b.Field("sprite", &SpriteRenderer::sprite);
  b.Field("color", &SpriteRenderer::color);
  b.Field("flipX", &SpriteRenderer::flipX);
  b.Field("flipY", &SpriteRenderer::flipY);
}

const render::Texture* SpriteRenderer::DrawTexture() const {
  // An override that is present but holds null ends the search here, without falling back to the
  // sprite.
  if (auto t = GetPropertyBlock().MainTexture()) return t->get();
  if (sprite && sprite->texture) return sprite->texture.get();
  return MaterialFor(0).texture.get();
}

}  // namespace platform
