/*
 * Turns elapsed time into units of one thing, gathers them in a capped stash and lets the player
 * collect them or pay for a higher level. Time arrives from two sources, the frame time and the
 * span since lastSession; both add to generatorElapsedTime, which ProcessGenerationOfResource
 * converts to units. Rate, cap and cost are not kept independently but derived in
 * UpdateGeneratorParameters, so it has to run after each change of level. ProcessConstruct
 * produces first and then refreshes the page or the reminder.
 */
#include "game/economy/clConstructGenerator.h"

#include <algorithm>
#include <string>

#include "game/core/clMetaDataContainer.h"
#include "game/economy/clConstructPerk.h"
#include "game/economy/clObjectiveHelper.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"

PLATFORM_COMPONENT(clConstructGeneratorRenderer) {
  using R = clConstructGeneratorRenderer;
  b.Base<clConstructBuildableRenderer>();
  b.Field("txtLevel", &R::txtLevel);
  b.Field("txtStash", &R::txtStash);
  b.Field("txtUpgrade", &R::txtUpgrade);
  b.Field("txtCollect", &R::txtCollect);
  b.Field("txtRate", &R::txtRate);
  b.Field("srGeneratedThingIcon", &R::srGeneratedThingIcon);
  b.Field("srGeneratedThingPreviewIcon", &R::srGeneratedThingPreviewIcon);
  b.Field("srUpgradeBtn", &R::srUpgradeBtn);
  b.Field("srCollectBtn", &R::srCollectBtn);
  b.Field("tcBtnCollect", &R::tcBtnCollect);
  b.Field("tcBtnUpgrade", &R::tcBtnUpgrade);
}

PLATFORM_COMPONENT(clConstructGenerator) {
  using G = clConstructGenerator;
  b.Base<clConstructWithCost>();
  b.Field("DEBUG_HOUR_IS_MINUTE", &G::DEBUG_HOUR_IS_MINUTE);
  b.Field("canUpgrade", &G::canUpgrade);
  b.Field("canCollect", &G::canCollect);
  b.Field("generatedThing", &G::generatedThing);
  b.Field("vr", &G::vr);
  b.Field("worldNotBuiltRoot", &G::worldNotBuiltRoot);
  b.Field("worldBuiltRoot", &G::worldBuiltRoot);
  b.Field("useCollectReminder", &G::useCollectReminder);
  b.Field("collectReminder", &G::collectReminder);
}

namespace {
constexpr const char* kIconWarning =
    "Generator renderer needs more icons on the prefab. See code for more info: ";

void SetText(const platform::Handle<platform::TextLabel>& h, const std::string& text) {
  if (platform::TextLabel* t = h.Get()) t->text = text;
}

void SetIcon(const platform::Handle<platform::SpriteRenderer>& h, clScavengingThing::eThing thing) {
  platform::SpriteRenderer* sr = h.Get();
  if (!sr) return;
  const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
  const size_t kind = static_cast<size_t>(thing);
  sr->sprite = meta && kind < meta->srThingIcons.size() ? meta->srThingIcons[kind] : nullptr;
}
}  // namespace

// A subtraction overflows only when its operands differ in sign. A negative aLastSession then
// means a huge positive span, which earns the full day, and a positive one means a stamp far in
// the future, which earns nothing.
int64_t clConstructGenerator::AwaySeconds(int64_t aLastSession, int64_t aNow) {
  int64_t span = 0;
  // A stamp so far off that the difference does not fit is as good as "long ago" or "in the future".
  if (__builtin_sub_overflow(aNow, aLastSession, &span)) return aLastSession < 0 ? cMAX_AWAY_SECONDS : 0;
  // Division by the ticks per second drops any partial second. A span of 100000 seconds is cut to
  // 86400.
  if (span <= 0) return 0;
  return std::min(span / platform::kTicksPerSecond, cMAX_AWAY_SECONDS);
}

// At level 1 the rate is 3, giving 3600 / 3 = 1200 seconds per unit, or 300 / 3 = 100 with the
// debug hour. The lower bound of 1 prevents division by zero.
float clConstructGenerator::ProductionPeriod() const {
  const float hour = DEBUG_HOUR_IS_MINUTE ? cDEBUG_SECONDS_PER_HOUR : cSECONDS_PER_HOUR;
  return hour / static_cast<float>(std::max(1, generateRate));
}

void clConstructGenerator::OnConstructEnabled() {
  // The base load ends in OnProfileDataLoaded, which credits the away time.
  clConstruct::OnConstructEnabled();
  UpdateGeneratorParameters();
  UpdateInventoryContainerFilter();
}

// The time away is only added to the counter here. Units appear at the next ProcessConstruct, by
// which time UpdateGeneratorParameters has set the rate and cap for the loaded level.
void clConstructGenerator::OnProfileDataLoaded() {
  // Only a standing generator produces: time away before it was built would
  // otherwise pay a full stash the moment it goes up.
  if (level > 0) {
    const int64_t now = GetScene().GetServices().clock->NowLocalTicks();
    generatorElapsedTime += static_cast<float>(AwaySeconds(lastSession, now));
  }
  UpdateGeneratorParameters();
}

// Level 0 gives a rate of 2 and a cost of 10 per requirement; level 3 gives 5 and 16. The amounts
// are resized to match requirements, so the two lists stay parallel and configured amounts are
// replaced.
void clConstructGenerator::UpdateGeneratorParameters() {
  generateRate = level + 2;
  maxStash = clConstructPerk::GetPerkStorageMaxStashValue();
  requirementsAmount.assign(requirements.size(), 2 * level + 10);
  ShowObject(worldBuiltRoot, level > 0);
  ShowObject(worldNotBuiltRoot, level <= 0);
}

// Uses up whole periods and keeps the rest: 2500 seconds at 1200 per unit yield two units and
// leave 100. Periods are consumed even when the stash is full, so a full stash does not save up
// production for later.
void clConstructGenerator::ProcessGenerationOfResource(float aFrameTime) {
  generatorElapsedTime += aFrameTime;
  const float period = ProductionPeriod();
  while (generatorElapsedTime > period) {
    generatorElapsedTime -= period;
    stash = std::min(maxStash, stash + 1);
  }
}

void clConstructGenerator::Init() {
  clConstruct::Init();
  UpdateInventoryContainerFilter();
  if (useCollectReminder) ShowObject(collectReminder, false);
}

void clConstructGenerator::OnEnterConstruct() {
  clConstruct::OnEnterConstruct();
  UpdateInventoryContainerFilter();
}

// Lets through both the things the next level costs and the thing produced. It needs renewing when
// requirements or generatedThing changes.
void clConstructGenerator::UpdateInventoryContainerFilter() {
  const clConstructGeneratorRenderer* page = vr.Get();
  if (!page) return;
  std::vector<eThing> filter = requirements;
  filter.push_back(generatedThing);
  SetContainerFilter(page->inventoryContainer, filter);
}

// Production does not depend on isRendering, so a closed page does not stop it. It runs before the
// drawing, so the page shows this frame's stash.
void clConstructGenerator::ProcessConstruct() {
  if (level > 0) ProcessGenerationOfResource(GetScene().GetTime().deltaTime);
  if (isRendering) {
    UpdateRenderAssets();
    if (useCollectReminder) ShowObject(collectReminder, false);
  } else if (useCollectReminder) {
    // Once built, the reminder means there is something to collect; before that, it means the
    // building can be afforded.
    ShowObject(collectReminder, level > 0 ? stash > 0 : HasResources());
  }
}

void clConstructGenerator::UpdateRenderAssets() {
  clConstructGeneratorRenderer* page = vr.Get();
  if (!page) return;
  stCostRows rows{&page->txtRequirementsAmount, &page->srRequirementsIcon};
  if (level > 0) {
    page->ShowBuiltPage(true);
    SetText(page->txtLevel, "LV" + std::to_string(level));
    SetText(page->txtStash, std::to_string(stash));
    SetText(page->txtRate, "PRODUCES " + std::to_string(generateRate) + "/HOUR");
    SetIcon(page->srGeneratedThingIcon, generatedThing);
    // The last offer is made one level below cCONSTRUCT_MAX_LEVEL, since accepting it reaches the
    // maximum.
    DrawUpgradeOffer(rows, level <= cCONSTRUCT_MAX_LEVEL - 1 && canUpgrade, page->srUpgradeBtn.Get(),
                     page->tcBtnUpgrade.Get(), page->txtCostTitle.Get(), kIconWarning);
    // An empty stash only changes how the button is coloured; it is hidden when collecting is
    // switched off altogether.
    if (canCollect) {
      ColourActionButton(page->srCollectBtn.Get(), page->tcBtnCollect.Get(), stash > 0);
    } else {
      HideActionButton(page->tcBtnCollect.Get());
    }
  } else {
    page->ShowBuiltPage(false);
    SetIcon(page->srGeneratedThingPreviewIcon, generatedThing);
    DrawCostRows(rows, kIconWarning);
    ColourActionButton(page->srBuildBtn.Get(), page->tcBtnBuild.Get(), HasResources());
  }
  switch (constructID) {
    case eConstructID::PLANT_BOXES: SetText(page->txtTitle, "PLANT BOX"); break;
    case eConstructID::RAW_MATERIALS: SetText(page->txtTitle, "MATERIALS"); break;
    case eConstructID::REFINARY: SetText(page->txtTitle, "REFINERY"); break;
    case eConstructID::LAB: SetText(page->txtTitle, "CHEM LAB"); break;
    default: break;
  }
}

void clConstructGenerator::ButtonPressReceived(int buttonCode) {
  if (ButtonsBlocked()) return;
  switch (buttonCode) {
    case cBUTTON_BUILD: AttemptUpgradeGenerator(true); break;
    case cBUTTON_UPGRADE: AttemptUpgradeGenerator(false); break;
    case cBUTTON_COLLECT: AttemptCollect(); break;
    default: break;
  }
}

// A refused payment leaves everything as it was. On success the level has already gone up inside
// PayForNextLevel, so rate, cap and next cost are derived anew. Only the first build reports an
// objective event; upgrades do not.
void clConstructGenerator::AttemptUpgradeGenerator(bool isBuildStage) {
  if (!PayForNextLevel(isBuildStage, "generator")) return;
  UpdateGeneratorParameters();
  UpdateInventoryContainerFilter();
  if (isBuildStage) clObjectiveHelper::NotifyObjectiveEvent(clObjectiveHelper::eObjectiveEvent::BUILD_CONSTRUCT, IdIndex());
}

// Without a main inventory the method returns before touching the stash, so the units stay
// collectable.
void clConstructGenerator::AttemptCollect() {
  if (stash <= 0) return;
  clInventorySourceBase* main = MainInventory();
  if (!main) {
    platform::log::Warning("Tried to collect from generator but the main inventory was not available.");
    return;
  }
  // Keeps the count, because stash is zeroed before the save and the units are added after it.
  const int amount = stash;
  stash = 0;
  SaveProfileData(false);
  main->AddThing(generatedThing, amount);
  UpdateInventoryContainerFilter();
}
