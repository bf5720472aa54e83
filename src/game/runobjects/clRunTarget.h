#pragma once
// What the run's objects and opponents ask of the player they meet
// (player/clJumper implements it next to platform::Component): whether its
// run is ending, whether it has a weapon drawn and what a blow of it takes,
// the gold a coin gives, and the news that a scavenger is down.
class clRunTarget {
 public:
  virtual ~clRunTarget() = default;
  // The run is ending (won or lost).
  virtual bool mWillDie() const = 0;
  virtual bool mWeaponIsEquipped() const = 0;
  virtual float mMeleeAttackDamage() const = 0;
  virtual void CollectGold(int amount) = 0;
  virtual void NotifyScavengerAIDefeated() = 0;
};
