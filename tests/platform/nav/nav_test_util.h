#pragma once
// A small walkable world made in code: a 40 x 40 ground slab (top at y = 0)
// under a "Level" object that carries the NavSurface, a physics world and
// the navigation system, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace nav_test {

using namespace platform;

inline constexpr float kFrame = 1.0f / 60.0f;

// Members in this order: the scene goes first, while the systems live.
struct NavWorld {
  physics::PhysicsWorld physics;
  nav::NavSystem navigation;
  Scene scene;
  Object* level = nullptr;
  nav::NavSurface* surface = nullptr;

  explicit NavWorld(bool withSurface = true) {
    scene.GetServices().physics = &physics;
    scene.AddSystem(&physics);
    scene.AddSystem(&navigation);
    level = &scene.CreateObject("Level");
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    if (withSurface) surface = level->AddComponent<nav::NavSurface>();
  }

  // A static box under the level, standing on its centre point.
  Object& Box(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
    Object& o = scene.CreateObject(name, &level->GetTransform());
    o.GetTransform().SetPosition(center);
    o.AddComponent<BoxCollider>()->size = size;
    return o;
  }

  // A wall across the middle, z = 0, from x = -10 to 10.
  Object& Wall() { return Box("Wall", {0, 1.5f, 0}, {20, 3, 1}); }

  nav::NavAgent& Agent(const std::string& name, const glm::vec3& at) {
    Object& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    return *o.AddComponent<nav::NavAgent>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
  }
};

}  // namespace nav_test
