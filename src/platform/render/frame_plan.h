#pragma once
// What a frame draws, worked out apart from any graphics API: the cameras
// in depth order and, per camera, the visible things in drawing order.
// Opaque meshes are grouped by texture and mesh (they need no order);
// everything see-through goes after them, by sorting order, then from far
// to near. A perspective camera also gets the light's view for its shadows
// and the meshes that cast them.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace platform {
class Scene;
class Camera;
class Component;
class Drawable;
class ParticleSystem;
}  // namespace platform

namespace platform::render {

class Mesh;
class ParticleLooks;

enum class ItemKind : uint8_t { Mesh, Sprite, Text, Line, Trail, Particles };

struct DrawItem {
  ItemKind kind;
  const Component* source;   // the renderer component or the particle system
  const Material* material;  // resolved: never null
  uint32_t submesh;
  int sortingOrder;
  float depth;     // distance in front of the camera (opaque meshes: of the bounds' far side)
  uint32_t order;  // collection order, the last tie-break
  const Mesh* mesh = nullptr;  // meshes: what to draw (the renderer's mesh or a coarser stand-in)
  bool pastShadows = false;    // meshes: wholly where shadows have faded out, so none need looking up
};

struct ScenePlan {
  std::vector<const Drawable*> drawables;
  std::vector<const ParticleSystem*> particleSystems;
  Lighting lighting;
  Atmosphere atmosphere;
};

// The light's view for one camera's shadows: an orthographic box along the
// light around the part of the view that shadows reach. Its size depends
// only on the camera's lens, and it moves in whole texels of the map, so
// shadow edges stay still while the camera moves and turns.
struct ShadowPlan {
  bool enabled = false;
  glm::mat4 view{1};            // world to the light's view (looking along the light)
  glm::mat4 viewProjection{1};  // world to the light's clip space
  float radius = 0;             // half the box's width, world units
  float texel = 0;              // one texel of the map, world units
  float distance = 0;           // shadows end this far from the eye
  float step = 0;               // the box's centre moves in whole steps, world units
  std::vector<DrawItem> casters;  // grouped by mesh
};

struct CameraPlan {
  Camera* camera = nullptr;
  glm::mat4 view{1}, projection{1}, viewProjection{1};
  glm::vec3 eye{0}, forward{0, 0, 1};
  bool orthographic = false;
  glm::ivec4 pixelRect{0};
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  ShadowPlan shadow;
};

struct PlanOptions {
  bool shadows = true;      // the renderer's quality allows them
  int shadowMapSize = 1024;  // texels a side
  // The renderer keeps what stands still in its map between frames: the
  // box then moves in coarse steps with a margin around the view, and
  // takes every caster in it, not only those whose shadow reaches the view.
  bool keptShadows = false;
};

// Active, enabled cameras, lowest depth first (creation order among equals).
std::vector<Camera*> CamerasInDrawOrder(Scene& scene);
ScenePlan CollectScene(Scene& scene);
CameraPlan PlanCamera(const ScenePlan& scene, Camera& camera, ParticleLooks& looks, const PlanOptions& options = {});

// The light's box for a camera (without its casters' reach towards the
// light, which PlanCamera adds): exposed for tests.
ShadowPlan FitShadow(const CameraPlan& camera, const Lighting& light, int mapSize, bool kept = false);

// The transparent order: sorting order, then far to near, then collection order.
bool DrawsBefore(const DrawItem& a, const DrawItem& b);

// A mesh item's renderer takes shadows and the item is not wholly past
// them: what a pass with shadows looks up for it.
bool ReceivesShadows(const DrawItem& item);

}  // namespace platform::render
