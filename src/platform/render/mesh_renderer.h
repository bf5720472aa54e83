#pragma once
// Draws a mesh with its materials (one per submesh), lit by the scene's light.
#include "platform/render/drawable.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshRenderer : public Drawable {
 public:
  render::MeshPtr mesh;  // template: "Cube", "Sphere", ... or "Models/Tree"
};

}  // namespace platform
