/*
 * Init puts the planter in STATE_SLEEPING and StartEnemy does not change that, so the first
 * Process after a spawn calls Kill. StartEnemy therefore does the whole job in one call.
 */
#include "game/runobjects/clEnemy_A.h"

#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clEnemy_A) {
  b.Base<clEnemyBase>();
  b.Field("tree", &clEnemy_A::tree);
  b.Field("hasAttacked", &clEnemy_A::hasAttacked);
}

void clEnemy_A::Init() {
  clEnemyBase::Init();
  isAvailable = false;
  currentState = STATE_SLEEPING;
}

void clEnemy_A::StartEnemy(const glm::vec3& pos, const glm::vec3&, int, int) {
  platform::Random& rng = platform::random();
  const float x = rng.Range(-1.0f, 1.0f);
  const float z = rng.Range(-1.0f, 1.0f);
  platform::Transform& self = GetTransform();
  // With pos (10, 0, 4) the planter lands at x 9 to 11 and z 3 to 5, at the height of pos. The
  // move comes before the tree is detached, so the tree travels along.
  self.SetPosition(pos + glm::vec3(x, 0, z));
  self.SetRotation(glm::quat(1, 0, 0, 0));
  // The tree stays where it was planted, beside the planter's own parent.
  if (platform::Object* t = tree.Get(); t && t->GetTransform().Parent() == &self)
    t->GetTransform().SetParent(self.Parent(), true);
}

void clEnemy_A::Process() {
  if (currentState == STATE_SLEEPING) Kill();
}

void clEnemy_A::KillFX() { GetTransform().SetLocalPosition(defaultFactoryPosition); }
