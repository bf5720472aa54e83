/*
 * Runs a construct that is first built from a material cost and afterwards exchanges the costs of
 * a chosen recipe for one unit of its product. One pair of lists, requirements and
 * requirementsAmount, holds whichever cost applies now: UpdateCrafterParameters fills it with the
 * build cost or the current page's recipe, and checking, paying and drawing all rely on it. A
 * change of level or pageIndex therefore has to be followed by that call. Button codes lead to
 * building, crafting or paging, while ProcessConstruct refreshes the open page or the reminder
 * outside it.
 */
#include "game/economy/clConstructCrafter.h"

#include <string>

#include "game/core/clMetaDataContainer.h"
#include "game/economy/clObjectiveHelper.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "platform/templates/field_refs.h"

namespace platform {
// Parsing goes into a local plan, so out keeps its old value when the read fails. A missing member
// keeps its default, while one that is present but unreadable fails the whole recipe.
bool FieldTraits<clConstructCrafter::stCraftingPlan>::Read(const FieldValue& v,
                                                           clConstructCrafter::stCraftingPlan& out,
                                                           FieldContext& ctx) {
  if (!field_value::IsObject(v)) return false;
  clConstructCrafter::stCraftingPlan plan;
  if (const FieldValue* r = field_value::Member(v, "requirements"))
    if (!FieldTraits<std::vector<clScavengingThing::eThing>>::Read(*r, plan.requirements, ctx)) return false;
  if (const FieldValue* a = field_value::Member(v, "requirementsAmount"))
    if (!FieldTraits<std::vector<int>>::Read(*a, plan.requirementsAmount, ctx)) return false;
  if (const FieldValue* g = field_value::Member(v, "generatedThing"))
    if (!FieldTraits<clScavengingThing::eThing>::Read(*g, plan.generatedThing, ctx)) return false;
  out = std::move(plan);
  return true;
}
}  // namespace platform

PLATFORM_COMPONENT(clConstructCrafterRenderer) {
  using R = clConstructCrafterRenderer;
  b.Base<clConstructBuildableRenderer>();
  b.Field("txtCraft", &R::txtCraft);
  b.Field("srGeneratedThingIcon", &R::srGeneratedThingIcon);
  b.Field("srLeftBtn", &R::srLeftBtn);
  b.Field("srRightBtn", &R::srRightBtn);
  b.Field("srCraftBtn", &R::srCraftBtn);
  b.Field("tcBtnCraft", &R::tcBtnCraft);
  b.Field("tcBtnLeft", &R::tcBtnLeft);
  b.Field("tcBtnRight", &R::tcBtnRight);
}

PLATFORM_COMPONENT(clConstructCrafter) {
  using C = clConstructCrafter;
  b.Base<clConstructWithCost>();
  b.Field("needsBuildingFirst", &C::needsBuildingFirst);
  b.Field("craftingPages", &C::craftingPages);
  b.Field("generatedThing", &C::generatedThing);
  b.Field("vr", &C::vr);
  b.Field("worldNotBuiltRoot", &C::worldNotBuiltRoot);
  b.Field("worldBuiltRoot", &C::worldBuiltRoot);
  b.Field("useBuildReminder", &C::useBuildReminder);
  b.Field("buildReminder", &C::buildReminder);
}

namespace {
constexpr const char* kIconWarning =
    "Generator renderer needs more icons on the prefab. See code for more info: ";
}  // namespace

// Copies the cost only once, because requirements later holds a recipe. A second capture at that
// point would replace the build cost with the recipe's.
void clConstructCrafter::CaptureBuildCost() {
  if (buildCostCaptured) return;
  buildCostCaptured = true;
  buildRequirements = requirements;
  buildRequirementsAmount = requirementsAmount;
}

// The capture has to come before the branches below, as each of them overwrites or clears the cost
// lists. After that the lists can be rebuilt from level and pageIndex as often as needed.
void clConstructCrafter::UpdateCrafterParameters() {
  CaptureBuildCost();
  if (IsUnbuilt()) {
    ShowObject(worldNotBuiltRoot, true);
    ShowObject(worldBuiltRoot, false);
    requirements = buildRequirements;
    requirementsAmount = buildRequirementsAmount;
    return;
  }
  ShowObject(worldNotBuiltRoot, false);
  ShowObject(worldBuiltRoot, true);
  if (!HasRecipe()) {
    // Nothing to offer: an empty cost list, and AttemptCraft refuses.
    requirements.clear();
    requirementsAmount.clear();
    return;
  }
  // An index outside the list falls back to the first recipe: with three recipes, both -1 and 3
  // become 0. The list is known to be non-empty here, so index 0 exists.
  if (pageIndex < 0 || pageIndex >= static_cast<int>(craftingPages.size())) pageIndex = 0;
  const stCraftingPlan& plan = craftingPages[static_cast<size_t>(pageIndex)];
  requirements = plan.requirements;
  requirementsAmount = plan.requirementsAmount;
  // Replaces the product configured on the component, which is why crafting and the icon follow
  // the page shown.
  generatedThing = plan.generatedThing;
}

// Builds the filter from the current cost list, so UpdateCrafterParameters must have run first.
// The product is added only when something can be crafted; an unbuilt crafter lists its building
// materials alone.
void clConstructCrafter::UpdateInventoryContainerFilter() {
  const clConstructCrafterRenderer* page = vr.Get();
  if (!page) return;
  std::vector<eThing> filter = requirements;
  if (!IsUnbuilt() && HasRecipe()) filter.push_back(generatedThing);
  SetContainerFilter(page->inventoryContainer, filter);
}

// The base call goes first because the profile load it runs can change level, which decides
// between build cost and recipe.
void clConstructCrafter::OnConstructEnabled() {
  clConstruct::OnConstructEnabled();
  UpdateCrafterParameters();
}

void clConstructCrafter::Init() {
  clConstruct::Init();
  UpdateInventoryContainerFilter();
  if (useBuildReminder) ShowObject(buildReminder, false);
}

void clConstructCrafter::OnEnterConstruct() {
  clConstruct::OnEnterConstruct();
  UpdateInventoryContainerFilter();
}

// A built crafter without recipes has an empty cost list, which HasResources would accept, so that
// case is refused beforehand.
bool clConstructCrafter::ValidatePlayerHasTheResourcesToInteract() {
  if (!IsUnbuilt() && !HasRecipe()) return false;
  return HasResources();
}

// The reminder shows only while the page is closed, the crafter is unbuilt and its build cost can
// be paid. Opening the page or finishing the build hides it.
void clConstructCrafter::ProcessConstruct() {
  if (isRendering) {
    UpdateRenderAssets();
    if (useBuildReminder) ShowObject(buildReminder, false);
  } else if (!IsUnbuilt()) {
    ShowObject(buildReminder, false);
  } else if (useBuildReminder) {
    ShowObject(buildReminder, ValidatePlayerHasTheResourcesToInteract());
  }
}

void clConstructCrafter::UpdateRenderAssets() {
  clConstructCrafterRenderer* page = vr.Get();
  if (!page) return;
  // Holds pointers to the page's own label and icon lists, not copies, so it is valid only as long
  // as the page.
  stCostRows rows{&page->txtRequirementsAmount, &page->srRequirementsIcon};
  const bool canAct = ValidatePlayerHasTheResourcesToInteract();
  if (IsUnbuilt()) {
    page->ShowBuiltPage(false);
    DrawCostRows(rows, kIconWarning);
    ColourActionButton(page->srBuildBtn.Get(), page->tcBtnBuild.Get(), canAct);
  } else {
    page->ShowBuiltPage(true);
    if (platform::SpriteRenderer* icon = page->srGeneratedThingIcon.Get()) {
      const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
      const size_t kind = static_cast<size_t>(generatedThing);
      // The whole && chain is the condition of the ?: operator. Without a recipe, without metadata
      // or with a thing beyond the icon table, the sprite is cleared, so no icon of an earlier
      // recipe lingers.
      icon->sprite = HasRecipe() && meta && kind < meta->srThingIcons.size() ? meta->srThingIcons[kind] : nullptr;
    }
    DrawCostRows(rows, kIconWarning);
    ColourActionButton(page->srCraftBtn.Get(), page->tcBtnCraft.Get(), canAct);
  }
  if (constructID == eConstructID::WORKBENCH)
    if (platform::TextLabel* t = page->txtTitle.Get()) t->text = "WORKBENCH";
}

void clConstructCrafter::ButtonPressReceived(int buttonCode) {
  if (ButtonsBlocked()) return;
  switch (buttonCode) {
    case cBUTTON_BUILD: BuildCrafter(); break;
    case cBUTTON_CRAFT: AttemptCraft(); break;
    case cBUTTON_LEFT: PageLeft(); break;
    case cBUTTON_RIGHT: PageRight(); break;
    default: break;
  }
}

// The checks all come before the payment, so a refused build changes neither level nor cost.
void clConstructCrafter::BuildCrafter() {
  if (!needsBuildingFirst || level != 0) {
    platform::log::Warning("Attempt to build crafter which does not require building first, or is already built.");
    return;
  }
  // Looked up here too: a build may come before any frame of the open page.
  if (!MainInventory()) {
    platform::log::Error("Trying to consume inventory resources, but inventory is not available: " +
                         GetObject().Name());
    return;
  }
  if (!HasResources()) {
    platform::log::Warning("Attempt to build crafter without resources! Has the interface failed?");
    return;
  }
  // Payment must happen while the lists still hold the build cost. Once level is 1,
  // UpdateCrafterParameters swaps in the recipe of the current page and switches the world
  // objects.
  PayCost();
  clObjectiveHelper::NotifyObjectiveEvent(clObjectiveHelper::eObjectiveEvent::BUILD_CONSTRUCT, IdIndex());
  level = 1;
  SaveProfileData(false);
  UpdateCrafterParameters();
}

void clConstructCrafter::AttemptCraft() {
  clInventorySourceBase* main = MainInventory();
  if (!main) {
    platform::log::Warning("Tried to craft but the main inventory was not available.");
    return;
  }
  if (IsUnbuilt() || !HasRecipe()) {
    // An unbuilt bench or one without recipes would otherwise craft from an
    // empty cost list for free.
    platform::log::Warning("Attempt to craft without a recipe: " + GetObject().Name());
    return;
  }
  if (!HasResources()) {
    platform::log::Warning("Attempt to craft without resources! Has the interface failed?");
    return;
  }
  // Remembers the product before paying and saving, so the thing handed over is the one the cost
  // was checked for.
  const eThing product = generatedThing;
  PayCost();
  SaveProfileData(false);
  main->AddThing(product, 1);
  UpdateInventoryContainerFilter();
}

// Steps back with wrap-around: with three recipes, 0 goes to 2. On an unbuilt crafter the index
// moves too, but the build cost stays in the lists. The parameters are updated before the filter,
// which reads them.
void clConstructCrafter::PageLeft() {
  const int count = static_cast<int>(craftingPages.size());
  if (count > 0) pageIndex = pageIndex - 1 < 0 ? count - 1 : pageIndex - 1;
  UpdateCrafterParameters();
  UpdateInventoryContainerFilter();
}

// The mirror of PageLeft: with three recipes, 2 goes to 0. An empty list leaves the index alone.
void clConstructCrafter::PageRight() {
  const int count = static_cast<int>(craftingPages.size());
  if (count > 0) pageIndex = pageIndex + 1 >= count ? 0 : pageIndex + 1;
  UpdateCrafterParameters();
  UpdateInventoryContainerFilter();
}
