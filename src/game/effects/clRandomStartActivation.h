#pragma once
// Switches a list of decorations on and off at random on its first frame
// (and optionally turns them at random), then switches itself off.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clRandomStartActivation : public platform::Component {
 public:
  enum class eActivationMode : int {
    ALL_RANDOM = 0,
    JUST_ONE = 1,
    ALL = 2,
    ALL_BUT_ONE = 3,
    JUST_ONE_OR_NONE = 4,
    ALL_RANDOM_MAX_CAP = 5,
  };

  eActivationMode mode = eActivationMode::ALL_RANDOM;
  std::vector<platform::Handle<platform::Object>> objectsToActivate;
  bool randomizeRotation = false;
  glm::vec3 rotationRange{0, 360, 0};  // degrees
  int maxCap = 3;

  void Start() override;
  // The mode applied once; an empty list does nothing.
  void Activate();

 private:
  // The list pass: each object takes what `decide` draws for it, and is
  // turned when asked.
  template <class Decide>
  void Pass(Decide&& decide);
  void SetOne(size_t aIndex, bool aActive);
  size_t DrawIndex() const;
};
