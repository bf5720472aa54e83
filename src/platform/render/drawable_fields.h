/*
 * Lets a concrete renderer's template block bind the inherited renderer fields with one call,
 * alongside its own.
 */
#pragma once
// Template fields every renderer component shares; call from its
// PLATFORM_COMPONENT block.
#include "platform/render/drawable.h"
#include "platform/scene/component_type.h"

namespace platform {

template <class T>
void BindDrawableFields(ComponentBinder<T>& b) {
  b.template Base<Drawable>();
  b.Field("materials", &Drawable::sharedMaterials);
  // Shorthand for slot 0 of the materials list. An empty list grows to one entry first, so there
  // is an element to refer to.
  b.Field("material", [](T& d) -> render::MaterialPtr& {
    if (d.sharedMaterials.empty()) d.sharedMaterials.resize(1);
    return d.sharedMaterials[0];
  });
  b.Field("sortingOrder", &Drawable::sortingOrder);
  b.Field("maskVolume", &Drawable::maskVolume);
  b.Field("maskKeepsInside", &Drawable::maskKeepsInside);
  b.Field("castShadows", &Drawable::castShadows);
  b.Field("receiveShadows", &Drawable::receiveShadows);
}

}  // namespace platform
