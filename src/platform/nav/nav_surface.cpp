/*
 * Bakes a navigation mesh from a scene object's geometry and holds the latest result with a
 * revision number. Awake puts the surface in a process-wide registry, and OnDestroy or the
 * destructor takes it out; each real change moves the registry's version, which NavSystem compares
 * to know when to rebuild its own list. Start bakes if asked to, and NavSystem then picks the
 * result up through Mesh() and Revision().
 */
#include "platform/nav/nav_surface.h"

#include <chrono>
#include <cstdio>

#include "platform/log/log.h"
#include "platform/nav/nav_registry.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"

namespace platform::nav {

PLATFORM_COMPONENT(NavSurface) {
  b.Field("bakeOnStart", &NavSurface::bakeOnStart);
  b.Field("geometryRoot", &NavSurface::geometryRoot);
  b.Field("useColliders", &NavSurface::useColliders);
  b.Field("useRenderMeshes", &NavSurface::useRenderMeshes);
  b.Field("layers", &NavSurface::layers);
  b.Field("cellSize", [](NavSurface& s) -> auto& { return s.settings.cellSize; });
  b.Field("cellHeight", [](NavSurface& s) -> auto& { return s.settings.cellHeight; });
  b.Field("agentHeight", [](NavSurface& s) -> auto& { return s.settings.agentHeight; });
  b.Field("agentRadius", [](NavSurface& s) -> auto& { return s.settings.agentRadius; });
  b.Field("agentMaxClimb", [](NavSurface& s) -> auto& { return s.settings.agentMaxClimb; });
  b.Field("agentMaxSlope", [](NavSurface& s) -> auto& { return s.settings.agentMaxSlope; });
  b.Field("regionMinSize", [](NavSurface& s) -> auto& { return s.settings.regionMinSize; });
  b.Field("regionMergeSize", [](NavSurface& s) -> auto& { return s.settings.regionMergeSize; });
  b.Field("edgeMaxLength", [](NavSurface& s) -> auto& { return s.settings.edgeMaxLength; });
  b.Field("edgeMaxError", [](NavSurface& s) -> auto& { return s.settings.edgeMaxError; });
}

namespace detail {
Registry<NavSurface>& Surfaces() {
  // Built on first use, so the registry exists whichever surface wakes first.
  static Registry<NavSurface> registry;
  return registry;
}
}  // namespace detail

// Remove ignores an item that is not listed, so this changes nothing after OnDestroy, and a
// surface destroyed without OnDestroy still leaves no dangling pointer behind.
NavSurface::~NavSurface() { detail::Surfaces().Remove(this); }
void NavSurface::Awake() { detail::Surfaces().Add(this); }
void NavSurface::OnDestroy() { detail::Surfaces().Remove(this); }

void NavSurface::Start() {
  if (bakeOnStart) Bake();
}

bool NavSurface::Bake() {
  const auto start = std::chrono::steady_clock::now();
  CollectOptions options;
  options.useColliders = useColliders;
  options.useRenderMeshes = useRenderMeshes;
  if (!layers.empty()) {
    // Named layers replace the default mask: bits are added from zero, so layers 0 and 3 give 1 +
    // 8 = 9. An unknown name only warns and adds no bit.
    options.layerMask = 0;
    for (const std::string& name : layers) {
      const int layer = LayerFromName(name);
      if (layer < 0) log::Warning("NavSurface " + GetObject().Name() + ": unknown layer " + name);
      else options.layerMask |= 1u << layer;
    }
  }
  const Object* root = geometryRoot ? geometryRoot.Get() : &GetObject();
  std::string error;
  mesh_ = NavMesh::Bake(CollectGeometry(*root, options), settings, &error);
  // Moves after a failed bake too, when mesh_ is null.
  ++revision_;
  bakeMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!mesh_) {
    log::Warning("NavSurface " + GetObject().Name() + ": no navigation mesh (" + error + ")");
    return false;
  }
  char line[160];
  // snprintf cuts a long object name to fit the buffer instead of writing past it.
  std::snprintf(line, sizeof line, "NavSurface %s: %d polygons in %.1f ms", GetObject().Name().c_str(),
                mesh_->PolygonCount(), bakeMilliseconds_);
  log::Info(line);
  return true;
}

}  // namespace platform::nav
