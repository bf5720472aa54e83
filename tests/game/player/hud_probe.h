#pragma once
// Stands in for the run's HUD in the player and scavenger tests: records
// what the player shows on it.
#include <cstddef>
#include <string>
#include <vector>

#include "game/player/clPlayerHud.h"
#include "platform/scene/component.h"

namespace player_test {

class HudProbe : public platform::Component, public clPlayerHud {
 public:
  std::vector<std::string> texts;
  std::vector<bool> failures;  // ko of each LevelFailedEvent
  int bagShown = 0;
  int bagHidden = 0;

  void DisplayInfoText(const std::string& txt, float /*clearTime*/) override { texts.push_back(txt); }
  void LevelCompletedEvent() override {}
  void LevelFailedEvent(bool /*failIsRetry*/, bool ko) override { failures.push_back(ko); }
  void ShowBag() override { ++bagShown; }
  void HideBag() override { ++bagHidden; }
  void UpdateWeaponIcon() override {}
  void BumpWoodStockCount() override {}
  void HideBuyerText() override {}

  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (const auto& t : texts) n += t == text;
    return n;
  }
};

}  // namespace player_test
