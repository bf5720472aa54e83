#pragma once
// Shelter buildings that raise one of the player's limits for as long as
// they stand, more with every level. Their effects are read through the
// static accessors, straight from the perk's profile slot, so they hold
// wherever the player is, also while the shelter is hidden.
#include <string>

#include "game/economy/clConstruct.h"
#include "game/economy/clConstructBuildableRenderer.h"

class clConstructPerkRenderer : public clConstructBuildableRenderer {
 public:
  platform::Handle<platform::TextLabel> txtLevel;
  platform::Handle<platform::TextLabel> txtPerkFunction;
  platform::Handle<platform::TextLabel> txtUpgrade;
  platform::Handle<platform::SpriteRenderer> srUpgradeBtn;
  platform::Handle<clMenuTouchComponent> tcBtnUpgrade;
};

class clConstructPerk : public clConstructWithCost {
 public:
  static constexpr int cBUTTON_BUILD = 0;
  static constexpr int cBUTTON_UPGRADE = 1;

  // Perk effects by level L; the values without a profile store come first.
  static constexpr int cRADIATION_SECONDS_PER_LEVEL = 5;   // 5 × L, else 0
  static constexpr int cSTORAGE_BASE_MAX_STASH = 20;       // 20 + 2 × L, else 20
  static constexpr int cSTORAGE_STASH_PER_LEVEL = 2;
  static constexpr int cSEWING_ITEMS_PER_LEVEL = 2;        // 2 × L, else 0

  bool canUpgrade = true;
  platform::Handle<clConstructPerkRenderer> vr;
  platform::Handle<platform::Object> worldNotBuiltRoot;
  platform::Handle<platform::Object> worldBuiltRoot;
  bool useBuildReminder = false;
  platform::Handle<platform::Object> buildReminder;

  // Callable at any time from anywhere.
  static int GetPerkRadiationExtraSeconds();
  static int GetPerkStorageMaxStashValue();
  static int GetPerkRadioDealBonus();
  static int GetPerkLibraryBonus();
  static int GetPerkSewingBonus();

  void ButtonPressReceived(int buttonCode) override;
  void Init() override;
  void OnConstructEnabled() override;
  void OnEnterConstruct() override;
  void ProcessConstruct() override;

  void AttemptUpgradeConstruct(bool isBuildStage);
  void UpdatePerkParameters();
  void UpdateInventoryContainerFilter();
  void UpdateRenderAssets();
  bool ValidatePlayerHasTheResourcesToUpgrade() { return HasResources(); }
  // The function text of the page for the current level.
  std::string PerkFunctionText() const;

 protected:
  void OnProfileDataLoaded() override { UpdatePerkParameters(); }
};
