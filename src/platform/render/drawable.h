#pragma once
// What every renderer component shares: its materials (shared assets),
// per-renderer overrides, a sorting order and the enabled switch (the
// component's own). The object's layer decides which cameras draw it.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace platform {

class Drawable : public Component {
 public:
  // The shared materials, one per submesh. Assigning here changes what
  // this renderer draws with; editing a material changes every user.
  std::vector<render::MaterialPtr> sharedMaterials;
  // Sprites, text and other see-through things are drawn by sorting order
  // first, then back to front.
  int sortingOrder = 0;
  // A mask: what this renderer would draw inside the box (the unit cube
  // centred on that transform, in world space) is left out, and the box
  // itself is never seen; with maskKeepsInside only what lies inside is
  // drawn. Meshes only; empty hides nothing.
  Handle<Transform> maskVolume;
  bool maskKeepsInside = false;
  // No shadows are drawn; scene code may still switch these.
  bool castShadows = true;
  bool receiveShadows = true;

  render::MaterialPtr SharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
  void SetSharedMaterial(render::MaterialPtr m);
  // This renderer's own copy of its first material, made on the first call
  // (the shared one is left as it was).
  render::MaterialPtr UniqueMaterial();

  // Overrides drawn instead of the material's colour and texture, for this
  // renderer only.
  void SetPropertyBlock(const render::PropertyBlock& block) { block_ = block; }
  const render::PropertyBlock& GetPropertyBlock() const { return block_; }
  void ClearPropertyBlock() { block_.Clear(); }

  // The material submesh i draws with: its own, else the renderer's fallback.
  const render::Material& MaterialFor(size_t i) const;
  // Colour and texture after the overrides (texture null = white).
  glm::vec4 ResolvedColor(size_t i) const;
  const render::Texture* ResolvedTexture(size_t i) const;

  bool Visible() const { return IsActiveAndEnabled(); }

 protected:
  Drawable() = default;
  // What a renderer without a material draws with.
  virtual const render::Material& FallbackMaterial() const { return *render::DefaultMaterial(); }

 private:
  render::PropertyBlock block_;
  const render::Material* ownMaterial_ = nullptr;  // the copy UniqueMaterial made
};

}  // namespace platform
