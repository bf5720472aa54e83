#pragma once
// A collectable gold coin: lies still, or flies an arch and lands; the
// player's touch collects it (on landing, for an arching coin).
#include <glm/vec3.hpp>

#include "game/runobjects/clEnemyBase.h"
#include "platform/scene/transform.h"

class clCoin : public clEnemyBase {
 public:
  static constexpr int STATE_HAS_INIT = 1;
  static constexpr int STATE_IDLE = 2;
  static constexpr int STATE_ARCH = 3;
  static constexpr int STATE_DELIVER_PAYLOAD = 4;
  static constexpr int STATE_DEAD = 100;
  static constexpr int cDEFAULT_GOLD_COIN_VALUE = 10;

  bool hasBeenCollected = false;
  platform::Handle<platform::Transform> coinMesh;
  float accel = 0;
  float newY = 0;
  float rotX = 0;
  glm::vec3 dir{0, 0, 0};

  void Init() override;
  void StartEnemy(const glm::vec3& pos, const glm::vec3& dir, int param1, int param2) override;
  void Process() override;
  void KillFX() override;
  void PauseAnimations() override {}
  void UnPauseAnimations() override {}
  void NotifyPlayerContact() override { isDoneWithPlayer = true; }
  float NotifyTakeDamage(float) override;
  float GetMaxHP() override { return 0; }
  float GetCurrentHP() override { return 0; }
  float GetDamagePower() override { return 0; }

  void OnCollisionEnter(const platform::Collision& collision) override;
  // A touch by the player.
  void mPlayerTouched();
};
