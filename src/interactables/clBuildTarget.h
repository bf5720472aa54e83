#pragma once
// A structure the player raises on a level. Its progress (0 … 1) grows with
// the hammer hits of its building site; the level is won when every target
// of the map has reached 1. The mask rises from maskStart to maskEnd with
// the progress.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clBuildTarget : public platform::Component {
 public:
  enum class eState : int { STATE_NOT_BUILT = 0, STATE_BUILT = 1 };

  platform::Handle<platform::Object> ghost;
  platform::Handle<platform::Object> obj;
  platform::Handle<platform::Transform> mask;
  platform::Handle<platform::Transform> maskStart;
  platform::Handle<platform::Transform> maskEnd;
  eState currentState = eState::STATE_NOT_BUILT;
  float progress = 0;

  // The most recently completed target.
  static inline platform::Handle<clBuildTarget> lastBuiltTarget;

  void Update() override;
  bool IsBuilt() const { return progress >= 1.0f; }
};
