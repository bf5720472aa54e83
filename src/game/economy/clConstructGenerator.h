#pragma once
// Shelter buildings that produce one thing over real time, also while the
// shelter is hidden or the game is closed (for at most one day), into a
// stash the player collects.
#include <cstdint>

#include "game/economy/clConstruct.h"
#include "game/economy/clConstructBuildableRenderer.h"

class clConstructGeneratorRenderer : public clConstructBuildableRenderer {
 public:
  platform::Handle<platform::TextLabel> txtLevel;
  platform::Handle<platform::TextLabel> txtStash;
  platform::Handle<platform::TextLabel> txtUpgrade;
  platform::Handle<platform::TextLabel> txtCollect;
  platform::Handle<platform::TextLabel> txtRate;
  platform::Handle<platform::SpriteRenderer> srGeneratedThingIcon;
  platform::Handle<platform::SpriteRenderer> srGeneratedThingPreviewIcon;
  platform::Handle<platform::SpriteRenderer> srUpgradeBtn;
  platform::Handle<platform::SpriteRenderer> srCollectBtn;
  platform::Handle<clMenuTouchComponent> tcBtnCollect;
  platform::Handle<clMenuTouchComponent> tcBtnUpgrade;
};

class clConstructGenerator : public clConstructWithCost {
 public:
  static constexpr int cBUTTON_BUILD = 0;
  static constexpr int cBUTTON_UPGRADE = 1;
  static constexpr int cBUTTON_COLLECT = 2;
  static constexpr float cSECONDS_PER_HOUR = 3600;
  static constexpr float cDEBUG_SECONDS_PER_HOUR = 300;
  // Time away is credited up to one day.
  static constexpr int64_t cMAX_AWAY_SECONDS = 86'400;

  bool DEBUG_HOUR_IS_MINUTE = false;
  bool canUpgrade = true;
  int generateRate = 2;
  bool canCollect = true;
  float generatorElapsedTime = 0;
  int maxStash = 20;
  eThing generatedThing = eThing::RES_FOOD;
  platform::Handle<clConstructGeneratorRenderer> vr;
  platform::Handle<platform::Object> worldNotBuiltRoot;
  platform::Handle<platform::Object> worldBuiltRoot;
  bool useCollectReminder = false;
  platform::Handle<platform::Object> collectReminder;

  // Whole seconds from aLastSession to aNow, clamped to 0 … one day: a clock
  // set back credits nothing and a damaged stamp cannot overflow.
  static int64_t AwaySeconds(int64_t aLastSession, int64_t aNow);
  // Seconds per unit at the current rate.
  float ProductionPeriod() const;

  void ButtonPressReceived(int buttonCode) override;
  void Init() override;
  void ProcessConstruct() override;
  void OnConstructEnabled() override;
  void OnEnterConstruct() override;

  void UpdateInventoryContainerFilter();
  void ProcessGenerationOfResource(float aFrameTime);
  void UpdateGeneratorParameters();
  void UpdateRenderAssets();
  bool ValidatePlayerHasTheResourcesToUpgrade() { return HasResources(); }
  void AttemptUpgradeGenerator(bool isBuildStage);
  void AttemptCollect();

 protected:
  void OnProfileDataLoaded() override;
};
