/*
 * Binds the shared drawable fields, then the mesh, for use in templates.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/drawable_fields.h"

namespace platform {

PLATFORM_COMPONENT(MeshRenderer) {
  BindDrawableFields(b);
  b.Field("mesh", &MeshRenderer::mesh);
}

}  // namespace platform
