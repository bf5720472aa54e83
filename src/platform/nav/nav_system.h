#pragma once
// Plans and moves every NavAgent of a scene once per frame with one
// DetourCrowd on the scene's navigation mesh (the first active NavSurface
// that has baked one). It steps in the animation phase of the frame: after
// the per-frame callbacks and timed calls, before the animators, so the
// game's destinations of this frame are walked this frame and animation
// sees the new positions. The application adds one to its scene:
//   platform::nav::NavSystem navigation;
//   scene.AddSystem(&navigation);
//
// A surface that rebakes or goes away takes the crowd with it; agents are
// placed again on the next mesh. Without any mesh agents stand still with
// an invalid path, and the system says so once.
#include <memory>

#include "platform/scene/scene.h"

namespace platform::nav {

class NavMesh;

class NavSystem : public SceneSystem {
 public:
  explicit NavSystem(int maxAgents = 128);
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  void Animate(Scene& scene, float dt) override;

  // The mesh the agents walk on now, or null.
  const NavMesh* ActiveMesh() const;
  // Agents in the crowd now.
  int ActiveAgentCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::nav
