#pragma once
// What the player shows on its run's HUD (screens/clInterface implements it
// next to platform::Component; the player finds it through the engine):
// info texts, the end of the level, the bag, the weapon icon, the wood
// read-out and the buyer's text.
#include <string>

class clPlayerHud {
 public:
  virtual ~clPlayerHud() = default;
  virtual void DisplayInfoText(const std::string& txt, float clearTime) = 0;
  virtual void LevelCompletedEvent() = 0;
  virtual void LevelFailedEvent(bool failIsRetry, bool ko) = 0;
  virtual void ShowBag() = 0;
  virtual void HideBag() = 0;
  virtual void UpdateWeaponIcon() = 0;
  virtual void BumpWoodStockCount() = 0;
  virtual void HideBuyerText() = 0;
};
