/*
 * Steps the player through one run as a state machine driven by Process: the map becoming ready
 * places the player, the live flag starts play, and a win or loss starts a timer that leads to
 * DEAD. Init has to run before Process, because it fetches the level director and enters INIT; the
 * default state IDLE would skip the placement. During play Process sets turn and speed from the
 * finger, and FixedUpdate moves the body with them. Damage from collisions and triggers only
 * lowers health, and the next playing step notices that it is used up and ends the run. Both
 * endings share willDie, so the first one shuts out the other.
 */
#include "game/player/clJumper.h"

#include <algorithm>
#include <cmath>

#include "game/audio/clGameFx.h"
#include "game/core/clEngineParts.h"
#include "game/core/clEngineStatics.h"
#include "game/core/clGameMetaCommand.h"
#include "game/core/clGameRefs.h"
#include "game/core/clLevelDirector.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/core/clSubMainStatics.h"
#include "game/economy/clConstructPerk.h"
#include "game/economy/clIdleManager.h"
#include "game/economy/clTutorial.h"
#include "game/input/clInputTranslator.h"
#include "game/input/clJoystickMaster.h"
#include "game/interactables/clBuildTarget.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/persistence/clProfileManager.h"
#include "game/player/clFeverIndicator.h"
#include "game/player/clPlayerHud.h"
#include "game/runobjects/clEnemyBase.h"
#include "game/runobjects/clEnemyDispenser.h"
#include "game/runobjects/clEnemyFactory.h"
#include "game/runobjects/clPlatformBase.h"
#include "game/things/clInventorySourceBase.h"
#include "game/world/clMainCamera.h"
#include "game/world/clWorld.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

// Binds names to members for the scene and for messages. The strings are separate from the C++
// names, so renaming a member leaves its string as it was, and data or senders using that string
// still match.
PLATFORM_COMPONENT(clJumper) {
  b.Field("isInvincible", &clJumper::isInvincible);
  b.Field("DEBUG_changeState", &clJumper::DEBUG_changeState);
  b.Field("DEBUG_showVectors", &clJumper::DEBUG_showVectors);
  b.Field("DEBUG_supressFire", &clJumper::DEBUG_supressFire);
  b.Field("DEBUG_supressZmotion", &clJumper::DEBUG_supressZmotion);
  b.Field("DEBUG_KillLevel", &clJumper::DEBUG_KillLevel);
  b.Field("theMesh", &clJumper::theMesh);
  b.Field("animator", &clJumper::animator);
  b.Field("handPropCrowbar", &clJumper::handPropCrowbar);
  b.Field("handPropLockpick", &clJumper::handPropLockpick);
  b.Field("handPropAxe", &clJumper::handPropAxe);
  b.Field("handAxeBladePivot", &clJumper::handAxeBladePivot);
  b.Field("handPropHammer", &clJumper::handPropHammer);
  b.Field("rb", &clJumper::rb);
  b.Field("cameraLookPivot", &clJumper::cameraLookPivot);
  b.Field("cameraPosPivot", &clJumper::cameraPosPivot);
  b.Field("playerVirtualHead", &clJumper::playerVirtualHead);
  b.Field("scanner", &clJumper::scanner);
  b.Field("exitToShelterPrefab", &clJumper::exitToShelterPrefab);
  // The weapons live inside loadout, not in clJumper itself, so a member pointer cannot reach
  // them. The accessor returns a reference, so that a loaded value lands in the real array and not
  // in a copy.
  b.Field("weaponsArray", [](clJumper& j) -> auto& { return j.loadout.weaponsArray; });
  b.Field("backpack", &clJumper::backpack);
  b.Field("feverAxe", &clJumper::feverAxe);
  b.Field("feverHammer", &clJumper::feverHammer);
  b.Handler(clNotificationNames::NTF_ACCEPT_ITEM_RESULT, &clJumper::NTF_ACCEPT_ITEM_RESULT);
  b.Handler(clNotificationNames::NTF_ACCEPT_NAVIGATION_RESULT, &clJumper::NTF_ACCEPT_NAVIGATION_RESULT);
  b.Handler(clNotificationNames::NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT, &clJumper::NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT);
  b.Handler(clNotificationNames::NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE,
            &clJumper::NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE);
  b.Handler(clNotificationNames::NTF_INV_CONT_USAGE_WEP_BATON, &clJumper::NTF_INV_CONT_USAGE_WEP_BATON);
  b.Handler("ANIM_EV_AXE_HARVEST_HIT", &clJumper::ANIM_EV_AXE_HARVEST_HIT);
  b.Handler("ANIM_EV_HAMMER_BUILD_HIT", &clJumper::ANIM_EV_HAMMER_BUILD_HIT);
  b.Handler("ANIM_EV_ANIM_STARTED", &clJumper::ANIM_EV_ANIM_STARTED);
  b.Handler("ANIM_EV_ANIM_ENDED", &clJumper::ANIM_EV_ANIM_ENDED);
}

namespace {

// Awake subscribes to this list, and OnDestroy and Finish unsubscribe from it, so the two sides
// cannot drift apart. Each name also has a Handler line in the registration above; a new
// notification needs both entries.
constexpr const char* kNotifications[] = {
    clNotificationNames::NTF_ACCEPT_ITEM_RESULT,
    clNotificationNames::NTF_ACCEPT_NAVIGATION_RESULT,
    clNotificationNames::NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT,
    clNotificationNames::NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE,
    clNotificationNames::NTF_INV_CONT_USAGE_WEP_BATON,
};

// Screens squatter than this widen the model.
constexpr float kWidenRatioLimit = 1.78f;

// Share of the remaining distance covered per call, not per second: a gap of 1 becomes 0.95, then
// 0.9025, so the pivot eases in and its speed follows the frame rate.
constexpr float kLookPivotFollow = 0.05f;

constexpr float kRadiationDamage = 2.0f;

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Also works with a above b, which Start relies on: from 1.8 to 1.2, a value of 1.5 gives -0.3 /
// -0.6 = 0.5. Equal ends return 0 instead of dividing by zero.
float InverseLerp01(float a, float b, float v) {
  if (a == b) return 0.0f;
  return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace

void clJumper::Awake() {
  layerMaskGround = platform::LayerMask({"Ground"});
  layerMaskGroundAndWalls = platform::LayerMask({"Ground", "PlayerWalls"});
  layerMaskEnemy = platform::LayerMask({"Enemy"});
  layerMaskCollision = platform::LayerMask({"Collision"});
  layerMaskScavengerAI = platform::LayerMask({"ScavengerAI"});
  if (isInvincible) platform::log::Warning("Player is invincible by default");
  for (const char* name : kNotifications) clNotificationCenter::AddObserver(this, name);
  for (auto* prop : {&handPropCrowbar, &handPropLockpick, &handPropAxe, &handPropHammer})
    if (platform::Object* o = prop->Get()) o->SetActive(false);
  // Remembered before anything moves the pivot, because ProcessLookPivot uses this as the rest
  // position it returns to.
  if (const platform::Transform* pivot = cameraLookPivot.Get()) defaultCameralookPivotPosition = pivot->LocalPosition();
}

void clJumper::OnDestroy() {
  for (const char* name : kNotifications) clNotificationCenter::RemoveObserver(this, name);
}

void clJumper::Start() {
  GetTransform().SetPosition(cDEFAULT_POS);
  staticPlayerPosition = GetTransform().Position();
  if (const platform::input::Input* input = GetScene().GetServices().input) {
    const float width = static_cast<float>(input->ScreenWidth());
    const float height = static_cast<float>(input->ScreenHeight());
    // The width test comes first so that a screen without a size never reaches the division.
    if (width > 0 && height / width < kWidenRatioLimit)
      if (platform::Object* mesh = theMesh.Get()) {
        glm::vec3 scale = mesh->GetTransform().LocalScale();
        // Replaces the model's own x scale rather than multiplying it. A ratio of 1.5 gives 1.25,
        // and 1.2 or less gives the full 1.5. The ramp starts at 1.8, a little above the limit, so
        // a screen just under 1.78 begins at about 1.02.
        scale.x = Lerp01(1.0f, 1.5f, InverseLerp01(1.8f, 1.2f, height / width));
        mesh->GetTransform().SetLocalScale(scale);
      }
  }
  UpdateStatsToIdleManager();
}

// Copies the carry, harvest and build values into the player, so a later change in the idle
// manager has no effect until this runs again. Start calls it once and Process again when the game
// goes live, which picks up changes made while waiting.
void clJumper::UpdateStatsToIdleManager() {
  clIdleManager* idle = clIdleManager::GetInstance();
  // Without an idle manager the stats are those for three zero inputs, so the fields still get
  // defined values.
  const clIdleManager::stPlayerStats stats =
      idle ? idle->GetPlayerStats() : clIdleManager::PlayerStatsFor(0.0f, 0.0f, 0.0f);
  baseWoodCarryCapacity = stats.baseWoodCarryCapacity;
  baseHitHarvestValue = stats.baseHitHarvestValue;
  baseHitBuildValue = stats.baseHitBuildValue;
  playerMaxBuildHitCap = stats.playerMaxBuildHitCap;
}

// Prepares a run but does not place the player, as the map may not be ready yet. A missing
// dispenser or factory is only logged. A missing director leaves Process waiting in INIT, because
// the placement is reached only through it.
void clJumper::Init() {
  if (const clProfileManager* profile = clGameRefs::pProfileManager.Get())
    currentPlayerShopIndex = profile->mGetShopIndex();
  if (clEngineParts* engine = clEngineParts::mFind(*this)) {
    enemyDispenser = engine->mDispenser();
    enemyFactory = engine->mPool();
    maestro = engine->mDirector();
  }
  if (!enemyDispenser) platform::log::Error("Jumper was unable to retrieve enemy dispenser.");
  if (!enemyFactory) platform::log::Error("Jumper was unable to retrieve enemy factory.");
  mSetAnimBool(cANIM_PARAM_DIE, false);
  loadout.HideAllWeapons();
  HolsterWeapon();
  survival.ResetHealth();
  currentState = ePlayerState::INIT;
}

// Runs once per Init, since it leaves INIT for IDLE at its end. Position and rotation come first,
// because the exit below is measured from them.
void clJumper::mPlaceAtStart() {
  const clLevelDirector* director = maestro.Get();
  // Without a map there is no start point: the player stays where it is.
  if (const platform::Transform* start = director ? director->mPlayerStartPos() : nullptr) {
    GetTransform().SetPosition(start->Position());
    GetTransform().SetRotation(start->Rotation());
  }
  // Refreshed here as well as at the end of Process, so that code called further down, such as the
  // scavenger spawn, can already read the new place.
  staticPlayerPosition = GetTransform().Position();
  if (platform::Rigidbody* body = rb.Get()) {
    // Clears leftover motion, which would otherwise carry the player away from the start point.
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  if (clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY)) {
    // Five units straight ahead of the player: a start at the origin facing +Z puts the exit at
    // (0, 0, 5). The static is set even when there is no prefab to show there.
    exitPrefabPos = GetTransform().Position() + 5.0f * GetTransform().Forward();
    if (!exitToShelterPrefab.empty()) {
      clEngineParts* engine = clEngineParts::mFind(*this);
      if (platform::Object* exit =
              GetScene().Instantiate(exitToShelterPrefab, engine ? &engine->GetTransform() : nullptr)) {
        exit->GetTransform().SetPosition(exitPrefabPos);
        exit->GetTransform().SetRotation(GetTransform().Rotation());
      }
    }
    if (clWorld* world = clWorld::instance.Get()) world->SpawnScavengers();
  }
  if (platform::Object* pack = backpack.Get()) pack->SetActive(false);
  currentState = ePlayerState::IDLE;
  // The perks are read at each placement: an upgrade counts from the next one.
  survival.radiationMaxTime = clJumperSurvival::RadiationMaxTimeFor(clConstructPerk::GetPerkRadiationExtraSeconds(),
                                                                   clEngineStatics::tutorialModeActive);
  loadout.bagMaxCapacity = clJumperLoadout::BagMaxCapacityFor(clConstructPerk::GetPerkSewingBonus());
  if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get()) camera->SkipInitialFlyBy();
  // Scanner and joystick stay off from the placement until mStartPlaying turns both back on, so
  // nothing can be picked or steered before the game is live.
  mPauseScanner(true, 1.0f);
  clJoystickMaster::Hide();
}

void clJumper::mStartPlaying() {
  clJoystickMaster::Show();
  currentState = ePlayerState::FLYING;
  steering.canMove = true;
  mPauseScanner(false, 0.0f);
}

// Does at most one state change per call in the waiting states, so going from a ready map to play
// takes at least three calls: INIT, IDLE, then the live check. DEAD has no case and stays put. The
// animator speed and the static position are updated after the switch, in every state.
void clJumper::Process() {
  switch (currentState) {
    case ePlayerState::INIT:
      if (const clLevelDirector* director = maestro.Get(); director && director->mIsLevelReady())
        mPlaceAtStart();
      break;
    case ePlayerState::IDLE:
      currentState = ePlayerState::WAIT_FOR_GAME_IS_LIVE;
      break;
    case ePlayerState::WAIT_FOR_GAME_IS_LIVE:
      if (clEngineStatics::gameIsLive) {
        UpdateStatsToIdleManager();
        if (clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY)) {
          // Only a city run sets up the loadout. In the tutorial the bag also gets one lockpick
          // and one crowbar, so both tools are at hand from the first step.
          UpdateLoadOut();
          if (clEngineStatics::tutorialModeActive)
            if (clInventorySourceBase* bag = clJumperLoadout::Bag()) {
              bag->AddThing(eThing::TOOL_LOCKPICK, 1);
              bag->AddThing(eThing::TOOL_CROWBAR, 1);
            }
          mStartPlaying();
        } else {
          mStartPlaying();
          // Outside the city the guide is shown only while the tutorial is active; otherwise it is
          // removed for good.
          if (!clEngineStatics::tutorialModeActive) clTutorial::HideAndDestroy();
          else if (clTutorial* guide = clTutorial::instance.Get()) guide->Show();
        }
      }
      break;
    case ePlayerState::FLYING:
      mProcessFlying();
      break;
    case ePlayerState::LOSE:
      mProcessEndTimer(lostElapsedTime, cLOSE_WAIT_TIME, false);
      break;
    case ePlayerState::WIN:
      mProcessEndTimer(winElapsedTime, cWIN_WAIT_TIME, true);
      break;
    default:
      break;
  }
  if (platform::anim::Animator* anim = animator.Get())
    if (anim->HasParameter(cANIM_PARAM_VEL_Z))
      anim->SetFloat(cANIM_PARAM_VEL_Z, steering.AnimatorVelocity());
  staticPlayerPosition = GetTransform().Position();
}

void clJumper::AdvanceRadiation(float dt) {
  // The city is the only place with fallout: exposure grows with the time
  // spent there, against the allowance set at placement.
  if (clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY)) survival.AdvanceRadiation(dt);
}

// One playing step, in an order that matters: exposure may take the last health, so health is
// checked right after it, and the input is read before the steering and the hands use it.
void clJumper::mProcessFlying() {
  const float dt = GetScene().GetTime().deltaTime;
  AdvanceRadiation(dt);
  if (survival.IsOverExposed()) {
    if (survival.TakeRadiationWarning()) mShowInfoText("RADIATION LEVEL\nOVER SAFE LIMIT", 3.0f);
    // The tests before RadiationDamageDue short-circuit, so it is not called at all, and gets no
    // time, while the player is invincible or has no health left.
    if (!isInvincible && survival.hp > 0 && survival.RadiationDamageDue(dt)) TakeDamage(kRadiationDamage);
  }

  // The place where lost health becomes a lost run, whether it came from radiation just above or
  // from a hit since the last call. Returning here keeps input, hands and win checks from acting
  // after the loss.
  if (survival.hp <= 0) {
    TerminateThePlayerAndGameOver();
    return;
  }

  clInputTranslator* translator = clInputTranslator::instance.Get();
  // Has to precede the reads of hasInput and touchDelta below, or they would still describe the
  // previous frame.
  if (translator) translator->ProcessInput();
  hasGroundThisFrame = HasGroundRaycast();

  if (translator && translator->hasInput && steering.canMove) {
    steering.SteerFromScreenDelta(
        clInputTranslator::TranslateDelta(translator->touchDelta.x, translator->touchDelta.y));
  } else {
    // Also reached with a finger down when canMove is off, so a player frozen that way does not
    // keep its last speed.
    steering.Stop();
  }
  steering.ApplyTurn(GetTransform());

  HandleInteractions();
  HandleInteractionBonuses();
  if (loadout.weaponIsEquipped) ProcessWeaponAttack();
  ProcessLookPivot();

  if (flagExecuteNavigation) {
    // Cleared before the win is started, so one request counts once.
    flagExecuteNavigation = false;
    ActivateWinCondition();
  }
  // A bag item's button posts on the frame its finger lifts, while that
  // finger still counts as down: remember that a finger was lifted since
  // the last reset (a prompt opening under a finger resets it), so a tap
  // that started from a lifted finger can use the item.
  if (!mFingerDown()) fingerWasLifterToUseBagItems = true;

  // May follow a win by the flag above in the same call; willDie then makes the second
  // ActivateWinCondition return at once.
  if (const clLevelDirector* director = maestro.Get())
    // A map that failed to load has no targets to win by.
    if (const clPlatformBase* level = director->GetPlatform(); level && level->AllTargetsBuilt())
      ActivateWinCondition();
}

// Serves both endings, with elapsed referring to the win or the loss timer. At 0.016 per call, the
// 4 second wait takes about 250 calls and the 5 second wait 313, so at 60 frames a second they
// last roughly 4.2 and 5.2 seconds.
void clJumper::mProcessEndTimer(float& elapsed, float waitTime, bool won) {
  elapsed += cEND_RUN_TIMER_STEP;
  // Releasing T skips the wait, as 9999 is beyond both limits.
  if (const platform::input::Input* input = GetScene().GetServices().input;
      input && input->GetKeyUp(platform::input::Key::T))
    elapsed = 9999.0f;
  if (elapsed <= waitTime) return;
  clIdleManager* idle = clIdleManager::GetInstance();
  // Once the wait is over this function still runs each frame until the idle manager sets
  // triggerGameOver. The flag keeps the end of the run from being reported again on those frames.
  if (!hasNotifyedIdleManagerOfEndRun) {
    hasNotifyedIdleManagerOfEndRun = true;
    if (clPlayerHud* hud = won ? mHud() : nullptr) hud->HideBuyerText();
    if (idle) idle->EventEndRun(0, 0);
  }
  // Without an idle manager nobody could ever pay out: end the run anyway.
  if (!idle || idle->triggerGameOver) currentState = ePlayerState::DEAD;
}

// Outside FLYING the steering no longer drives the body, so a speed left over from play moves
// nobody during the waits or after the end.
void clJumper::FixedUpdate() {
  if (currentState == ePlayerState::FLYING) steering.PhysicsStep(GetTransform(), rb.Get());
}

bool clJumper::HasGroundRaycast() {
  const glm::vec3 from = GetTransform().Position() + glm::vec3(0, 0.4f, 0);
  // A broken position gives no ray to cast.
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z)) return false;
  const auto hit = platform::physics::Raycast(GetScene(), from,
                                              glm::vec3(0, -1, 0), 1.4f, layerMaskGround,
                                              platform::physics::QueryTriggers::Ignore);
  if (hit) lastGroundNormal = hit->normal;
  return hit.has_value();
}

// Looks up to 1000 units down from pos, with player walls counting as ground. A miss or a broken
// position returns the origin, which looks the same as a hit there. A hit also replaces
// lastGroundNormal, which HasGroundRaycast writes too.
glm::vec3 clJumper::GetGroundAtPos(const glm::vec3& pos) {
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return {0, 0, 0};
  const auto hit = platform::physics::Raycast(GetScene(), pos, glm::vec3(0, -1, 0), 1000.0f, layerMaskGroundAndWalls,
                                              platform::physics::QueryTriggers::Ignore);
  if (!hit) return {0, 0, 0};
  lastGroundNormal = hit->normal;
  return hit->point;
}

// Returns 0 for a hit that is ignored, which is every hit outside FLYING. It does not end the run
// itself, so it can be called from physics callbacks; mProcessFlying deals with empty health.
// Invincibility is not looked at here but by the callers that honour it.
float clJumper::TakeDamage(float damageVal) {
  if (survival.externalGameoverRequest || currentState != ePlayerState::FLYING) return 0;
  clGameFx::ScreenFlash(clGameFx::cFLASH_RED);
  return survival.Hurt(damageVal);
}

// Ends the run as lost. willDie is set before anything else is called, so a nested call, or a win
// in the same frame, returns at once.
void clJumper::TerminateThePlayerAndGameOver() {
  if (willDie) return;
  willDie = true;
  finishedLevel = false;
  mSetScannerActive(false);
  // A lost run costs everything in the bag.
  if (clInventorySourceBase* bag = clJumperLoadout::Bag()) bag->EraseContents();
  lostElapsedTime = 0;
  currentState = ePlayerState::LOSE;
  if (clLevelDirector* director = maestro.Get()) director->EventPlayerLost(false);
  if (clPlayerHud* hud = mHud()) hud->LevelFailedEvent(false, !survival.IsOverExposed());
  // Only logged: the loss carries on the same way in any location.
  if (!clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY))
    platform::log::Error("Invalid termination of player. Player not in the City.");
  bufferDestination = eNavigation::SHELTER;
  mSetAnimBool(cANIM_PARAM_DIE, true);
  if (platform::anim::Animator* anim = animator.Get()) anim->applyRootMotion = true;
  if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get())
    if (platform::Transform* head = playerVirtualHead.Get()) camera->SetAtObjectPositionAndRotation(head);
  // A kinematic body is no longer pushed by forces, so physics does not fight the root motion that
  // now moves the falling player.
  if (platform::Rigidbody* body = rb.Get()) body->isKinematic = true;
  // Knocked out by others, not by the fallout.
  if (!survival.IsOverExposed()) clSubMainStatics::SetNextMessage(clSubMainStatics::cMESSAGE_CAREFUL_OTHERS);
}

// Ends the run as won, from a navigation request or from all targets standing. Does nothing if an
// ending has already begun.
void clJumper::ActivateWinCondition() {
  if (willDie) return;
  mPlayGameSound(clGameDefs::cSOUND_WIN);
  if (clEngineStatics::tutorialModeActive) clTutorial::HideAndDestroy();
  willDie = true;
  finishedLevel = true;
  mSetScannerActive(false);
  // The player stays in sight beside what it built, tools put away, while
  // the camera admires both.
  RequestHandsInteraction(eHandsInteraction::IDLE, false);
  mStandBesideBuilt();
  winElapsedTime = 0;
  const clIdleManager* idle = clIdleManager::GetInstance();
  const clLevelDirector* director = maestro.Get();
  const int level = director ? director->mCurrentLevel() : 0;
  // Worked out before the director and the HUD hear of the win, so that mBuildEarnings already
  // gives this run's amount when they react. It is 0 without an idle manager.
  buildEarnings = idle ? static_cast<int>(clIdleManager::RunEarningsFor(idle->GetStrengthUpgradeCost(),
                                                                        idle->GetSpeedUpgradeCost(),
                                                                        idle->GetSkippingUpgradeCost(), level))
                       : 0;
  if (clInventorySourceBase* bag = clJumperLoadout::Bag()) bag->EraseContents();
  if (clLevelDirector* d = maestro.Get()) d->EventPlayerWin();
  if (clPlayerHud* hud = mHud()) hud->LevelCompletedEvent();
  if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get()) camera->AdmireTree();
  currentState = ePlayerState::WIN;
  if (platform::Rigidbody* body = rb.Get()) body->isKinematic = true;
  clJoystickMaster::Hide();
}

// Without a finished target, or without bounds for it, the player stays where it is and keeps its
// facing.
void clJumper::mStandBesideBuilt() {
  const clBuildTarget* built = clBuildTarget::lastBuiltTarget.Get();
  glm::vec3 lo, hi;
  if (!built || !built->mStructureBounds(lo, hi)) return;
  const glm::vec3 centre = (lo + hi) * 0.5f;
  glm::vec3 p = GetTransform().Position();
  // Inside the structure's ground plan (or touching it): step out the
  // shortest way.
  lo -= glm::vec3(cWIN_CLEARANCE);
  hi += glm::vec3(cWIN_CLEARANCE);
  if (p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z) {
    // Distances to the four sides of the widened plan; the smallest picks the side to leave by.
    // With walls from 0 to 4 on both axes the plan runs from -0.6 to 4.6, so a player at x 1, z 2
    // gets 1.6, 3.6, 2.6 and 2.6 and is moved to x -0.6. On a tie the earlier entry wins. Height
    // plays no part.
    const float out[4] = {p.x - lo.x, hi.x - p.x, p.z - lo.z, hi.z - p.z};
    const int side = static_cast<int>(std::min_element(out, out + 4) - out);
    if (side == 0) p.x = lo.x;
    else if (side == 1) p.x = hi.x;
    else if (side == 2) p.z = lo.z;
    else p.z = hi.z;
    GetTransform().SetPosition(p);
    staticPlayerPosition = p;
  }
  // Turned away from it, towards the admiring camera.
  const glm::vec3 away{p.x - centre.x, 0, p.z - centre.z};
  // A player almost exactly at the centre has no direction to turn to and keeps its facing. The
  // limit is on the squared length, so it means 0.001 units. The height is left out of the
  // direction, which keeps the player upright.
  if (away.x * away.x + away.z * away.z > 1e-6f) GetTransform().LookAt(p + away);
}

// Undoes what the run set up: the subscriptions from Awake and, in the city, the scavengers from
// mPlaceAtStart. OnDestroy removes the same observers, which covers a player destroyed without
// Finish.
void clJumper::Finish() {
  for (const char* name : kNotifications) clNotificationCenter::RemoveObserver(this, name);
  if (clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY))
    if (clWorld* world = clWorld::instance.Get()) world->TerminateScavengers();
}

void clJumper::SetAnimationTrigger(const std::string& trig) {
  platform::anim::Animator* anim = animator.Get();
  if (!anim) return;
  // Drops a melee swing still waiting to play, so it cannot fire after the new animation. When
  // trig is the melee trigger itself, it is cleared and then set again.
  if (anim->HasParameter(cANIM_PARAM_MELEE_ATTACK_TRIGGER)) anim->ResetTrigger(cANIM_PARAM_MELEE_ATTACK_TRIGGER);
  if (anim->HasParameter(trig)) anim->SetTrigger(trig);
}

// Something tagged Deadly without an enemy script deals a blow meant to kill outright. An enemy
// hurts the player only from a larger z: at z 5 against a player at 3 it does, at z 2 it does not.
// The enemy takes 100 in both cases.
void clJumper::OnCollisionEnter(const platform::Collision& c) {
  if (willDie || isInvincible) return;
  platform::Object* other = c.GetObject();
  if (!other || !other->CompareTag("Deadly")) return;
  clEnemyBase* enemy = other->GetComponent<clEnemyBase>();
  if (!enemy) {
    TakeDamage(999999.0f);
    return;
  }
  if (other->GetTransform().Position().z > GetTransform().Position().z) TakeDamage(enemy->GetDamagePower());
  enemy->NotifyTakeDamage(100);
}

void clJumper::OnTriggerEnter(platform::Collider& other) {
  platform::Object& o = other.GetObject();
  if (o.CompareTag("GameMetaCommand")) {
    if (!o.GetComponent<clGameMetaCommand>()) platform::log::Error("Game meta command has no script");
  } else if (o.CompareTag("ScavengerAIMeleeWeapon")) {
    // Charged once per entry of the weapon's trigger; staying inside it costs nothing more.
    TakeDamage(cBASE_HP_LOSS_BY_MELEE_HIT);
  } else if (o.CompareTag("LootBuildingTrigger")) {
    o.SendMessage("PlayerEnteredTrigger");
  }
}

// Counterpart of the entry message, so a loot building hears of both arrival and departure.
void clJumper::OnTriggerExit(platform::Collider& other) {
  platform::Object& o = other.GetObject();
  if (o.CompareTag("LootBuildingTrigger")) o.SendMessage("PlayerExitedTrigger");
}

void clJumper::ProcessLookPivot() {
  platform::Transform* pivot = cameraLookPivot.Get();
  if (!pivot) return;
  float targetHeight = defaultCameralookPivotPosition.y;
  // Starts from the rest height, which stays the target unless this call changes it through the
  // reference.
  mLookPivotTargetHeight(targetHeight);
  // A build target with broken marks must not throw the camera away.
  if (!std::isfinite(targetHeight)) targetHeight = defaultCameralookPivotPosition.y;
  const glm::vec3 goal{defaultCameralookPivotPosition.x, targetHeight, defaultCameralookPivotPosition.z};
  const glm::vec3 p = pivot->LocalPosition();
  pivot->SetLocalPosition(p + (goal - p) * kLookPivotFollow);
}

// Null when there is no engine or when its HUD is of another type, so callers test the result and
// simply show nothing.
clPlayerHud* clJumper::mHud() const {
  const clEngineParts* engine = clEngineParts::mFind(*this);
  return engine ? dynamic_cast<clPlayerHud*>(engine->mHud()) : nullptr;
}

void clJumper::mShowInfoText(const std::string& text, float seconds) {
  if (clPlayerHud* hud = mHud()) hud->DisplayInfoText(text, seconds);
}

// Parameters the animator does not have are skipped, so a model with a smaller animation set still
// works.
void clJumper::mSetAnimBool(const std::string& name, bool value) {
  if (platform::anim::Animator* anim = animator.Get())
    if (anim->HasParameter(name)) anim->SetBool(name, value);
}

bool clJumper::mFingerDown() const { return !clInputTranslator::VerifyNoInput(); }

double clJumper::mNow() const { return GetScene().GetTime().time; }
