/*
 * Runs the shelter's perk buildings: their cost, their look in the world, their page and their
 * build and upgrade buttons. The level drives nearly everything: UpdatePerkParameters derives the
 * cost and the visible world model from it, and UpdateRenderAssets picks the built or unbuilt page
 * by it. A button press goes through AttemptUpgradeConstruct, which pays first and then refreshes
 * what depends on the level. While the page is closed, ProcessConstruct only keeps the optional
 * build reminder up to date.
 */
#include "game/economy/clConstructPerk.h"

#include "game/economy/clObjectiveHelper.h"
#include "game/menus/clMenuTouchComponent.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clConstructPerkRenderer) {
  using R = clConstructPerkRenderer;
  b.Base<clConstructBuildableRenderer>();
  b.Field("txtLevel", &R::txtLevel);
  b.Field("txtPerkFunction", &R::txtPerkFunction);
  b.Field("txtUpgrade", &R::txtUpgrade);
  b.Field("srUpgradeBtn", &R::srUpgradeBtn);
  b.Field("tcBtnUpgrade", &R::tcBtnUpgrade);
}

PLATFORM_COMPONENT(clConstructPerk) {
  b.Base<clConstructWithCost>();
  b.Field("canUpgrade", &clConstructPerk::canUpgrade);
  b.Field("vr", &clConstructPerk::vr);
  b.Field("worldNotBuiltRoot", &clConstructPerk::worldNotBuiltRoot);
  b.Field("worldBuiltRoot", &clConstructPerk::worldBuiltRoot);
  b.Field("useBuildReminder", &clConstructPerk::useBuildReminder);
  b.Field("buildReminder", &clConstructPerk::buildReminder);
}

namespace {
constexpr const char* kIconWarning = "Perk renderer needs more icons on the prefab. See code for more info: ";

void SetText(const platform::Handle<platform::TextLabel>& h, const std::string& text) {
  if (platform::TextLabel* t = h.Get()) t->text = text;
}
}  // namespace

void clConstructPerk::UpdatePerkParameters() {
  // Each required thing costs the same amount, replacing whatever was there: 10 at level 0, 16 at
  // level 3. The list is sized to requirements so that the two stay paired by index.
  requirementsAmount.assign(requirements.size(), 2 * level + 10);
  // The two conditions are exact opposites, so one world model is shown and the other hidden at
  // any level.
  ShowObject(worldBuiltRoot, level > 0);
  ShowObject(worldNotBuiltRoot, level <= 0);
}

void clConstructPerk::OnConstructEnabled() {
  clConstruct::OnConstructEnabled();
  UpdatePerkParameters();
}

void clConstructPerk::Init() {
  clConstruct::Init();
  UpdateInventoryContainerFilter();
  // Hidden until ProcessConstruct has checked the resources.
  if (useBuildReminder) ShowObject(buildReminder, false);
}

void clConstructPerk::UpdateInventoryContainerFilter() {
  if (const clConstructPerkRenderer* page = vr.Get()) SetContainerFilter(page->inventoryContainer, requirements);
}

void clConstructPerk::OnEnterConstruct() {
  clConstruct::OnEnterConstruct();
  UpdateInventoryContainerFilter();
}

void clConstructPerk::ProcessConstruct() {
  // An open page already shows the cost, so the reminder gives way to it; once the page closes,
  // HasResources decides again.
  if (isRendering) {
    UpdateRenderAssets();
    if (useBuildReminder) ShowObject(buildReminder, false);
  } else if (useBuildReminder) {
    ShowObject(buildReminder, HasResources());
  }
}

// The figures come from the static accessors, which read the profile slot, not from this object's
// level member. With a stored level of 3 the storage text says 20 + 2 × 3 = 26 and the radiation
// text 5 × 3 = 15.
std::string clConstructPerk::PerkFunctionText() const {
  switch (constructID) {
    case eConstructID::RADIATION_SUIT:
      return "WITHSTAND " + std::to_string(GetPerkRadiationExtraSeconds()) + " MORE\nSECONDS OF\nRADIATION EXPOSURE";
    case eConstructID::STORAGE:
      return "STORE UP TO " + std::to_string(GetPerkStorageMaxStashValue()) + " OF EACH\nGENERATED RESOUCE";
    case eConstructID::RADIO:
      return "NEGOTIATION BONUS:\n" + std::to_string(GetPerkRadioDealBonus()) + "%";
    case eConstructID::LIBRARY:
      return "LOOT BONUS:\n" + std::to_string(GetPerkLibraryBonus()) + "%";
    case eConstructID::SEWING_MACHINE:
      return "CARRY MORE\n" + std::to_string(GetPerkSewingBonus()) + "\nLOOT ITEMS";
    default:
      return {};
  }
}

void clConstructPerk::UpdateRenderAssets() {
  clConstructPerkRenderer* page = vr.Get();
  if (!page) return;
  // The rows point into the page's own vectors, so they must not outlive this call.
  stCostRows rows{&page->txtRequirementsAmount, &page->srRequirementsIcon};
  if (level > 0) {
    page->ShowBuiltPage(true);
    SetText(page->txtLevel, "LV" + std::to_string(level));
    // An upgrade is on offer only below cCONSTRUCT_MAX_LEVEL and with canUpgrade set.
    DrawUpgradeOffer(rows, level <= cCONSTRUCT_MAX_LEVEL - 1 && canUpgrade, page->srUpgradeBtn.Get(),
                     page->tcBtnUpgrade.Get(), page->txtCostTitle.Get(), kIconWarning);
  } else {
    page->ShowBuiltPage(false);
    DrawCostRows(rows, kIconWarning);
    ColourActionButton(page->srBuildBtn.Get(), page->tcBtnBuild.Get(), HasResources());
  }
  const char* title = nullptr;
  const char* purpose = nullptr;
  // Both page states share these texts. An id added here also needs a case in PerkFunctionText, or
  // its function line is blanked.
  switch (constructID) {
    case eConstructID::RADIATION_SUIT:
      title = "RADIATION";
      purpose = "WITHSTAND RADIATION\nFOR LONGER PERIODS\nOF TIME";
      break;
    case eConstructID::STORAGE:
      title = "STORAGE";
      purpose = "STORE MORE OF\nEACH GENERATED RESOURCE";
      break;
    case eConstructID::RADIO:
      title = "RADIO";
      purpose = "NEGOTIATE BETTER\nMARKET DEALS";
      break;
    case eConstructID::LIBRARY:
      title = "LIBRARY";
      purpose = "IMPROVE CHANCES TO\nGET MORE AND\nBETTER LOOT";
      break;
    case eConstructID::SEWING_MACHINE:
      title = "SEWING";
      purpose = "INCREASE LOOT CARRY CAPACITY";
      break;
    default:
      return;  // other ids keep the page's own texts
  }
  SetText(page->txtTitle, title);
  SetText(page->txtBuildPurpose, purpose);
  SetText(page->txtPerkFunction, PerkFunctionText());
}

void clConstructPerk::ButtonPressReceived(int buttonCode) {
  if (ButtonsBlocked()) return;
  // Codes other than these two are ignored.
  if (buttonCode == cBUTTON_UPGRADE) AttemptUpgradeConstruct(false);
  else if (buttonCode == cBUTTON_BUILD) AttemptUpgradeConstruct(true);
}

void clConstructPerk::AttemptUpgradeConstruct(bool isBuildStage) {
  // A refused payment leaves before anything is refreshed or reported.
  if (!PayForNextLevel(isBuildStage, "perk construct")) return;
  UpdatePerkParameters();
  UpdateInventoryContainerFilter();
  // Only the first build counts towards the objective; upgrades do not report.
  if (isBuildStage) clObjectiveHelper::NotifyObjectiveEvent(clObjectiveHelper::eObjectiveEvent::BUILD_CONSTRUCT, IdIndex());
}
