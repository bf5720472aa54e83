#pragma once
// The tree planter: handed out once per spawn node, it leaves its tree at
// the node (within a unit on each horizontal axis) and is back in the pool
// one frame later. Its tree is moved out only the first time.
#include "game/runobjects/clEnemyBase.h"
#include "platform/scene/object.h"

class clEnemy_A : public clEnemyBase {
 public:
  static constexpr int STATE_SLEEPING = 1;
  static constexpr int STATE_DIE = 332;
  static constexpr int STATE_DEAD = 100;

  platform::Handle<platform::Object> tree;
  bool hasAttacked = false;

  void Init() override;
  void StartEnemy(const glm::vec3& pos, const glm::vec3& dir, int param1, int param2) override;
  void Process() override;
  void KillFX() override;
  void PauseAnimations() override {}
  void UnPauseAnimations() override {}
  void NotifyPlayerContact() override { isDoneWithPlayer = true; }
  float NotifyTakeDamage(float) override { return 0; }
  float GetMaxHP() override { return 1; }
  float GetCurrentHP() override { return 1; }
  float GetDamagePower() override { return GetMaxHP(); }
};
