#pragma once
// The player character. A run, seen from the player: it is placed at the
// level's start point, waits until the game is live, walks and turns under
// the finger, cuts trees and hammers the level's build targets, and ends the
// run by winning (every build target standing) or losing; then it waits for
// the earnings to be taken and reports itself gone (DEAD, 333).
//
// The hands (axe, hammer, searching), the prompts, weapons and bag items live
// in clJumperActions.cpp. The player owns one piece per other concern, each
// in a file of its own: tapBonus (the timed-tap state of a swing), survival
// (health and radiation), loadout (the bag, the found thing waiting for it,
// the weapons) and steering (the finger's turn and forward speed). What the
// folders below player/ ask of it is each an interface of theirs it
// implements.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "game/core/clJumperStatics.h"
#include "game/core/clNotification.h"
#include "game/economy/clEconomyPlayer.h"
#include "game/interactables/clInteractableUser.h"
#include "game/player/clJumperLoadout.h"
#include "game/player/clJumperSteering.h"
#include "game/player/clJumperSurvival.h"
#include "game/player/clJumperTapBonus.h"
#include "game/runobjects/clRunTarget.h"
#include "game/things/clScavengingThing.h"
#include "game/world/clCameraTarget.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clEnemyDispenser;
class clEnemyFactory;
class clLevelDirector;
class clInteractableBase;
class clInteractableScanner;
class clInventorySourceBase;
class clScavengerAI;
class clFeverIndicator;
class clPlayerHud;
namespace platform {
class Rigidbody;
namespace anim {
class Animator;
}
}  // namespace platform

class clJumper : public platform::Component,
                 public clJumperStatics,
                 public clCameraTarget,
                 public clInteractableUser,
                 public clRunTarget,
                 public clEconomyPlayer {
 public:
  enum class ePlayerState : int {
    IDLE = 0,
    INIT = 1,
    FLYING = 2,
    LOSE = 3,
    WIN = 6,
    WAIT_FOR_GAME_IS_LIVE = 7,
    TURN_AWAY_FROM_BIKE = 10,
    DEAD = 333,
  };

  enum class eHandsInteraction : int {
    IDLE = 0,
    SEARCHING = 1,
    USING_CROWBAR = 2,
    USING_LOCKPICK = 3,
    TALKING = 4,
    AXING = 5,
    BUILDING = 6,
  };

  // Where a travel point leads.
  using eNavigation = clInteractableNavigate::eNavigation;

  using eThing = clScavengingThing::eThing;

  static inline const std::string cPREFAB_PLAYERS_PATH = "Game/Players/";
  static constexpr float cBASE_RADIATION_MAX_SECONDS = clJumperSurvival::cBASE_RADIATION_MAX_SECONDS;
  static constexpr int cBASE_BAG_MAX_CAPACITY = clJumperLoadout::cBASE_BAG_MAX_CAPACITY;
  static constexpr float cBASE_HP = clJumperSurvival::cBASE_HP;
  static constexpr float cBASE_HP_LOSS_BY_MELEE_HIT = 10.0f;
  static constexpr float cHARVEST_PERCENTAGE_PER_AXE_HIT = 0.2f;
  // How far from the finished structure's walls the player stands at the win.
  static constexpr float cWIN_CLEARANCE = 0.6f;
  // Where a bonus bursts when no tool is in the hands: the player's chest.
  static constexpr float cTOOL_HIT_HEIGHT = 1.0f;
  // Where a hit shakes leaves out of the crown, above the tree's foot.
  static constexpr float cLEAVES_HEIGHT = 2.6f;
  // The end-of-run timers count this per processed frame, not the frame time.
  static constexpr float cEND_RUN_TIMER_STEP = 0.016f;
  static constexpr float cWIN_WAIT_TIME = 5.0f;
  static constexpr float cLOSE_WAIT_TIME = 4.0f;

  static inline const glm::vec3 cDEFAULT_POS{0, 0, 0};
  static inline const std::string cANIM_PARAM_VEL_Z = "paramVelZ";
  static inline const std::string cANIM_PARAM_IDLE = "paramIdle";
  static inline const std::string cANIM_PARAM_SEARCHING = "paramSearching";
  static inline const std::string cANIM_PARAM_TOOL_CROWBAR = "paramToolCrowbar";
  static inline const std::string cANIM_PARAM_TOOL_LOCKPICK = "paramToolLockpick";
  static inline const std::string cANIM_PARAM_TOOL_AXE = "paramToolAxe";
  static inline const std::string cANIM_PARAM_TOOL_HAMMER = "paramToolHammer";
  static inline const std::string cANIM_PARAM_TALKING = "paramTalking";
  static inline const std::string cANIM_PARAM_WEAPON_EQUIPPED = "paramWeaponEquipped";
  static inline const std::string cANIM_PARAM_DIE = "paramDie";
  static inline const std::string cANIM_PARAM_MELEE_ATTACK_TRIGGER = "paramMeleeAttack";

  static inline glm::vec3 exitPrefabPos{0, 0, 0};
  static inline eNavigation bufferDestination = eNavigation::SHELTER;

  ePlayerState currentState = ePlayerState::IDLE;
  // The run is ending (set on both winning and losing).
  bool willDie = false;
  bool isInvincible = false;
  bool finishedLevel = false;
  bool DEBUG_changeState = false;
  bool DEBUG_showVectors = false;
  bool DEBUG_supressFire = false;
  bool DEBUG_supressZmotion = false;
  bool debugAutoStep = false;
  int DEBUG_KillLevel = -1;
  platform::Handle<clEnemyDispenser> enemyDispenser;
  platform::Handle<clEnemyFactory> enemyFactory;
  platform::Handle<clLevelDirector> maestro;
  platform::Handle<platform::Object> theMesh;
  platform::Handle<platform::anim::Animator> animator;
  eHandsInteraction currentHandsInteraction = eHandsInteraction::IDLE;
  platform::Handle<platform::Object> handPropCrowbar;
  platform::Handle<platform::Object> handPropLockpick;
  platform::Handle<platform::Object> handPropAxe;
  platform::Handle<platform::Transform> handAxeBladePivot;
  platform::Handle<platform::Object> handPropHammer;
  int collectedGold = 0;
  int scorePoints = 0;
  platform::Handle<platform::Rigidbody> rb;
  bool hasGroundThisFrame = true;
  platform::Handle<platform::Transform> cameraLookPivot;
  platform::Handle<platform::Transform> cameraPosPivot;
  platform::Handle<platform::Transform> playerVirtualHead;
  platform::Handle<clInteractableScanner> scanner;
  std::string exitToShelterPrefab;
  platform::Handle<platform::Object> backpack;
  int baseHitHarvestValue = 0;
  int baseHitBuildValue = 0;
  int baseWoodCarryCapacity = 0;
  int playerMaxBuildHitCap = 0;
  int buildEarnings = 0;
  platform::Handle<clFeverIndicator> feverAxe;
  platform::Handle<clFeverIndicator> feverHammer;
  int currentPlayerShopIndex = 0;
  uint32_t layerMaskGround = 0;
  uint32_t layerMaskGroundAndWalls = 0;
  uint32_t layerMaskEnemy = 0;
  uint32_t layerMaskCollision = 0;
  uint32_t layerMaskScavengerAI = 0;
  float winElapsedTime = 0;
  float lostElapsedTime = 0;
  bool fireAnimationEventRequestFlag = false;
  bool externalVictoryRequest = false;
  bool hasNotifyedIdleManagerOfEndRun = false;
  bool flagExecuteNavigation = false;
  bool fingerWasLifterToUseBagItems = false;
  glm::vec3 defaultCameralookPivotPosition{0, 0, 0};
  glm::vec3 lastGroundNormal{0, 1, 0};

  clJumperTapBonus tapBonus;
  clJumperSurvival survival;
  clJumperLoadout loadout;
  clJumperSteering steering;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const platform::Collision& c) override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  // Part of the run, driven by the engine.
  void Init();
  void Process();
  void Finish();
  void UpdateStatsToIdleManager();
  float TakeDamage(float damageVal);
  void TerminateThePlayerAndGameOver();
  void ActivateWinCondition();
  bool HasGroundRaycast();
  glm::vec3 GetGroundAtPos(const glm::vec3& pos);
  void ProcessLookPivot();
  void CollectGold(int amount) override { collectedGold += amount; }
  static void AddBasicSurvivalKitOnTutorial() { clJumperLoadout::AddBasicSurvivalKitOnTutorial(); }
  void SetAnimationTrigger(const std::string& trig);

  // One frame of exposure: grows only in the city.
  void AdvanceRadiation(float dt);
  // Whether a take-item or travel prompt is waiting for its answer.
  bool IsAwaitingItemAnswer() const { return awaitingItemAnswer; }
  bool IsAwaitingNavigationAnswer() const { return awaitingNavigationAnswer; }

  // The hands (clJumperActions.cpp).
  void HandleInteractions();
  void RequestHandsInteraction(eHandsInteraction theInteraction, bool forceSetInteraction);
  void ClearPreviousHandsInteraction();
  void HandleInteractionBonuses();
  void DeliverAxeBonus(int bonusLevel);
  void DeliverBuildingBonus(int bonusLevel);
  void ANIM_EV_AXE_HARVEST_HIT();
  void ANIM_EV_HAMMER_BUILD_HIT();
  void ANIM_EV_ANIM_STARTED();
  void ANIM_EV_ANIM_ENDED();
  void ConsumeTool(eThing theTool) override;
  void AcceptThingSilent(const clScavengingThing& thing) override;
  void PromptAcceptSearchedThing(const clScavengingThing& thing) override;
  void NTF_ACCEPT_ITEM_RESULT(const clNotification& n);
  void PromptAcceptNavigation(eNavigation destination) override;
  void NTF_ACCEPT_NAVIGATION_RESULT(const clNotification& n);
  void UpdateLoadOut();
  void SetupActiveWeapon();
  void EquipWeapon();
  void HolsterWeapon();
  void ToggleWeaponEquiped();
  void ProcessWeaponAttack();
  // The nearest living scavenger within reach, or null.
  clScavengerAI* SeekNearestScavengerAI();
  // The damage a blow of the current world's player takes: 0 without one.
  static float GetMeleeAttackDamage();
  void NotifyScavengerAIDefeated() override;

  // The folders' views of the player (see the class comment).
  const platform::Transform* mCameraPosPivot() const override { return cameraPosPivot.Get(); }
  const platform::Transform* mCameraLookPivot() const override { return cameraLookPivot.Get(); }
  bool mWillDie() const override { return willDie; }
  bool mWeaponIsEquipped() const override { return loadout.weaponIsEquipped; }
  float mMeleeAttackDamage() const override { return loadout.MeleeAttackDamage(); }
  int mBuildEarnings() const override { return buildEarnings; }
  const clInteractableScanner* mScanner() const override { return scanner.Get(); }
  int mThingRollBonus() const override;
  void NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE();
  void NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT();
  void NTF_INV_CONT_USAGE_WEP_BATON();

  void mPlayGameSound(int soundIdx);
  // Units a hammer hit drains: what is held, capped at what is missing and
  // at the per-hit cap.
  static int HammerFeedUnits(int held, int missing, int hitCap);

 private:
  void mPlaceAtStart();
  // Ends a prompt's freeze: movement, joystick and scanner back.
  void mUnfreezeAfterPrompt(float scannerResumeDelay);
  void mStartPlaying();
  void mProcessFlying();
  void mProcessEndTimer(float& elapsed, float waitTime, bool won);
  // The HUD of this player's run, or null.
  clPlayerHud* mHud() const;
  void mShowInfoText(const std::string& text, float seconds);
  clInteractableBase* mCurrentInteractable() const;
  void mSetScannerActive(bool active);
  void mLookPivotTargetHeight(float& targetHeight) const;
  bool mWithinRangeLastFrame() const;
  void mPauseScanner(bool paused, float resumeDelay);
  void mSetHandProp(eHandsInteraction interaction, bool visible);
  void mSetAnimBool(const std::string& name, bool value);
  // At the win: out of the finished structure's ground plan if the player
  // stands in it, and turned away from it.
  void mStandBesideBuilt();
  // Fires a particle placed in the world under the engine.
  void mFireAt(const std::string& particle, const glm::vec3& position);
  // Where the tool in the hands meets the tree or the site: the axe's blade,
  // the hammer, else the player's chest.
  glm::vec3 mToolHitPoint() const;
  bool mFingerDown() const;
  double mNow() const;

  // An answer only counts for a prompt that is open: a second answer, or
  // one that comes without a prompt, must not add things or move on.
  bool awaitingItemAnswer = false;
  bool awaitingNavigationAnswer = false;
};
