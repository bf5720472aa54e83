#include "platform/anim/animation_system.h"

#include <vector>

#include "platform/anim/animator.h"

namespace platform::anim {

void AnimationSystem::Animate(Scene& scene, float dt) {
  if (paused_ || !(dt > 0)) return;
  // Event handlers may destroy or create animators: walk handles to the
  // ones there were at the start; new ones move from the next frame.
  std::vector<Handle<Animator>> animators;
  for (Animator* a : scene.FindObjectsOfType<Animator>()) animators.emplace_back(a);
  for (auto& h : animators)
    if (Animator* a = h.Get(); a && a->IsActiveAndEnabled()) a->Advance(dt);
}

}  // namespace platform::anim
