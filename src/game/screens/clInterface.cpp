/*
 * Drives the in-game HUD: it picks a layout for the active location, slides or snaps panels in and
 * out, and refreshes the read-outs every frame. Most entry points are notification handlers, while
 * Update polls the player and the bag. The mode chosen by SetupForCurrentWorldLocation decides
 * what Show, Hide and the per-frame refresh touch, so it has to be set before them. Bag panel,
 * info banner and wood counter each keep a little state between frames, and the banner takes turns
 * with the tutorial guide.
 */
#include "game/screens/clInterface.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/core/clAuxFunctions.h"
#include "game/core/clEngineParts.h"
#include "game/core/clMonoBase.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/economy/clTutorial.h"
#include "game/menus/clMenuCameraRef.h"
#include "game/player/clJumper.h"
#include "game/screens/clGoToReload.h"
#include "game/screens/clMenuGauge.h"
#include "game/things/clInventorySourceBase.h"
#include "game/world/clWorld.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clInterface) {
  b.Field("activeTopPivot", &clInterface::activeTopPivot);
  b.Field("pivotTop", &clInterface::pivotTop);
  b.Field("pivotBagInventory", &clInterface::pivotBagInventory);
  b.Field("pivotBagButton", &clInterface::pivotBagButton);
  b.Field("pivotWeaponButton", &clInterface::pivotWeaponButton);
  b.Field("pivotLumberCutLeft", &clInterface::pivotLumberCutLeft);
  b.Field("txtBagCapacity", &clInterface::txtBagCapacity);
  b.Field("txtHp", &clInterface::txtHp);
  b.Field("txtInfo", &clInterface::txtInfo);
  b.Field("txtCompassDist", &clInterface::txtCompassDist);
  b.Field("txtWoodStock", &clInterface::txtWoodStock);
  b.Field("infoRoot", &clInterface::infoRoot);
  b.Field("interfaceMode", &clInterface::interfaceMode);
  b.Field("modeCityRoot", &clInterface::modeCityRoot);
  b.Field("modeShelterRoot", &clInterface::modeShelterRoot);
  b.Field("modeLumbercutRoot", &clInterface::modeLumbercutRoot);
  b.Field("gaugeRadiation", &clInterface::gaugeRadiation);
  b.Field("arrowRoot", &clInterface::arrowRoot);
  b.Field("srBagIcon", &clInterface::srBagIcon);
  b.Field("srWeaponIcon", &clInterface::srWeaponIcon);
  b.Field("scalerWoodStockText", &clInterface::scalerWoodStockText);
  b.Field("winRoot", &clInterface::winRoot);
  b.Field("txtBuyer", &clInterface::txtBuyer);
  b.Field("woodTrails", &clInterface::woodTrails);
  b.Field("woodTrailTarget", &clInterface::woodTrailTarget);
  b.Handler("SetupForCurrentWorldLocation", &clInterface::SetupForCurrentWorldLocation);
  b.Handler("Show", &clInterface::Show);
  b.Handler("Finish", &clInterface::Finish);
  b.Field("spriteWeaponIconEquiped", &clInterface::spriteWeaponIconEquiped);
  b.Field("spriteWeaponIconNotEquiped", &clInterface::spriteWeaponIconNotEquiped);
  b.Handler("Hide", &clInterface::Hide);
  b.Handler("DisplayInfoText", &clInterface::mDisplayInfoTextHandler);
  b.Handler("ResetInfo", &clInterface::ResetInfo);
  b.Handler("LevelCompletedEvent", &clInterface::LevelCompletedEvent);
  b.Handler("ShowBag", &clInterface::ShowBag);
  b.Handler("HideBag", &clInterface::HideBag);
  b.Handler("UpdateWeaponIcon", &clInterface::UpdateWeaponIcon);
  b.Handler("BumpWoodStockCount", &clInterface::BumpWoodStockCount);
  b.Handler("HideBuyerText", &clInterface::HideBuyerText);
  b.Handler("ShowNewBest", &clInterface::ShowNewBest);
  b.Handler("ShowTutorial", &clInterface::ShowTutorial);
  b.Handler("HideAndDestroyTutorial", &clInterface::HideAndDestroyTutorial);
  b.Handler(clNotificationNames::NTF_ICO_BAG, &clInterface::NTF_ICO_BAG);
  b.Handler(clNotificationNames::NTF_ICO_WEAPON, &clInterface::NTF_ICO_WEAPON);
}

namespace {
void SetText(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->text = text;
}
void SetActive(const platform::Handle<platform::Object>& object, bool active) {
  if (platform::Object* o = object.Get()) o->SetActive(active);
}
void SpringIn(const platform::Handle<clMenuPositionComponent>& p, float delay = 0) {
  if (clMenuPositionComponent* c = p.Get()) c->SpringToShowingPosition(delay);
}
void SpringOut(const platform::Handle<clMenuPositionComponent>& p, float delay = 0) {
  if (clMenuPositionComponent* c = p.Get()) c->SpringToHiddenPosition(delay);
}
void SnapIn(const platform::Handle<clMenuPositionComponent>& p) {
  if (clMenuPositionComponent* c = p.Get()) c->SnapToShowingPosition();
}
void SnapOut(const platform::Handle<clMenuPositionComponent>& p) {
  if (clMenuPositionComponent* c = p.Get()) c->SnapToHiddenPosition();
}
}  // namespace

// Only the carried amount goes through the value formatter; the capacity is printed in full.
std::string clInterface::FormatWoodStock(int64_t wood, int64_t capacity) {
  return clAuxFunctions::mFormatValue(wood) + "/" + std::to_string(capacity);
}

// Closes a tenth of the gap per call, and at least 1: from 0 toward 57 it moves to 5, then to 10.
// Integer division keeps it from overshooting. A target below the buffer is not followed, so the
// count never runs backwards.
int clInterface::StepCounterToward(int buffer, int target) {
  if (buffer >= target) return buffer;
  const int gap = target - buffer;
  return buffer + (gap < 10 ? 1 : gap / 10);
}

int clInterface::HealthPercentage(float hp, float maxHp) {
  if (hp >= maxHp) return 100;
  if (hp <= 0 || maxHp <= 0) return 0;
  // The cast drops the fraction, so 2 of 3 hit points read 66, and less than one percent reads 0
  // while the player still has health.
  return static_cast<int>(hp / maxHp * 100.0f);
}

// The text must match an entry exactly; anything else gets the default time.
float clInterface::InfoTextDuration(const std::string& txt) {
  for (const auto& [text, seconds] : cINFO_TEXT_DURATIONS)
    if (txt == text) return seconds;
  return cINFO_DEFAULT_TIME;
}

void clInterface::mUpdateOtherModeReadouts(const clJumper& player) {
  SetText(txtBagCapacity, player.loadout.bagCurrentLoad < player.loadout.bagMaxCapacity
                              ? std::to_string(player.loadout.bagCurrentLoad) + "/" + std::to_string(player.loadout.bagMaxCapacity)
                              : std::string("FULL"));
  const glm::vec3 pos = clJumper::staticPlayerPosition;
  glm::vec3 toExit = clJumper::exitPrefabPos - pos;
  // The distance is measured on the ground plane, so a height difference to the exit adds no
  // metres. The cast below drops the fraction: 12.9 shows as 12M.
  toExit.y = 0;
  SetText(txtCompassDist, std::to_string(static_cast<int64_t>(glm::length(toExit))) + "M");
  // Right at the exit there is no direction to normalise, so the arrow keeps its last rotation.
  if (platform::Transform* arrow = arrowRoot.Get(); arrow && glm::length(toExit) > 1e-5f) {
    const glm::vec3 local = GetTransform().InverseTransformPoint(glm::normalize(toExit));
    const glm::vec3 forward = player.GetTransform().Forward();
    const glm::vec3 right = player.GetTransform().Right();
    const float lenL = glm::length(local);
    float angle = 0;
    if (lenL > 1e-5f) {
      // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
      // return NaN; the clamp prevents that.
      const float c = glm::clamp(glm::dot(glm::normalize(forward), local / lenL), -1.0f, 1.0f);
      angle = glm::degrees(std::acos(c));
    }
    if (glm::dot(local, right) >= 0) angle = -angle;
    arrow->SetLocalEulerAngles({0, 0, angle});
  }
  if (clMenuGauge* gauge = gaugeRadiation.Get()) gauge->SetValue(player.survival.radiationLerpVal);
  const int target = HealthPercentage(player.survival.hp, player.survival.maxHp);
  // The number moves by 3 per frame in either direction, whatever the frame rate, and min and max
  // stop it on the target: from 98 toward 100 it lands on 100, not 101.
  if (healthBuffer < target)
    healthBuffer = std::min(healthBuffer + 3, target);
  else if (healthBuffer > target)
    healthBuffer = std::max(healthBuffer - 3, target);
  SetText(txtHp, std::to_string(healthBuffer));
  // Walking away closes the bag, measured from where the player stood when ShowBag ran, not from
  // the container or the last frame.
  if (bagIsShowing && glm::length(pos - playerPosWhenInventoryOpened) > cBAG_AUTO_CLOSE_DISTANCE) HideBag();
}

int clInterface::mBagWood() {
  const clInventorySourceBase* bag = bagInventory.Get();
  if (!bag) {
    // The bag may come up after the HUD.
    bagInventory = clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_BAG);
    bag = bagInventory.Get();
  }
  // Reads 0 while no bag is known, and the lookup above is repeated on each call until one is
  // found.
  return bag ? bag->GetThingAmount(clScavengingThing::eThing::RES_WOOD) : 0;
}

void clInterface::Update() {
  UpdateTopPivotData();
  if (bagIsShowing) mCloseBagOnTouchOutside();
}

// A new touch closes the bag unless its ray hits something under the bag panel; hitting nothing
// counts as outside. If the input, panel or camera is missing, the bag stays as it is.
void clInterface::mCloseBagOnTouchOutside() {
  const platform::input::Input* input = GetScene().GetServices().input;
  const clMenuPositionComponent* panel = pivotBagInventory.Get();
  const platform::Camera* camera = menu_camera::MenuCamera();
  if (!input || !panel || !camera) return;
  for (const platform::input::Touch& t : input->Touches()) {
    if (t.phase != platform::input::TouchPhase::Began) continue;
    const platform::Ray ray = camera->ScreenPointToRay(t.position);
    const auto hit = platform::physics2d::GetRayIntersection(GetScene(), {ray.origin, ray.direction});
    if (hit && hit->object && hit->object->GetTransform().IsChildOf(&panel->GetTransform())) continue;
    HideBag();
    // One outside touch is enough. Returning here keeps a second finger in the same frame from
    // running HideBag again.
    return;
  }
}

// Null when no engine is found for this HUD, so callers check the result before use.
clJumper* clInterface::mPlayer() const {
  clEngineParts* engine = clEngineParts::mFind(*this);
  return engine ? engine->mPlayerAs<clJumper>() : nullptr;
}

clLevelDirector* clInterface::mDirector() const {
  clEngineParts* engine = clEngineParts::mFind(*this);
  return engine ? engine->mDirector() : nullptr;
}

void clInterface::Start() {
  goldBuffer = 0;
  healthBuffer = -10;
  ResetInfo();
  bagInventory = clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_BAG);
  SetText(txtWoodStock, "0");
  // Snaps the running count to the same 0 as the label, so the first amount counts up from there.
  woodCount.mSnap(0);
  SetActive(winRoot, false);
}

int clInterface::ModeForLocation(int location) {
  switch (static_cast<clWorld::eWorldLocation>(location)) {
    case clWorld::eWorldLocation::cLOCATION_SHELTER: return cMODE_SHELTER;
    case clWorld::eWorldLocation::cLOCATION_CITY: return cMODE_CITY;
    case clWorld::eWorldLocation::cLOCATION_MARKET: return cMODE_MARKET;
    default: return cMODE_LUMBER_CUT;
  }
}

void clInterface::SetupForCurrentWorldLocation() {
  // Without an active location (the lumber flow) the lumber-cut mode; a
  // scene that enables a location gets that location's mode.
  const clWorld* world = clWorld::instance.Get();
  interfaceMode = ModeForLocation(static_cast<int>(world ? world->activeLocation : clWorld::eWorldLocation::NONE));
  activeTopPivot = cACTIVE_TOP_PIVOT_DEFAULT;
  SetActive(modeCityRoot, interfaceMode == cMODE_CITY);
  // The market has no root of its own and shares the shelter's.
  SetActive(modeShelterRoot, interfaceMode == cMODE_SHELTER || interfaceMode == cMODE_MARKET);
  SetActive(modeLumbercutRoot, interfaceMode == cMODE_LUMBER_CUT);
  // The bag and weapon buttons are used outside the lumber-cut mode only.
  if (interfaceMode != cMODE_LUMBER_CUT && !observingButtons) {
    clNotificationCenter::AddObserver(this, clNotificationNames::NTF_ICO_BAG);
    clNotificationCenter::AddObserver(this, clNotificationNames::NTF_ICO_WEAPON);
    observingButtons = true;
  }
  UpdateWeaponIcon();
}

// The top panel moves only under the default pivot, and the rest depends on the mode. Hide tests
// the same two values, so changing either between the calls would leave panels of the old layout
// on screen.
void clInterface::Show() {
  if (activeTopPivot == cACTIVE_TOP_PIVOT_DEFAULT) SpringIn(pivotTop);
  if (interfaceMode == cMODE_LUMBER_CUT) {
    SpringIn(pivotLumberCutLeft);
  } else {
    SnapIn(pivotBagButton);
    SnapIn(pivotWeaponButton);
  }
}

void clInterface::Hide() {
  if (activeTopPivot == cACTIVE_TOP_PIVOT_DEFAULT) SpringOut(pivotTop);
  // HideBag asks for the bag and weapon buttons back, so it has to run before the lines that take
  // them away.
  if (bagIsShowing) HideBag();
  if (interfaceMode == cMODE_LUMBER_CUT) {
    SpringOut(pivotLumberCutLeft);
  } else {
    SnapOut(pivotBagButton);
    SnapOut(pivotWeaponButton);
  }
}

void clInterface::UpdateTopPivotData() {
  clJumper* player = mPlayer();
  if (!player || !mDirector()) return;
  // Once the level is finished the read-outs freeze at their last values, and a banner still
  // showing is cleared at once because its countdown below is no longer reached.
  if (player->finishedLevel) {
    if (infoActive) ResetInfo();
    return;
  }
  goldBuffer = StepCounterToward(goldBuffer, player->scorePoints);

  if (interfaceMode == cMODE_LUMBER_CUT) {
    // The real amount is remembered apart from the animated one: BumpWoodStockCount compares the
    // bag with it to tell spending from gaining.
    woodShown = mBagWood();
    const int64_t counted = woodCount.mStep(woodShown, GetScene().GetTime().deltaTime);
    SetText(txtWoodStock, FormatWoodStock(counted, player->baseWoodCarryCapacity));
  } else {
    mUpdateOtherModeReadouts(*player);
  }

  if (infoActive) {
    // The countdown runs only past the checks above, so a banner does not expire while the player
    // or the director is missing.
    infoClearTime -= GetScene().GetTime().deltaTime;
    if (infoClearTime <= 0) ResetInfo();
  }
}

// A second call while a banner is up replaces its text and restarts the time; nothing is queued.
void clInterface::DisplayInfoText(const std::string& txt, float clearTime) {
  SetText(txtInfo, txt);
  infoClearTime = clearTime;
  infoActive = true;
  SetActive(infoRoot, true);
  // The banner and the guide box share the upper screen: one at a time.
  if (clTutorial* guide = clTutorial::instance.Get()) guide->StepAside(true);
}

// Can be called with no banner showing, as Start does; it also lets the guide return.
void clInterface::ResetInfo() {
  SetActive(infoRoot, false);
  SetText(txtInfo, "");
  infoActive = false;
  infoClearTime = 0;
  if (clTutorial* guide = clTutorial::instance.Get()) guide->StepAside(false);
}

void clInterface::LevelCompletedEvent() {
  Hide();
  clEngineParts* engine = clEngineParts::mFind(*this);
  // The confetti is optional: if none could be spawned, the win panel still appears.
  if (platform::Object* confetti = clMonoBase::mSpawnParticle(GetScene(), cPARTICLE_CONFETTI).Get()) {
    confetti->SetName(cPARTICLE_CONFETTI);
    if (engine) confetti->GetTransform().SetParent(&engine->GetTransform());
    // Placed after parenting, so the position is the last thing set and a change of parent cannot
    // shift it.
    confetti->GetTransform().SetPosition(cCONFETTI_POSITION);
  }
  SetActive(winRoot, true);
}

// Only the city mode reports a failure here. The top panel leaves whatever the active pivot is,
// and the banner gets its own time instead of one looked up by text.
void clInterface::LevelFailedEvent(bool /*failIsRetry*/, bool ko) {
  if (interfaceMode != cMODE_CITY) return;
  SpringOut(pivotTop);
  DisplayInfoText(ko ? "K.O." : "TOO MUCH RADIATION", cFAIL_INFO_TIME);
}

void clInterface::ShowBag() {
  bagIsShowing = true;
  SnapIn(pivotBagInventory);
  // The starting point for the auto-close distance; without a fresh value, a bag opened far from
  // the previous spot would close on the next refresh.
  playerPosWhenInventoryOpened = clJumper::staticPlayerPosition;
  SnapOut(pivotBagButton);
  SnapOut(pivotWeaponButton);
}

void clInterface::HideBag() {
  bagIsShowing = false;
  SpringOut(pivotBagInventory, cBAG_SPRING_DELAY);
  // The weapon may have changed while the bag was open, so the icon is refreshed before its button
  // slides back. That button returns only if the player has a weapon; the bag button always does.
  UpdateWeaponIcon();
  const clJumper* player = mPlayer();
  if (player && player->loadout.hasWeapon) SpringIn(pivotWeaponButton, cBAG_SPRING_DELAY);
  SpringIn(pivotBagButton, cBAG_SPRING_DELAY);
}

void clInterface::UpdateWeaponIcon() {
  platform::SpriteRenderer* icon = srWeaponIcon.Get();
  if (!icon) return;
  const clJumper* player = mPlayer();
  const bool has = player && player->loadout.hasWeapon;
  icon->GetObject().SetActive(has);
  if (has) {
    const platform::SpriteRenderer* look =
        (player->loadout.weaponIsEquipped ? spriteWeaponIconEquiped : spriteWeaponIconNotEquiped).Get();
    // The two look renderers serve only as sources for a sprite. If the chosen one is missing, the
    // icon keeps its previous picture.
    if (look) icon->sprite = look->sprite;
  }
}

// The counter pulses in every mode, but a trail flies only in the lumber-cut mode. The first
// available one is taken; when all are busy, none is sent.
void clInterface::BumpWoodStockCount() {
  if (clMenuScaler* scaler = scalerWoodStockText.Get()) scaler->ScaleIn(false);
  const platform::Transform* counter = woodTrailTarget.Get();
  if (interfaceMode != cMODE_LUMBER_CUT || !counter) return;
  for (const auto& h : woodTrails)
    if (clGoToReload* trail = h.Get(); trail && trail->IsAvailable()) {
      const glm::vec3 player =
          clGoToReload::GetMenuCameraPositionFromGameWorldPosition(clJumper::staticPlayerPosition + cWOOD_TRAIL_RISE);
      // Wood the player spends flies out of the read-out; any other bump, in.
      const bool spent = mBagWood() < woodShown;
      trail->GoToTarget(spent ? counter->Position() : player, spent ? player : counter->Position(), cWOOD_TRAIL_TIME, 0,
                        cWOOD_TRAIL_STAY, clGoToReload::cGRADIENT_GOLD);
      return;
    }
}

void clInterface::HideBuyerText() { SetActive(winRoot, false); }

void clInterface::NTF_ICO_BAG() {
  if (bagIsShowing)
    HideBag();
  else
    ShowBag();
}

void clInterface::NTF_ICO_WEAPON() {
  // The toggle goes first, so the refresh below picks the sprite for the new state.
  if (clJumper* player = mPlayer(); player && player->loadout.hasWeapon) player->ToggleWeaponEquiped();
  UpdateWeaponIcon();
}

// The notification carries only the text, so the display time is looked up from it.
void clInterface::mDisplayInfoTextHandler(const std::string& txt) { DisplayInfoText(txt, InfoTextDuration(txt)); }

void clInterface::ShowTutorial() {
  if (clTutorial* guide = clTutorial::instance.Get()) guide->Show();
}

void clInterface::HideAndDestroyTutorial() { clTutorial::HideAndDestroy(); }

void clInterface::Finish() {
  // Whatever mode registered the button observers takes them away again.
  if (!observingButtons) return;
  clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_ICO_BAG);
  clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_ICO_WEAPON);
  // Clearing the flag makes a repeated Finish do nothing and lets a later setup register again.
  observingButtons = false;
}

// Covers a HUD destroyed without a Finish notification, so the notification center keeps no button
// observers for it.
void clInterface::OnDestroy() { Finish(); }
