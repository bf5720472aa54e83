#include "platform/anim/animation_system.h"

#include <vector>

#include "platform/anim/animator.h"

namespace platform::anim {

void AnimationSystem::Animate(Scene& scene, float dt) {
  if (paused_ || !(dt > 0)) return;
  // Event handlers may destroy or create animators: walk handles to the
  // ones there were at the start; new ones move from the next frame.
  if (animatorsScene_ != &scene || animatorsVersion_ != scene.ComponentsVersion()) {
    animators_.clear();
    for (Animator* a : scene.FindObjectsOfType<Animator>(true)) animators_.emplace_back(a);
    animatorsVersion_ = scene.ComponentsVersion();
    animatorsScene_ = &scene;
  }
  const std::vector<Handle<Animator>> animators = animators_;
  for (auto& h : animators)
    if (Animator* a = h.Get(); a && a->IsActiveAndEnabled()) a->Advance(dt);
}

}  // namespace platform::anim
