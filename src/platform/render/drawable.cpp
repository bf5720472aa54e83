/*
 * Settles what each submesh is drawn with: an override in the property block wins, then the slot's
 * own material, then the fallback.
 */
#include "platform/render/drawable.h"

#include "platform/scene/component_type.h"

namespace platform {

PLATFORM_COMPONENT(Drawable) {}

void Drawable::SetSharedMaterial(render::MaterialPtr m) {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  sharedMaterials[0] = std::move(m);
}

render::MaterialPtr Drawable::UniqueMaterial() {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  // The copy is known by its address, so assigning another material makes the next call clone that
  // one, while repeated calls return the same copy.
  if (!sharedMaterials[0] || sharedMaterials[0].get() != ownMaterial_) {
    const render::Material& from = sharedMaterials[0] ? *sharedMaterials[0] : FallbackMaterial();
    sharedMaterials[0] = from.Clone();
    sharedMaterials[0]->name = from.name + " (Instance)";
    ownMaterial_ = sharedMaterials[0].get();
  }
  return sharedMaterials[0];
}

const render::Material& Drawable::MaterialFor(size_t i) const {
  if (i < sharedMaterials.size() && sharedMaterials[i]) return *sharedMaterials[i];
  return FallbackMaterial();
}

glm::vec4 Drawable::ResolvedColor(size_t i) const {
  if (auto c = block_.MainColor()) return *c;
  return MaterialFor(i).color;
}

const render::Texture* Drawable::ResolvedTexture(size_t i) const {
  // An override applies to every submesh, and one holding a null texture still hides the
  // material's texture.
  if (auto t = block_.MainTexture()) return t->get();
  return MaterialFor(i).texture.get();
}

}  // namespace platform
