/*
 * Draws three random numbers per child, once at start, and writes the resulting colour to two
 * properties of that child's renderer.
 */
#include "game/effects/RandomColor.h"

#include <vector>

#include <glm/vec4.hpp>

#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(RandomColor) {}

void RandomColor::Start() {
  for (platform::Transform* child : GetTransform().Children()) {
    auto* renderer = child->GetObject().GetComponent<platform::MeshRenderer>();
    if (!renderer) continue;
    platform::Random& rng = platform::random();
    const float r = rng.Value();
    const float g = rng.Value();
    const float b = rng.Value();
    const glm::vec4 color{r, g, b, 1};
    // The block is a local copy: it is read first so that values already in it are kept, and it
    // must be set again to take effect.
    platform::render::PropertyBlock block = renderer->GetPropertyBlock();
    block.SetColor("_MainColor", color);
    block.SetColor("_AmbinetColor", color);
    renderer->SetPropertyBlock(block);
  }
}
