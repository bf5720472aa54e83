#pragma once
// A structure the player raises on a level. Its progress (0 … 1) follows
// the hammer hits of its building site; the level is won when every target
// of the map has reached 1. The mask moves from maskStart to maskEnd with
// the progress, uncovering the structure: what of the structure lies inside
// the mask's box is not drawn, and the mask itself is never seen.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clInteractableBuild;

class clBuildTarget : public platform::Component {
 public:
  enum class eState : int { STATE_NOT_BUILT = 0, STATE_BUILT = 1 };

  platform::Handle<clInteractableBuild> interactable;
  // A faint look of the finished structure, seen where it is not yet built.
  platform::Handle<platform::Object> ghost;
  platform::Handle<platform::Object> obj;
  platform::Handle<platform::Transform> mask;
  platform::Handle<platform::Transform> maskStart;
  platform::Handle<platform::Transform> maskEnd;
  // The structure's height, measured on the first frame.
  float height = 0;
  eState currentState = eState::STATE_NOT_BUILT;
  float progress = 0;

  // The most recently completed target; weak, so it goes empty with its world.
  static inline platform::Handle<clBuildTarget> lastBuiltTarget;

  void Start() override;
  void Update() override;
  bool IsBuilt() const { return progress >= 1.0f; }

  // A hammer hit landed: take the site's progress as it stood before it.
  void BuildStepEvent();
  // The site is complete: the structure stands for good.
  void CompletedEvent();

  // World-space height of an object's mesh; 0 without a mesh.
  static float mMeasureHeight(const platform::Object& object);
  // The world box around an object's mesh; false without a mesh.
  static bool mWorldBounds(const platform::Object& object, glm::vec3& lo, glm::vec3& hi);
  // The structure's box in the world (its obj's mesh); false without one.
  bool mStructureBounds(glm::vec3& lo, glm::vec3& hi) const;

 private:
  // Every renderer of the structure hides what lies inside `volume`, the
  // ghost's show only that; the mask's own are switched off. Null shows the
  // whole structure.
  void mApplyMask(platform::Transform* volume);

  // What the mask was last placed from: it is placed again only when one of
  // them moved or the progress changed (sites stand still nearly always).
  struct stMaskPlacement {
    const platform::Transform* transform = nullptr;
    uint64_t version = 0;
  };
  stMaskPlacement placedMask, placedFrom, placedTo;
  float placedProgress = 0;
  bool placed = false;
};
