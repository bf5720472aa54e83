// What the player does with its hands: choosing the hands interaction from
// the scanner's target, the axe and hammer impacts, the timed-tap bonuses,
// found things and travel prompts, weapons and bag items.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/core/clGameRefs.h"
#include "game/core/clNotificationNames.h"
#include "game/economy/clConstruct.h"
#include "game/economy/clTutorial.h"
#include "game/core/clMetaDataContainer.h"
#include "game/core/clMonoBase.h"
#include "game/input/clJoystickMaster.h"
#include "game/interactables/clBuildTarget.h"
#include "game/interactables/clInteractableBase.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableConstruct.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/menus/clGenericPopups.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/scene/scene.h"
#include "game/runobjects/clScavengerAI.h"
#include "game/player/clJumper.h"
#include "game/core/clEngineParts.h"
#include "game/core/clEngineStatics.h"
#include "game/player/clFeverIndicator.h"
#include "game/player/clPlayerHud.h"
#include "game/economy/clConstructPerk.h"

#include "game/audio/clSoundManager.h"
#include "game/core/clGameDefs.h"
#include "game/things/clPopupLoadout.h"
#include "game/world/clMainCamera.h"
#include "game/world/clWorld.h"

namespace {

using eAction = clInteractableBase::eAction;

// What each bonus level pays.
constexpr int kBonusMultiplier[3] = {2, 3, 5};

// Radius in world units of the sphere searched around the player. A collider counts once its shape
// touches the sphere, so its object's own position may lie a little farther out.
constexpr float kMeleeRange = 4.5f;
// Cosine of the widest angle at which a swing may start: 0.75 is about 41 degrees to either side
// of the player's forward.
constexpr float kMeleeFacingDot = 0.75f;

// Returns a reference, so the fallback name is a function-level static that outlives the call.
// Entering and leaving a state both look the name up here, which keeps the bool that is cleared
// the same as the bool that was set.
const std::string& AnimBoolFor(clJumper::eHandsInteraction i) {
  static const std::string none;
  switch (i) {
    case clJumper::eHandsInteraction::IDLE: return clJumper::cANIM_PARAM_IDLE;
    case clJumper::eHandsInteraction::SEARCHING: return clJumper::cANIM_PARAM_SEARCHING;
    case clJumper::eHandsInteraction::USING_CROWBAR: return clJumper::cANIM_PARAM_TOOL_CROWBAR;
    case clJumper::eHandsInteraction::USING_LOCKPICK: return clJumper::cANIM_PARAM_TOOL_LOCKPICK;
    case clJumper::eHandsInteraction::TALKING: return clJumper::cANIM_PARAM_TALKING;
    case clJumper::eHandsInteraction::AXING: return clJumper::cANIM_PARAM_TOOL_AXE;
    case clJumper::eHandsInteraction::BUILDING: return clJumper::cANIM_PARAM_TOOL_HAMMER;
  }
  return none;
}

// Leaving one of these states shows the joystick and entering one hides it. Both places ask this
// one test, so that hide and show stay paired.
bool UsesJoystickCue(clJumper::eHandsInteraction i) {
  return i == clJumper::eHandsInteraction::AXING || i == clJumper::eHandsInteraction::BUILDING;
}

// A negative index turns into a huge size_t and fails the same bounds check as one that is too
// large. Missing metadata or a missing icon gives null.
platform::render::SpritePtr ThingIcon(clScavengingThing::eThing kind) {
  const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
  const size_t i = static_cast<size_t>(clScavengingThing::Index(kind));
  return meta && i < meta->srThingIcons.size() ? meta->srThingIcons[i] : nullptr;
}

// Null when the menu manager or its popup manager is absent. The prompts below treat that like a
// popup that failed to open and release the player.
clPopupManager* Popups() {
  clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get();
  return menus ? menus->pPopupManager.Get() : nullptr;
}

}  // namespace

// --- the scanner's target ---------------------------------------------------

clInteractableBase* clJumper::mCurrentInteractable() const {
  const clInteractableScanner* s = scanner.Get();
  return s ? s->currentInteractable.Get() : nullptr;
}

// False without a scanner, so harvesting and building then settle on idle.
bool clJumper::mWithinRangeLastFrame() const {
  const clInteractableScanner* s = scanner.Get();
  return s && s->wasWithinActionRangeLastFrame;
}

void clJumper::mPauseScanner(bool paused, float resumeDelay) {
  if (clInteractableScanner* s = scanner.Get()) s->SetPaused(paused, resumeDelay);
}

void clJumper::mSetScannerActive(bool active) {
  if (clInteractableScanner* s = scanner.Get()) s->GetObject().SetActive(active);
}

// The parameter holds the caller's own height on entry and keeps it on every early return. It is
// replaced only while the player is in range of a build target with at least one wood in the bag.
void clJumper::mLookPivotTargetHeight(float& targetHeight) const {
  const clInteractableBase* target = mCurrentInteractable();
  if (!target || target->action != eAction::BUILD || !mWithinRangeLastFrame()) return;
  if (clJumperLoadout::BagAmount(eThing::RES_WOOD) < 1) return;
  const auto* build = dynamic_cast<const clInteractableBuild*>(target);
  const clBuildTarget* structure = build ? build->buildTarget.Get() : nullptr;
  if (!structure) return;
  const platform::Transform* from = structure->maskStart.Get();
  const platform::Transform* to = structure->maskEnd.Get();
  if (!from || !to) return;
  const float half = structure->height / 2.0f;
  // Both mask ends are lowered by half the structure's height, then blended by progress. With
  // height 2, ends at y 1 and y 3 and progress 0.5, a is 0, b is 2 and the target height becomes
  // 1.
  const float a = from->Position().y - half;
  const float b = to->Position().y - half;
  targetHeight = a + (b - a) * structure->progress;
}

// --- choosing the hands interaction ----------------------------------------

void clJumper::HandleInteractions() {
  // Turns the target's action and progress into one requested state. Requests are not forced, so
  // asking again for the current state costs nothing and does not restart its animation.
  clInteractableBase* target = mCurrentInteractable();
  if (!target) {
    RequestHandsInteraction(eHandsInteraction::IDLE, false);
    return;
  }
  const float progress = target->activationLerpVal;
  switch (target->action) {
    case eAction::SEARCH:
      // Any progress above 0 counts here, a finished search included, while the tools below stop
      // at 1.
      RequestHandsInteraction(progress > 0 ? eHandsInteraction::SEARCHING : eHandsInteraction::IDLE, false);
      break;
    case eAction::REQUIRES_TOOL: {
      // Strictly between the ends: the tool appears once progress has begun and goes away when it
      // reaches 1.
      const bool working = progress > 0 && progress < 1;
      if (target->requiredTool == eThing::TOOL_CROWBAR)
        RequestHandsInteraction(working ? eHandsInteraction::USING_CROWBAR : eHandsInteraction::IDLE, false);
      if (target->requiredTool == eThing::TOOL_LOCKPICK)
        RequestHandsInteraction(working ? eHandsInteraction::USING_LOCKPICK : eHandsInteraction::IDLE, false);
      break;
    }
    case eAction::HARVEST:
      // Stops the swing when the wood carried has reached capacity, since AddWoodCapped would add
      // nothing more. With a capacity of 20, holding 19 still allows chopping and holding 20 does
      // not.
      if (clJumperLoadout::BagAmount(eThing::RES_WOOD) >= baseWoodCarryCapacity) {
        if (!clEngineStatics::tutorialModeActive) mShowInfoText("CANNOT CARRY MORE WOOD", 0.5f);
        RequestHandsInteraction(eHandsInteraction::IDLE, false);
      } else {
        RequestHandsInteraction(mWithinRangeLastFrame() ? eHandsInteraction::AXING : eHandsInteraction::IDLE, false);
      }
      break;
    case eAction::CONSTRUCT_TRIGGER: {
      // Talking only to the trader, and only while its page is up.
      const auto* trigger = dynamic_cast<const clInteractableConstruct*>(target);
      const auto* construct = trigger ? dynamic_cast<const clConstruct*>(trigger->construct.Get()) : nullptr;
      // Either cast above may give null, which simply means not talking. The short-circuit keeps
      // the later tests from touching a null construct.
      const bool talking =
          construct && construct->constructID == clConstruct::eConstructID::TRADER && construct->isRendering;
      RequestHandsInteraction(talking ? eHandsInteraction::TALKING : eHandsInteraction::IDLE, false);
      break;
    }
    case eAction::BUILD: {
      // Work is blocked when it is complete, or when the target drains a resource and the bag
      // holds none of it. A target that drains nothing never looks at the bag.
      bool blocked = progress >= 1;
      if (!blocked && target->drainsResource && clJumperLoadout::BagAmount(target->drainedResource) < 1) {
        blocked = true;
        mShowInfoText("GET MORE WOOD", 1.0f);
      }
      RequestHandsInteraction(mWithinRangeLastFrame() && !blocked ? eHandsInteraction::BUILDING
                                                                  : eHandsInteraction::IDLE,
                              false);
      break;
    }
    case eAction::FORCE_OPEN:
    case eAction::ACTIVATE:
    case eAction::NAVIGATE:
      RequestHandsInteraction(eHandsInteraction::IDLE, false);
      break;
    // Other actions make no request, so the hands stay in the state they already had.
    default:
      break;
  }
}

// States without a prop, and props that are not linked, leave the pointer null and change nothing.
void clJumper::mSetHandProp(eHandsInteraction interaction, bool visible) {
  platform::Object* prop = nullptr;
  switch (interaction) {
    case eHandsInteraction::USING_CROWBAR: prop = handPropCrowbar.Get(); break;
    case eHandsInteraction::USING_LOCKPICK: prop = handPropLockpick.Get(); break;
    case eHandsInteraction::AXING: prop = handPropAxe.Get(); break;
    case eHandsInteraction::BUILDING: prop = handPropHammer.Get(); break;
    default: break;
  }
  if (prop) prop->SetActive(visible);
}

// Undoes what RequestHandsInteraction set up, going by currentHandsInteraction, so it has to run
// before that field is overwritten.
void clJumper::ClearPreviousHandsInteraction() {
  mSetAnimBool(AnimBoolFor(currentHandsInteraction), false);
  mSetHandProp(currentHandsInteraction, false);
  if (UsesJoystickCue(currentHandsInteraction)) clJoystickMaster::Show();
}

// The single way into a new state. Forcing it runs the leave and enter steps even when the state
// is unchanged, which sets the animator bool and the prop afresh.
void clJumper::RequestHandsInteraction(eHandsInteraction theInteraction, bool forceSetInteraction) {
  if (theInteraction == currentHandsInteraction && !forceSetInteraction) return;
  ClearPreviousHandsInteraction();
  currentHandsInteraction = theInteraction;
  // Comes after the clear step, which may just have shown the joystick: going straight from axing
  // to building shows it, then hides it, and it ends hidden.
  if (UsesJoystickCue(theInteraction)) clJoystickMaster::Hide();
  mSetAnimBool(AnimBoolFor(theInteraction), true);
  mSetHandProp(theInteraction, true);
}

// --- timed-tap bonus --------------------------------------------------------

void clJumper::HandleInteractionBonuses() {
  if (currentHandsInteraction != eHandsInteraction::AXING && currentHandsInteraction != eHandsInteraction::BUILDING)
    return;
  // Step weighs the finger and the current time against the swing and impact reports given to
  // tapBonus by the animation events. A negative level means there is nothing to pay on this call.
  const int level = tapBonus.Step(mFingerDown(), static_cast<float>(mNow()));
  if (level < 0) return;
  if (currentHandsInteraction == eHandsInteraction::AXING) DeliverAxeBonus(level);
  else DeliverBuildingBonus(level);
}

// Only axe and hammer clips may open a swing; the start of any other clip is dropped.
void clJumper::ANIM_EV_ANIM_STARTED() {
  if (currentHandsInteraction != eHandsInteraction::AXING && currentHandsInteraction != eHandsInteraction::BUILDING)
    return;
  tapBonus.OnSwingStarted();
}

// Passed on in every state, unlike the start, so a swing is still closed when the hands changed
// state before the clip ended.
void clJumper::ANIM_EV_ANIM_ENDED() { tapBonus.OnSwingEnded(); }

void clJumper::mPlayGameSound(int soundIdx) {
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) sound->mPlaySound(soundIdx);
}

// The position is set after the parent, so the effect ends up at the given world point whatever
// parenting did to its transform. Without engine parts it stays unparented but is still placed.
void clJumper::mFireAt(const std::string& particle, const glm::vec3& position) {
  clEngineParts* engine = clEngineParts::mFind(*this);
  platform::Handle<platform::Object> fx = clMonoBase::mSpawnParticle(GetScene(), particle);
  if (platform::Object* o = fx.Get()) {
    if (engine) o->GetTransform().SetParent(&engine->GetTransform());
    o->GetTransform().SetPosition(position);
  }
}

// Takes the point from the tool in use. If that tool's pivot or prop is not linked, or another
// state is active, it falls back to a fixed height above the player's position.
glm::vec3 clJumper::mToolHitPoint() const {
  if (currentHandsInteraction == eHandsInteraction::AXING)
    if (const platform::Transform* blade = handAxeBladePivot.Get()) return blade->Position();
  if (currentHandsInteraction == eHandsInteraction::BUILDING)
    if (const platform::Object* hammer = handPropHammer.Get()) return hammer->GetTransform().Position();
  return GetTransform().Position() + glm::vec3(0, cTOOL_HIT_HEIGHT, 0);
}

// Units of resource one hammer hit may use: the smallest of what is held, what is missing and the
// cap per hit, never below 0. Held 5, missing 3 and cap 4 give 3; missing -1 gives 0.
int clJumper::HammerFeedUnits(int held, int missing, int hitCap) {
  if (held <= 0) return 0;
  return std::max(0, std::min({held, missing, hitCap}));
}

// Pays extra wood on top of what the impact itself adds. With a base of 2, levels 0, 1 and 2 are
// worth 4, 6 and 10 before the carry limit.
void clJumper::DeliverAxeBonus(int bonusLevel) {
  // The level indexes the three-entry multiplier table and also picks the sound and particle, so
  // it is checked before any of them.
  if (bonusLevel < 0 || bonusLevel > 2) return;
  const int value = baseHitHarvestValue * kBonusMultiplier[bonusLevel];
  mPlayGameSound(clGameDefs::cSOUND_BONUS_LV_0 + bonusLevel);
  mFireAt("BonusLV_" + std::to_string(bonusLevel), mToolHitPoint());
  if (clFeverIndicator* fever = feverAxe.Get()) fever->FeedFeverLevel();
  if (bonusLevel == 2) {
    mPlayGameSound(clGameDefs::cSOUND_BURST);
    if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get()) camera->Shake(0.05f, 0.06f);
  }
  // Only the free room is filled: a bonus of 10 with 18 wood carried and a capacity of 20 adds 2.
  loadout.AddWoodCapped(value, baseWoodCarryCapacity);
  if (clPlayerHud* hud = mHud()) hud->BumpWoodStockCount();
}

void clJumper::DeliverBuildingBonus(int bonusLevel) {
  // The bonus is paid as progress, so it needs an unfinished build target. The target is fetched
  // again because it may have changed since the swing began.
  clInteractableBase* target = mCurrentInteractable();
  if (!target || target->action != eAction::BUILD || target->activationLerpVal >= 1) return;
  if (bonusLevel < 0 || bonusLevel > 2) {
    target->EventFeedInteractionProgressPercentage(0);
    return;
  }
  const std::string level = std::to_string(bonusLevel);
  mPlayGameSound(clGameDefs::cSOUND_BONUS_LV_0 + bonusLevel);
  const glm::vec3 hit = mToolHitPoint();
  mFireAt("BuildBonusLV_" + level, hit);
  if (clFeverIndicator* fever = feverHammer.Get()) fever->FeedFeverLevel();
  mFireAt("HammerHit" + level, hit);
  // Bonus work costs no wood.
  target->EventFeedInteractionProgressPercentage(static_cast<float>(baseHitBuildValue * kBonusMultiplier[bonusLevel]));
}

// --- impacts ---------------------------------------------------------------

void clJumper::ANIM_EV_AXE_HARVEST_HIT() {
  // The clip raises this when it reaches its impact event, which can be after the scanner has
  // moved to another target, so the action is checked again here.
  clInteractableBase* target = mCurrentInteractable();
  if (!target || target->action != eAction::HARVEST) return;
  mPlayGameSound(clGameDefs::cSOUND_CHOP);
  // Uses the same clock that HandleInteractionBonuses passes to Step, so tap and impact times can
  // be compared.
  tapBonus.OnImpact(static_cast<float>(mNow()));
  // The result tells whether this hit brought the tree down. A hit that does not is paid here with
  // the base harvest value, within the carry limit; the felling hit adds no wood here.
  const bool felled = target->EventFeedInteractionProgressPercentage(cHARVEST_PERCENTAGE_PER_AXE_HIT);
  if (felled) {
    mPlayGameSound(clGameDefs::cSOUND_TREE_FALL);
    if (clPlayerHud* hud = mHud()) hud->BumpWoodStockCount();
    clTutorial::FeedEvent(clTutorial::cEV_TREE_DOWN);
  } else {
    clTutorial::FeedEvent(clTutorial::cEV_TREE_HIT);
    loadout.AddWoodCapped(baseHitHarvestValue, baseWoodCarryCapacity);
  }
  // Out of range or without engine parts the hit still counts; only the splinters, leaves and chip
  // sound are left out.
  if (mWithinRangeLastFrame() && clEngineParts::mFind(*this)) {
    const glm::vec3 at = handAxeBladePivot ? handAxeBladePivot->Position() : GetTransform().Position();
    mFireAt("WoodSplints", at);
    mFireAt("Leaves", target->GetTransform().Position() + glm::vec3(0, cLEAVES_HEIGHT, 0));
    mPlayGameSound(clGameDefs::cSOUND_CHIPS);
  }
}

void clJumper::ANIM_EV_HAMMER_BUILD_HIT() {
  clInteractableBase* target = mCurrentInteractable();
  if (!target || target->action != eAction::BUILD) return;
  mPlayGameSound(clGameDefs::cSOUND_HAMMER);
  tapBonus.OnImpact(static_cast<float>(mNow()));
  // Finished work reports completion and leaves before any resource is spent.
  if (target->activationLerpVal >= 1) {
    clTutorial::FeedEvent(clTutorial::cEV_BUILD_DONE);
    return;
  }
  clTutorial::FeedEvent(clTutorial::cEV_BUILD_HIT);
  // Targets that drain nothing advance by a fixed 1 for each hit and never reach the bag code
  // below.
  if (!target->drainsResource) {
    target->EventFeedInteractionProgressPercentage(1);
    return;
  }
  const int held = clJumperLoadout::BagAmount(target->drainedResource);
  if (held <= 0) {
    platform::log::Warning("Warning: player has no resource left to build");
    return;
  }
  // Each time is cut to a whole number before subtracting, so a started unit still counts as
  // missing. A base time of 10 with 7.6 elapsed gives 10 - 7 = 3.
  const int missing = static_cast<int>(target->baseActivationTime) - static_cast<int>(target->activationElapsedTime);
  const int n = HammerFeedUnits(held, missing, playerMaxBuildHitCap);
  // Zero when no whole unit is missing or the cap allows none; nothing is fed or taken then.
  if (n <= 0) return;
  // The same n goes into the target and out of the bag, so resource and progress move one for one.
  // ConsumeFromBag also refreshes the load total.
  target->EventFeedInteractionProgressPercentage(static_cast<float>(n));
  loadout.ConsumeFromBag(target->drainedResource, n);
  if (clPlayerHud* hud = mHud()) hud->BumpWoodStockCount();
}

// --- things and prompts ----------------------------------------------------

void clJumper::mUnfreezeAfterPrompt(float scannerResumeDelay) {
  // Releases the three things a prompt freezes: joystick, movement and scanner. Used when a prompt
  // could not be opened, as no answer will arrive to release them.
  clJoystickMaster::Show();
  steering.canMove = true;
  mPauseScanner(false, scannerResumeDelay);
}

void clJumper::ConsumeTool(eThing theTool) { loadout.ConsumeFromBag(theTool, 1); }

void clJumper::AcceptThingSilent(const clScavengingThing& thing) {
  loadout.AcceptThingSilent(thing, baseWoodCarryCapacity);
}

void clJumper::PromptAcceptSearchedThing(const clScavengingThing& thing) {
  // Rejected before anything is frozen or buffered, so a bad index leaves the player free to move.
  if (thing.thingTypeIndex < 0 || thing.thingTypeIndex >= clScavengingThing::cTHINGS_COUNT) {
    platform::log::Warning("Jumper was offered a thing of unknown kind: " + std::to_string(thing.thingTypeIndex));
    return;
  }
  if (awaitingItemAnswer) {
    // One offer at a time: the open one keeps its buffer.
    platform::log::Warning("Jumper was offered a thing while another offer is open; ignored");
    return;
  }
  // From here on the player is frozen. Either the failure branch below or NTF_ACCEPT_ITEM_RESULT
  // has to release everything again.
  clJoystickMaster::Hide();
  // False means the bag is already full: the prompt still opens, but with the yes answer
  // suppressed. The flag has to be set before the popup is requested.
  if (!loadout.BufferOffer(thing)) clPopupYesNoIcon::supressYes = true;
  steering.canMove = false;
  mPauseScanner(true, 0.0f);
  // Read from the buffer, not from the parameter, because buffering may have cut the amount to
  // fit. With room for 2, an offer of 5 is shown as 2.
  const clScavengingThing& offer = loadout.thingBuffer;
  clPopupYesNoIcon::iconSprite = ThingIcon(offer.Kind());
  clPopupManager* popups = Popups();
  const int id = popups ? popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_ICON, "TAKE",
                                                    std::to_string(offer.amount), "", "",
                                                    clNotificationNames::NTF_ACCEPT_ITEM_RESULT, true)
                        : -1;
  if (id < 0) {
    // No prompt to answer: do not leave the player frozen waiting for one.
    platform::log::Error("Jumper could not open the take-item prompt");
    // The static flag and the buffered thing would otherwise linger after a prompt that never
    // appeared.
    clPopupYesNoIcon::supressYes = false;
    loadout.TakeOffer();
    mUnfreezeAfterPrompt(0.5f);
    return;
  }
  // Raised only once a prompt exists, so a failed opening does not block later offers.
  awaitingItemAnswer = true;
  if (clPlayerHud* hud = mHud()) hud->ShowBag();
  // The bag item handlers return early while this is false, so item use is barred at the moment
  // the bag is shown.
  fingerWasLifterToUseBagItems = false;
}

void clJumper::NTF_ACCEPT_ITEM_RESULT(const clNotification& n) {
  if (!awaitingItemAnswer) {
    platform::log::Warning("Jumper got a take-item answer with no offer open; ignored");
    return;
  }
  awaitingItemAnswer = false;
  // Taken out of the buffer before anything else, so it is added once.
  const clScavengingThing offered = loadout.TakeOffer();
  clJoystickMaster::Show();
  const int* result = n.mGet<int>(clPopupManager::HASH_RESULT);
  // The order matters. The thing goes into the bag only on yes, and the location is asked last, so
  // outside the city it is still added and only the message is skipped. A missing result counts as
  // no.
  if (result && *result == clPopupManager::RESULT_BTN_A && loadout.PutOfferInBag(offered) &&
      clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY))
    mShowInfoText("BAG FULL\nRETURN TO BIKE", 5.0f);
  if (clPlayerHud* hud = mHud()) hud->HideBag();
  steering.canMove = true;
  mPauseScanner(false, 0.5f);
}

void clJumper::PromptAcceptNavigation(eNavigation destination) {
  int kind = -1;
  std::string caption, message;
  switch (destination) {
    case eNavigation::MARKET: kind = clPopupManager::POPUP_ID_ACTION_YES_NO; caption = "TRADE"; message = "GO TO MARKET?"; break;
    case eNavigation::CITY: kind = clPopupManager::POPUP_ID_LOADOUT; caption = "LOADOUT"; message = "GO SCAVENGE?"; break;
    case eNavigation::SHELTER: kind = clPopupManager::POPUP_ID_ACTION_YES_NO; caption = "EXIT"; message = "GO TO SHELTER?"; break;
    default:
      // Checked before anything is frozen: no prompt will come to undo it.
      platform::log::Error("Unknown navigation");
      return;
  }
  // The prompt already open keeps its bufferDestination, which its answer will need.
  if (awaitingNavigationAnswer) {
    platform::log::Warning("Jumper was asked to travel while a travel prompt is open; ignored");
    return;
  }
  clJoystickMaster::Hide();
  // The answer handler takes only the pressed button from the notification, so the destination is
  // remembered here.
  bufferDestination = destination;
  steering.canMove = false;
  mPauseScanner(true, 0.0f);
  clPopupManager* popups = Popups();
  const int id = popups ? popups->RequestPopupYesNo(kind, caption, message, "", "",
                                                    clNotificationNames::NTF_ACCEPT_NAVIGATION_RESULT, true)
                        : -1;
  if (id < 0) {
    platform::log::Error("Jumper could not open the travel prompt");
    mUnfreezeAfterPrompt(1.0f);
    return;
  }
  awaitingNavigationAnswer = true;
}

void clJumper::NTF_ACCEPT_NAVIGATION_RESULT(const clNotification& n) {
  if (!awaitingNavigationAnswer) {
    platform::log::Warning("Jumper got a travel answer with no travel prompt open; ignored");
    return;
  }
  awaitingNavigationAnswer = false;
  clJoystickMaster::Show();
  const int* result = n.mGet<int>(clPopupManager::HASH_RESULT);
  // On yes, only the flag is raised: movement stays locked and the scanner paused. The lines after
  // this block release them for any other answer.
  if (result && *result == clPopupManager::RESULT_BTN_A) {
    flagExecuteNavigation = true;
    return;
  }
  steering.canMove = true;
  mPauseScanner(false, 1.0f);
  // Turning down the trip to the city hands back what was set aside in the loadout. The other
  // destinations have no loadout to undo.
  if (bufferDestination == eNavigation::CITY) clPopupLoadout::RevertLoadoutBackToMainInventory();
}

// Filling the bag may change hasWeapon and the active weapon type, so the icon is updated
// afterwards.
void clJumper::UpdateLoadOut() {
  loadout.FillBagFromLoadout();
  if (clPlayerHud* hud = mHud()) hud->UpdateWeaponIcon();
}

// --- weapons -----------------------------------------------------------------

void clJumper::SetupActiveWeapon() { loadout.SetupActiveWeapon(); }

void clJumper::EquipWeapon() {
  // Comes first because it selects the weapon object that ShowActiveWeapon then acts on. The
  // scanner cannot interact while a weapon is out; HolsterWeapon allows it again.
  SetupActiveWeapon();
  loadout.weaponIsEquipped = true;
  loadout.ShowActiveWeapon(true);
  mSetAnimBool(cANIM_PARAM_WEAPON_EQUIPPED, true);
  if (clInteractableScanner* s = scanner.Get()) s->SetCanInteract(false);
}

void clJumper::HolsterWeapon() {
  loadout.weaponIsEquipped = false;
  loadout.ShowActiveWeapon(false);
  mSetAnimBool(cANIM_PARAM_WEAPON_EQUIPPED, false);
  if (clInteractableScanner* s = scanner.Get()) s->SetCanInteract(true);
}

void clJumper::ToggleWeaponEquiped() {
  // FillBagFromLoadout raises this flag when it finds a weapon in the bag; without one, the toggle
  // does nothing.
  if (!loadout.hasWeapon) return;
  if (loadout.weaponIsEquipped) HolsterWeapon();
  else EquipWeapon();
}

clScavengerAI* clJumper::SeekNearestScavengerAI() {
  clScavengerAI* best = nullptr;
  // Starts well beyond the search radius, so the first living candidate replaces it.
  float bestDistance = 9999.0f;
  const glm::vec3 me = GetTransform().Position();
  for (platform::Collider* c : platform::physics::OverlapSphere(GetScene(), me, kMeleeRange, layerMaskScavengerAI,
                                                                platform::physics::QueryTriggers::Ignore)) {
    platform::Object& o = c->GetObject();
    if (!o.CompareTag("ScavengerAI") || !o.ActiveInHierarchy()) continue;
    // The collider may sit on a child object, so the scavenger is looked for up the hierarchy.
    // Several colliders can lead to the same one, and the nearest decides.
    clScavengerAI* scavenger = o.GetComponentInParent<clScavengerAI>();
    if (!scavenger || !scavenger->IsAlive()) continue;
    const float d = glm::distance(me, o.GetTransform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = scavenger;
    }
  }
  return best;
}

// Static access for code that has no player at hand: it goes through the current engine parts and
// gives 0 when there is no player.
float clJumper::GetMeleeAttackDamage() {
  const clEngineParts* engine = clEngineParts::mCurrent();
  const clJumper* player = engine ? engine->mPlayerAs<clJumper>() : nullptr;
  return player ? player->mMeleeAttackDamage() : 0;
}

void clJumper::ProcessWeaponAttack() {
  const clScavengerAI* enemy = SeekNearestScavengerAI();
  if (!enemy) return;
  glm::vec3 to = enemy->GetTransform().Position() - GetTransform().Position();
  // The test below is written so that NaN fails it as well as zero, which keeps the division from
  // producing an unusable direction.
  const float length = glm::length(to);
  // Standing on the same spot gives no direction to face.
  if (!(length > 1e-6f) || !std::isfinite(length)) return;
  // Dividing by the length leaves the cosine of the angle. An enemy 30 degrees off gives 0.87 and
  // passes; one at 45 degrees gives 0.71 and is ignored.
  if (glm::dot(to / length, GetTransform().Forward()) <= kMeleeFacingDot) return;
  // Reached only with a living enemy in range and in front, so the attack timer stands still at
  // other times.
  if (loadout.MeleeAttackDue(GetScene().GetTime().deltaTime)) SetAnimationTrigger(cANIM_PARAM_MELEE_ATTACK_TRIGGER);
}

int clJumper::mThingRollBonus() const { return clConstructPerk::GetPerkLibraryBonus(); }

void clJumper::NotifyScavengerAIDefeated() { mShowInfoText("UNEQUIP WEAPON AND LOOT", 4.0f); }

// --- bag items -----------------------------------------------------------------

void clJumper::NTF_INV_CONT_USAGE_CONSUMABLE_BANDAGE() {
  if (!fingerWasLifterToUseBagItems) return;
  // A bandage does nothing outside the city or once willDie is set.
  if (!clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY) || willDie) return;
  survival.hp = survival.maxHp;
  if (clJumperLoadout::BagAmount(eThing::CONSUMABLE_BANDAGE) > 0) loadout.ConsumeFromBag(eThing::CONSUMABLE_BANDAGE, 1);
  else loadout.RecountBag();
}

void clJumper::NTF_INV_CONT_USAGE_WEP_BASEBALL_BAT() {
  if (!fingerWasLifterToUseBagItems) return;
  // Set before either branch, since SetupActiveWeapon reads it. With a weapon already out only the
  // model is swapped; otherwise the toggle equips it, provided hasWeapon is set.
  loadout.weaponActiveType = eThing::WEP_BASEBALL_BAT;
  if (loadout.weaponIsEquipped) SetupActiveWeapon();
  else ToggleWeaponEquiped();
}

// Takes the same route as the bat, differing only in the type it selects.
void clJumper::NTF_INV_CONT_USAGE_WEP_BATON() {
  if (!fingerWasLifterToUseBagItems) return;
  loadout.weaponActiveType = eThing::WEP_BATON;
  if (loadout.weaponIsEquipped) SetupActiveWeapon();
  else ToggleWeaponEquiped();
}
