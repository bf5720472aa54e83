#include "app/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "game/core/clNotificationNames.h"
#include "game/economy/clIdleManager.h"
#include "game/flow/clEngine.h"
#include "game/flow/clGameManager.h"
#include "game/core/clGameRefs.h"
#include "game/interactables/clBuildTarget.h"
#include "game/interactables/clInteractableBuild.h"
#include "game/interactables/clInteractableHarvest.h"
#include "game/menus/clGenericPopups.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/persistence/clProfileManager.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "game/player/clJumper.h"
#include "game/screens/clPopupEndRun.h"
#include "game/things/clInventorySourceBase.h"

namespace app {
namespace {

using platform::input::TouchAction;

constexpr int kStrength = 0, kSpeed = 1, kSkipping = 2;
// The main screen's upgrade tabs, by the upgrade they select.
constexpr const char* kShopTabs[] = {clNotificationNames::NTF_ACTIVATE_TAB_0, clNotificationNames::NTF_ACTIVATE_TAB_1,
                                     clNotificationNames::NTF_ACTIVATE_TAB_2};
// One finger, as a person plays with one thumb: it steers, and is lifted
// and put down again for taps.
constexpr int kFinger = 0;
// Close enough to a tree or a build site for the scanner to act.
constexpr float kWorkDistance = 1.3f;
// Standing this long at the target without the work starting, the bot
// comes at it from another side: these turns about the target from the
// side it was first stuck on, in turn. Every side is tried before any
// again, so two sides that both fail cannot keep sending the bot between
// them.
constexpr int kIdleFramesBeforeDetour = 60;
constexpr std::array<float, 8> kDetourDegrees = {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f, 0.0f};
constexpr int kDetourFrameLimit = 240;

clProfileManager* Profile() { return clGameRefs::pProfileManager.Get(); }

clJumper* Player() {
  const clEngine* engine = clGameRefs::pEngine.pScript.Get();
  return engine ? engine->jumper.Get() : nullptr;
}

// An interactable a player could walk to: shown and still detectable.
bool Available(const clInteractableBase& i) {
  if (!i.IsActiveAndEnabled()) return false;
  // Asked for every tree every frame: no copy of the handle.
  const auto& collider = i.mDetectionCollider();
  return !collider || collider->IsActiveAndEnabled();
}

// Every T in the scene, inactive ones too, looked up again only when
// components come or go. Available() leaves out what FindObjectsOfType
// would, so the choice is the same.
template <class T>
const std::vector<T*>& AllOfType(platform::Scene& scene, std::vector<T*>& cache, uint64_t& version) {
  if (version != scene.ComponentsVersion() + 1) {
    cache = scene.FindObjectsOfType<T>(true);
    version = scene.ComponentsVersion() + 1;
  }
  return cache;
}

template <class T, class Pred>
T* Nearest(const std::vector<T*>& all, const glm::vec3& from, Pred&& usable) {
  T* best = nullptr;
  float bestD = 0;
  for (T* t : all) {
    if (!Available(*t) || !usable(*t)) continue;
    glm::vec3 d = t->GetTransform().Position() - from;
    float dist = d.x * d.x + d.z * d.z;
    if (!best || dist < bestD) {
      best = t;
      bestD = dist;
    }
  }
  return best;
}

// Seconds until the swing's impact event, or a negative value when the
// animator is not in a swing with one.
float SecondsToImpact(platform::anim::Animator& a) {
  const std::string state = a.CurrentStateName();
  const auto& c = a.controller;
  const platform::anim::StateDef* def = nullptr;
  for (const auto& s : c.states)
    if (s.name == state) def = &s;
  if (!def) return -1;
  const platform::anim::Clip* clip = nullptr;
  for (const auto& cl : c.clips)
    if (cl.name == def->clip) clip = &cl;
  const float rate = def->speed * a.speed;
  if (!clip || rate <= 0 || clip->length <= 0) return -1;
  const float n = a.CurrentNormalizedTime();
  const float t = (n - std::floor(n)) * clip->length;
  float best = -1;
  for (const auto& e : clip->events) {
    if (e.name != "ANIM_EV_AXE_HARVEST_HIT" && e.name != "ANIM_EV_HAMMER_BUILD_HIT") continue;
    float ahead = e.time - t;
    if (ahead < 0) ahead += clip->length;
    ahead /= rate;
    if (best < 0 || ahead < best) best = ahead;
  }
  return best;
}

}  // namespace

AutoplayBot::AutoplayBot(platform::input::Input& input, int levels) : input_(input), levels_(levels) {}

void AutoplayBot::Fail(std::string reason) {
  reason_ = std::move(reason);
  exitCode_ = 1;
  done_ = true;
  platform::log::Error("AUTOPLAY: " + reason_);
}

void AutoplayBot::StepTap() {
  if (!tap_.active) return;
  if (--tap_.framesLeft <= 0) {
    input_.InjectTouch(kFinger, TouchAction::Release, tap_.at);
    tap_.active = false;
  }
}

bool AutoplayBot::MenuIdle() const {
  const clGameManager* gm = clGameRefs::pGameManager.Get();
  const clMenuManager* mm = clGameRefs::pMenuManager.pScript.Get();
  return gm && mm && gm->pPrgCtrl == clGameManager::enPrgCtrl::MainMenu &&
         gm->pMainMenu == clGameManager::enMenuCtrl::Idle && mm->IsMenuIdle();
}

// Touches the middle of a button; false when it has no camera to be seen by.
bool AutoplayBot::Touch(const clMenuTouchComponent& b) {
  const platform::Camera* cam = b.pCamera.Get();
  if (!cam) return false;
  glm::vec3 world = b.GetTransform().Position();
  if (auto* box = b.GetObject().GetComponent<platform::BoxCollider2D>())
    world = b.GetTransform().TransformPoint(glm::vec3(box->offset, 0));
  glm::vec3 screen = cam->WorldToScreenPoint(world);
  tap_ = {true, glm::vec2(screen), 2};
  input_.InjectTouch(kFinger, TouchAction::Press, tap_.at);
  return true;
}

// Finds the visible button that posts `notification` and touches its middle.
bool AutoplayBot::TapButton(platform::Scene& scene, const std::string& notification, bool onEarningsPopup) {
  for (clMenuTouchComponent* b : scene.FindObjectsOfType<clMenuTouchComponent>()) {
    if (!b->IsActiveAndEnabled()) continue;
    if (onEarningsPopup && !b->GetObject().GetComponentInParent<clPopupEndRun>()) continue;
    if (b->touchUpNotification != notification && b->touchDownNotification != notification) continue;
    if (Touch(*b)) return true;
  }
  return false;
}

// A message in front of the menus (such as progress that cannot be saved)
// is read and answered with OK, as a person would.
bool AutoplayBot::DismissMessage(platform::Scene& scene) {
  for (clPopupOk* p : scene.FindObjectsOfType<clPopupOk>()) {
    if (p->popupType != clPopupManager::POPUP_ID_OK_A) continue;
    const clMenuTouchComponent* ok = p->buttonA.Get();
    if (ok && ok->IsActiveAndEnabled() && Touch(*ok)) return true;
  }
  return false;
}

// One purchase of the shopping policy; false when nothing more is bought.
bool AutoplayBot::ShopOnce() {
  clIdleManager* idle = clIdleManager::GetInstance();
  clProfileManager* profile = Profile();
  if (!idle || !profile) return false;
  const auto levels = profile->mGetIdleData();
  const std::array<int, 3> level = {levels.strengthLevel, levels.speedLevel, levels.skippingLevel};
  const std::array<int64_t, 3> cost = {idle->GetStrengthUpgradeCost(), idle->GetSpeedUpgradeCost(),
                                       idle->GetSkippingUpgradeCost()};
  int best = -1;
  for (int i : {kStrength, kSpeed, kSkipping})
    if (level[i] < clIdleManager::cMAX_LEVEL && (best < 0 || cost[i] < cost[best])) best = i;
  if (best < 0 || cost[best] > profile->mGetShopTokens()) return false;
  // Select the tab, then press upgrade: two taps, a few frames apart.
  shopStep_ = 0;
  shopTab_ = best;
  return true;
}

void AutoplayBot::ReleaseSteer() {
  if (!steering_) return;
  input_.InjectTouch(kFinger, TouchAction::Release);
  steering_ = false;
}

// Steers as a person with the joystick does: the finger's sideways offset
// turns the player, its upward offset walks forward. Turn toward the
// target, walk once roughly facing it, stop when close enough to work.
void AutoplayBot::Steer(const glm::vec3& from, const glm::vec3& to, float workDistance) {
  clJumper* player = Player();
  if (!player) return;
  const glm::vec3 f = player->GetTransform().Forward();
  const glm::vec2 d(to.x - from.x, to.z - from.z);
  const float dist = glm::length(d);
  if (!(dist > 1e-4f)) {
    ReleaseSteer();
    return;
  }
  const float angle = glm::degrees(std::atan2(f.z * d.x - f.x * d.y, f.x * d.x + f.z * d.y));
  const float side = std::clamp(angle * 8.0f, -380.0f, 380.0f);
  float forward = 0;
  if (std::fabs(angle) < 20.0f && dist > workDistance) forward = std::min(260.0f, 60.0f + (dist - workDistance) * 40.0f);
  if (forward == 0 && std::fabs(angle) < 4.0f) {
    ++level_.idleAtTarget;
    ReleaseSteer();  // facing it and close: let the scanner take it
    return;
  }
  const glm::vec2 at = steerOrigin_ + glm::vec2(side, forward);
  if (!steering_) {
    input_.InjectTouch(kFinger, TouchAction::Press, steerOrigin_);
    steering_ = true;
  }
  input_.InjectTouch(kFinger, TouchAction::Move, at);
}

// Touches the screen in the frame in which the swing lands: the tap and
// the impact then share a time, the best bonus there is.
void AutoplayBot::TimeBonusTap(platform::Scene& scene) {
  clJumper* player = Player();
  platform::anim::Animator* anim = player ? player->animator.Get() : nullptr;
  if (!anim || tap_.active) return;
  if (!player->tapBonus.tapBonusIntervalValid) {
    tappedThisSwing_ = false;
    return;
  }
  if (tappedThisSwing_) return;
  const float ahead = SecondsToImpact(*anim);
  if (ahead >= 0 && ahead <= scene.GetTime().deltaTime + 1e-4f) {
    tap_ = {true, steerOrigin_, 2};
    input_.InjectTouch(kFinger, TouchAction::Press, tap_.at);
    tappedThisSwing_ = true;
  }
}

void AutoplayBot::PlayLevel(platform::Scene& scene) {
  clJumper* player = Player();
  if (!player) return;
  if (player->currentState == clJumper::ePlayerState::WIN || player->currentState == clJumper::ePlayerState::DEAD) {
    ReleaseSteer();
    phase_ = Phase::Collect;
    ++ended_;
    return;
  }
  if (!clEngine::gameIsLive) return;
  const auto hands = player->currentHandsInteraction;
  if (hands == clJumper::eHandsInteraction::AXING || hands == clJumper::eHandsInteraction::BUILDING) {
    // Stand still and swing; a bonus tap needs every finger lifted first.
    ReleaseSteer();
    TimeBonusTap(scene);
    level_.idleAtTarget = 0;
    return;
  }
  tappedThisSwing_ = false;
  if (tap_.active) return;  // the thumb is still on a tap
  const glm::vec3 at = player->GetTransform().Position();
  int wood = 0;
  if (auto bag = clInventorySourceBase::GetKnownInventoryByName("Bag")) wood = bag->GetThingAmount(clScavengingThing::eThing::RES_WOOD);
  const bool full = player->baseWoodCarryCapacity > 0 && wood >= player->baseWoodCarryCapacity;
  auto unbuilt = [](clInteractableBuild& b) { return !b.buildTarget || !b.buildTarget->IsBuilt(); };
  auto any = [](clInteractableHarvest&) { return true; };
  clInteractableBuild* site = Nearest(AllOfType(scene, sites_, sitesVersion_), at, unbuilt);
  clInteractableHarvest* tree = Nearest(AllOfType(scene, trees_, treesVersion_), at, any);
  platform::Component* target = nullptr;
  if (wood > 0 && (full || !tree)) target = site;
  if (!target) target = tree ? static_cast<platform::Component*>(tree) : site;
  if (!target) {
    ReleaseSteer();
    return;
  }
  glm::vec3 goal = target->GetTransform().Position();
  float reach = kWorkDistance;
  if (level_.detourFor != target) level_.detourFrames = 0;
  if (level_.detourFrames == 0 && level_.idleAtTarget > kIdleFramesBeforeDetour) {
    // The scanner holds something nearer than the target (a tree just
    // behind), or cannot see it from here (a wall keeps the player too
    // close): step round it to another side.
    auto [entry, first] = level_.sides.try_emplace(target);
    LevelNotes::Sides& sides = entry->second;
    if (first) sides.firstHeading = std::atan2(at.z - goal.z, at.x - goal.x);
    const float heading = sides.firstHeading + glm::radians(kDetourDegrees[sides.tried++ % kDetourDegrees.size()]);
    level_.detour = goal + glm::vec3(std::cos(heading), 0, std::sin(heading)) * kWorkDistance;
    level_.detourFor = target;
    level_.detourFrames = kDetourFrameLimit;
    level_.idleAtTarget = 0;
  }
  if (level_.detourFrames > 0) {
    if (--level_.detourFrames == 0 || glm::length(glm::vec2(level_.detour.x - at.x, level_.detour.z - at.z)) < 0.3f) {
      level_.detourFrames = 0;
    } else {
      goal = level_.detour;
      reach = 0.2f;
    }
  }
  Steer(at, goal, reach);
}

void AutoplayBot::PollInput(platform::Scene& scene) {
  if (done_) return;
  StepTap();
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  if (phase_ != Phase::InLevel && phase_ != Phase::Collect && !tap_.active && DismissMessage(scene)) {
    cooldown_ = 10;
    return;
  }
  switch (phase_) {
    case Phase::WaitMenu:
      if (MenuIdle()) {
        phase_ = Phase::Shop;
        shopTab_ = -1;
      }
      break;
    case Phase::Shop:
      if (tap_.active) break;
      if (shopTab_ < 0) {
        if (!ShopOnce()) phase_ = Phase::PressPlay;
        break;
      }
      if (shopStep_ == 0) {
        if (TapButton(scene, kShopTabs[shopTab_])) {
          shopStep_ = 1;
          cooldown_ = 6;
        } else {
          Fail("no upgrade tab " + std::to_string(shopTab_) + " on the main screen");
        }
      } else {
        if (TapButton(scene, clNotificationNames::NTF_BTN_UPGRADE)) {
          shopTab_ = -1;
          cooldown_ = 6;
        } else {
          Fail("no upgrade button on the main screen");
        }
      }
      break;
    case Phase::PressPlay:
      if (tap_.active) break;
      if (clProfileManager* p = Profile()) balanceBefore_ = p->mGetShopTokens();
      if (TapButton(scene, clNotificationNames::NTF_BTN_PLAY)) {
        phase_ = Phase::InLevel;
        level_ = {};
        levelStartFrame_ = scene.GetTime().frameCount;
        levelStartTime_ = scene.GetTime().time;
        cooldown_ = 10;
      } else {
        Fail("no Play button on the main screen");
      }
      break;
    case Phase::InLevel:
      if (scene.GetTime().time - levelStartTime_ > kLevelTimeLimit) {
        Fail("level not won within 30 minutes of game time");
        break;
      }
      PlayLevel(scene);
      break;
    case Phase::Collect:
      if (tap_.active) break;
      // The earnings popup's first button collects.
      if (TapButton(scene, clNotificationNames::NTF_POPUP_BTN_PRESSED_A, true)) {
        phase_ = Phase::WaitBack;
        cooldown_ = 10;
      }
      break;
    case Phase::WaitBack:
      // A tap the popup was not ready for yet: try again.
      if (scene.FindObjectOfType<clPopupEndRun>()) {
        phase_ = Phase::Collect;
        cooldown_ = 20;
        break;
      }
      if (MenuIdle()) {
        ++won_;
        clProfileManager* p = Profile();
        const int64_t balance = p ? p->mGetShopTokens() : 0;
        std::printf("level %d won: earned %lld, balance %lld, %llu frames\n", p ? p->mGetLevel() : -1,
                    static_cast<long long>(balance - balanceBefore_), static_cast<long long>(balance),
                    static_cast<unsigned long long>(scene.GetTime().frameCount - levelStartFrame_));
        std::fflush(stdout);
        if (won_ >= levels_) {
          done_ = true;
        } else {
          phase_ = Phase::Shop;
          shopTab_ = -1;
        }
      }
      break;
  }
}

}  // namespace app
