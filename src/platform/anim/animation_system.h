#pragma once
#include <vector>
// Advances every active animator of the scene once per frame, in creation
// order, with the scaled frame time; their events are delivered as they
// play. The application adds one to its scene:
//   platform::anim::AnimationSystem animation;
//   scene.AddSystem(&animation);
#include "platform/scene/scene.h"

namespace platform::anim {

class Animator;

class AnimationSystem : public SceneSystem {
 public:
  // While paused no animator moves and no event fires.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

  void Animate(Scene& scene, float dt) override;

 private:
  bool paused_ = false;
  // Every animator of the scene in creation order, rebuilt when the
  // scene's components change (finding them each frame costs more than
  // animating them).
  std::vector<Handle<Animator>> animators_;
  uint64_t animatorsVersion_ = ~0ull;
  const Scene* animatorsScene_ = nullptr;
};

}  // namespace platform::anim
