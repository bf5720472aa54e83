#pragma once
// Switches level objects on or off at random per level, optionally with
// random rotations, so that one map looks different from level to level.
// Every randomizer of one level shares the same draws.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clLevelColliderRandomizer : public platform::Component {
 public:
  enum class eActivationMode : int { ALL_RANDOM = 0, JUST_ONE = 1, ALL = 2, ALL_BUT_ONE = 3 };

  static constexpr int cRANDOM_ARRAY_LENGTH = 50;

  eActivationMode mode = eActivationMode::ALL_RANDOM;
  std::vector<platform::Handle<platform::Object>> objectsToActivate;
  bool randomizeRotation = false;
  glm::vec3 rotationRange{0, 360, 0};

  static inline int currentLevel = -1;
  static inline std::array<bool, cRANDOM_ARRAY_LENGTH> randomArray{};
  // -1 when the randomizer that drew it had nothing to pick from.
  static inline int randomPickedOutIndex = 0;

  // Runs once, then switches itself off.
  void Start() override;

 private:
  void mSwitch(platform::Object& aObject, bool aOn) const;
};
