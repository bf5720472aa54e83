#pragma once
// What a frame draws, worked out apart from any graphics API: the cameras
// in depth order and, per camera, the visible things in drawing order.
// Opaque meshes are grouped by texture and mesh (they need no order);
// everything see-through goes after them, by sorting order, then from far
// to near.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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

class ParticleLooks;

enum class ItemKind : uint8_t { Mesh, Sprite, Text, Line, Trail, Particles };

struct DrawItem {
  ItemKind kind;
  const Component* source;   // the renderer component or the particle system
  const Material* material;  // resolved: never null
  uint32_t submesh;
  int sortingOrder;
  float depth;     // distance in front of the camera
  uint32_t order;  // collection order, the last tie-break
};

struct ScenePlan {
  std::vector<const Drawable*> drawables;
  std::vector<const ParticleSystem*> particleSystems;
  Lighting lighting;
};

struct CameraPlan {
  Camera* camera = nullptr;
  glm::mat4 view{1}, projection{1}, viewProjection{1};
  glm::vec3 eye{0}, forward{0, 0, 1};
  bool orthographic = false;
  glm::ivec4 pixelRect{0};
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
};

// Active, enabled cameras, lowest depth first (creation order among equals).
std::vector<Camera*> CamerasInDrawOrder(Scene& scene);
ScenePlan CollectScene(Scene& scene);
CameraPlan PlanCamera(const ScenePlan& scene, Camera& camera, ParticleLooks& looks);

// The transparent order: sorting order, then far to near, then collection order.
bool DrawsBefore(const DrawItem& a, const DrawItem& b);

}  // namespace platform::render
