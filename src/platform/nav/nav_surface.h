#pragma once
// A component that bakes a navigation mesh from the static geometry below
// a scene object (its own object unless `geometryRoot` says otherwise). It
// bakes on its first frame, so a location that is switched on later bakes
// when it first shows; Bake() rebakes at any time. The NavSystem walks its
// agents on the first active surface that has a mesh.
//
// Template fields: "bakeOnStart", "geometryRoot", "useColliders",
// "useRenderMeshes", "layers" (names; empty: every layer), and the bake
// settings "cellSize", "cellHeight", "agentHeight", "agentRadius",
// "agentMaxClimb", "agentMaxSlope", "regionMinSize", "regionMergeSize",
// "edgeMaxLength", "edgeMaxError".
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Object;
}

namespace platform::nav {

class NavSurface : public Component {
 public:
  bool bakeOnStart = true;
  Handle<Object> geometryRoot;  // empty: this object
  bool useColliders = true;
  bool useRenderMeshes = false;
  std::vector<std::string> layers;
  BakeSettings settings;

  ~NavSurface() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Collects and bakes now; false (and a warning) when no mesh came of it,
  // and then the old mesh is dropped too.
  bool Bake();
  void Clear() { mesh_.reset(); }

  // Shared with the NavSystem, which keeps it while its crowd walks on it.
  const std::shared_ptr<NavMesh>& Mesh() const { return mesh_; }
  // Counts bakes, so the system notices a new mesh.
  uint64_t Revision() const { return revision_; }
  double LastBakeMilliseconds() const { return bakeMilliseconds_; }

 private:
  std::shared_ptr<NavMesh> mesh_;
  uint64_t revision_ = 0;
  double bakeMilliseconds_ = 0;
};

}  // namespace platform::nav
