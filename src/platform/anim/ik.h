#pragma once
// Head look-at and hand goals, solved the simple way: the bone named in
// the template turns toward its target, as far as the weight says. One
// bone per goal; enough to aim a head or reach an arm.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Transform;
}

namespace platform::anim {

enum class IKGoal { LeftHand, RightHand };
inline constexpr int kIKGoalCount = 2;

// Which bones the goals move, by path below the animator's object, and
// which of each bone's local axes points at its target.
struct IKRig {
  std::string head;
  std::string leftHand;
  std::string rightHand;
  glm::vec3 headAxis{0, 0, 1};   // a head looks along +z
  glm::vec3 handAxis{0, -1, 0};  // an arm hangs down from its shoulder
};

struct IKGoalState {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  float positionWeight = 0;  // 0 … 1
  float rotationWeight = 0;
};

// Turns `bone` so that its `localAxis` points from the bone toward
// `target`; weight 0 leaves it, 1 aims it fully, between turns part way.
void AimBone(Transform& bone, const glm::vec3& localAxis, const glm::vec3& target, float weight);

// Blends the bone's world rotation toward `rotation` by `weight`.
void TurnBone(Transform& bone, const glm::quat& rotation, float weight);

}  // namespace platform::anim
