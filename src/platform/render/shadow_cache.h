#pragma once
// Which shadow casters a renderer may keep in a map between frames. Most
// of a level stands still: what has not moved for a while is drawn once
// into a kept map, and only what moves is drawn again each frame, over a
// copy of it. The kept map is drawn anew when the light's box moves or when
// anything in it moves, comes or goes. Works on the plan alone: any backend
// that can keep a depth map can use it. One kept map: a second camera with
// shadows in the same frame would have it drawn anew each time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/frame_plan.h"

namespace platform {
class Transform;
}

namespace platform::render {

class ShadowCache {
 public:
  // Frames a caster must stand still before it goes into the kept map:
  // something that stops only for a moment would cost two redraws.
  static constexpr uint64_t kFramesAtRest = 30;

  struct Split {
    std::vector<DrawItem> resting;  // what the kept map holds
    std::vector<DrawItem> moving;   // drawn over it each frame
    bool redraw = false;            // the kept map no longer shows `resting` as it stands
  };

  // Sorts one frame's casters (in the plan's order). Call once a frame.
  void Sort(const ShadowPlan& shadow, Split& out);
  // The kept map's contents are gone (a new map, or nothing was drawn).
  void Forget() {
    kept_.clear();
    keptValid_ = false;
  }

 private:
  // What decides a caster's shadow, beside the box.
  struct Pose {
    const Mesh* mesh = nullptr;  // the stand-in drawn
    uint64_t meshVersion = 0;
    uint32_t submesh = 0;
    glm::mat4 model{1};
    const Transform* mask = nullptr;
    glm::mat4 maskToWorld{1};
    bool maskKeepsInside = false;
    bool operator==(const Pose&) const = default;
  };
  struct Seen {
    Pose pose;
    uint64_t since = 0;  // the frame it took this pose
    uint64_t last = 0;   // the frame it was last among the casters
  };
  struct Key {
    const Component* source;
    uint32_t submesh;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<const void*>()(k.source) ^ (size_t{k.submesh} << 1); }
  };
  static Pose PoseOf(const DrawItem& item);

  uint64_t frame_ = 0;
  std::unordered_map<Key, Seen, KeyHash> seen_;
  std::vector<Pose> kept_;  // what the kept map was drawn with
  glm::mat4 keptViewProjection_{1};
  bool keptValid_ = false;
  std::vector<Pose> poses_;  // this frame's resting poses (kept to spare allocations)
};

}  // namespace platform::render
