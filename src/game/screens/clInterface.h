#pragma once
// The in-run overlay: the top bar with the wood read-out, a timed info
// banner, the bag and weapon buttons, the win panel. Created with the run's
// objects (the engine template) and living in the menu camera's space; its
// panels move with position components.
//
// The engine and the level director reach it through its named handlers
// "Show", "Finish" and "SetupForCurrentWorldLocation", the player through
// clPlayerHud.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "game/core/clCountUp.h"
#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clMenuScaler.h"
#include "game/player/clPlayerHud.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clGoToReload;
class clInventorySourceBase;
class clJumper;
class clLevelDirector;
class clMenuGauge;

class clInterface : public platform::Component, public clPlayerHud {
 public:
  static constexpr int cACTIVE_TOP_PIVOT_DEFAULT = 0;
  static constexpr int cMODE_SHELTER = 0;
  static constexpr int cMODE_CITY = 1;
  static constexpr int cMODE_MARKET = 2;
  static constexpr int cMODE_LUMBER_CUT = 3;

  static inline const std::string cPARTICLE_CONFETTI = "ConfettiCelebration";
  static inline const glm::vec3 cCONFETTI_POSITION{0, 3, 0};
  static constexpr float cBAG_SPRING_DELAY = 0.5f;
  static constexpr float cBAG_AUTO_CLOSE_DISTANCE = 1.0f;
  static constexpr float cFAIL_INFO_TIME = 3.0f;
  static constexpr float cINFO_DEFAULT_TIME = 1.0f;
  // A wood gain flies a trail from the player's middle to the read-out, a
  // spend from the read-out to the player.
  static constexpr float cWOOD_TRAIL_TIME = 0.45f;
  static constexpr float cWOOD_TRAIL_STAY = 0.1f;
  static inline const glm::vec3 cWOOD_TRAIL_RISE{0, 1.2f, 0};
  // The info texts the player shows, and how long each stays up.
  static inline const std::pair<const char*, float> cINFO_TEXT_DURATIONS[] = {
      {"RADIATION LEVEL\nOVER SAFE LIMIT", 3.0f}, {"CANNOT CARRY MORE WOOD", 0.5f}, {"GET MORE WOOD", 1.0f},
      {"BAG FULL\nRETURN TO BIKE", 5.0f},          {"UNEQUIP WEAPON AND LOOT", 4.0f},
  };

  int activeTopPivot = cACTIVE_TOP_PIVOT_DEFAULT;
  platform::Handle<clMenuPositionComponent> pivotTop;
  platform::Handle<clMenuPositionComponent> pivotBagInventory;
  platform::Handle<clMenuPositionComponent> pivotBagButton;
  platform::Handle<clMenuPositionComponent> pivotWeaponButton;
  platform::Handle<clMenuPositionComponent> pivotLumberCutLeft;
  platform::Handle<platform::TextLabel> txtBagCapacity;
  platform::Handle<platform::TextLabel> txtHp;
  platform::Handle<platform::TextLabel> txtInfo;
  platform::Handle<platform::TextLabel> txtCompassDist;
  platform::Handle<platform::TextLabel> txtWoodStock;
  platform::Handle<platform::Object> infoRoot;
  float infoClearTime = 0;
  bool infoActive = false;
  int interfaceMode = cMODE_LUMBER_CUT;
  platform::Handle<platform::Object> modeCityRoot;
  platform::Handle<platform::Object> modeShelterRoot;
  platform::Handle<platform::Object> modeLumbercutRoot;
  platform::Handle<clMenuGauge> gaugeRadiation;
  platform::Handle<platform::Transform> arrowRoot;
  platform::Handle<platform::SpriteRenderer> srBagIcon;
  platform::Handle<platform::SpriteRenderer> srWeaponIcon;
  platform::Handle<platform::SpriteRenderer> spriteWeaponIconEquiped;
  platform::Handle<platform::SpriteRenderer> spriteWeaponIconNotEquiped;
  platform::Handle<clInventorySourceBase> bagInventory;
  platform::Handle<clMenuScaler> scalerWoodStockText;
  platform::Handle<platform::Object> winRoot;
  platform::Handle<platform::Object> txtBuyer;
  // The trails a bump of the wood read-out flies (the first free one), and
  // the read-out's end of them.
  std::vector<platform::Handle<clGoToReload>> woodTrails;
  platform::Handle<platform::Transform> woodTrailTarget;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetupForCurrentWorldLocation();
  void Show();
  void Hide();
  void DisplayInfoText(const std::string& txt, float clearTime) override;
  void ResetInfo();
  void LevelCompletedEvent() override;
  void LevelFailedEvent(bool failIsRetry, bool ko) override;
  void ShowBag() override;
  void HideBag() override;
  void UpdateWeaponIcon() override;
  void BumpWoodStockCount() override;
  void HideBuyerText() override;
  void NTF_ICO_BAG();
  void NTF_ICO_WEAPON();
  void Finish();
  void ShowNewBest() {}
  void UpdateTopPivotData();
  // The run's tutorial guide, for the player that has no reference to it.
  void ShowTutorial();
  void HideAndDestroyTutorial();
  // The named-handler form of DisplayInfoText.
  void mDisplayInfoTextHandler(const std::string& txt);

  // One step of a read-out counter toward its target: by 1 when the gap is
  // under 10, else by a tenth of it.
  static int StepCounterToward(int buffer, int target);
  // 100 at full health, 0 at or below 0, else the truncated percentage.
  static int HealthPercentage(float hp, float maxHp);
  // How long a text shown by name only stays up.
  static float InfoTextDuration(const std::string& txt);

  bool BagIsShowing() const { return bagIsShowing; }
  bool IsObservingButtons() const { return observingButtons; }
  // The mode of a world location (clWorld::eWorldLocation as int); no
  // location plays the lumber-cut mode.
  static int ModeForLocation(int location);
  // "12/50": the wood held and the carry capacity.
  static std::string FormatWoodStock(int64_t wood, int64_t capacity);

 private:
  // The run's player and director, looked up through the current engine
  // each time: the world may go before this HUD does.
  clJumper* mPlayer() const;
  clLevelDirector* mDirector() const;
  void mUpdateOtherModeReadouts(const clJumper& player);
  int mBagWood();
  // A finger put down anywhere but on the open bag closes it.
  void mCloseBagOnTouchOutside();

  int goldBuffer = 0;
  int healthBuffer = -10;
  // The bag's wood at the last read-out; the number shown runs to it.
  int woodShown = 0;
  clCountUp woodCount;
  bool bagIsShowing = false;
  bool observingButtons = false;
  glm::vec3 playerPosWhenInventoryOpened{0, 0, 0};
};
