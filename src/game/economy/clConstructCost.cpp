// The cost list shared by the crafter, generator, perk and trader: the
// check against the main inventory, the payment, the rows on the page and
// the page's inventory view.
#include <algorithm>
#include <string>

#include "game/economy/clConstruct.h"
#include "game/core/clMetaDataContainer.h"
#include "game/menus/clMenuTouchComponent.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "game/things/clInventorySourceBase.h"
#include "game/things/clInventoryContainer.h"

PLATFORM_COMPONENT(clConstructWithCost) {
  b.Base<clConstruct>();
  b.Field("requirements", &clConstructWithCost::requirements);
  b.Field("requirementsAmount", &clConstructWithCost::requirementsAmount);
}

// The handle reads null when the inventory is gone, and a failed lookup leaves it null, so either
// way the next call searches again. Callers must still handle a null result.
clInventorySourceBase* clConstructWithCost::MainInventory() {
  if (!mainInventory) mainInventory = clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_MAIN);
  return mainInventory.Get();
}

// With three requirements and amounts {5, 2}, index 2 gives 0, so the third thing is neither
// demanded nor paid for.
int clConstructWithCost::AmountAt(size_t i) const {
  // A cost list whose amounts run short asks for nothing more of that thing.
  return i < requirementsAmount.size() ? requirementsAmount[i] : 0;
}

bool clConstructWithCost::HasResources() {
  const clInventorySourceBase* main = MainInventory();
  if (!main) return false;
  for (size_t i = 0; i < requirements.size(); ++i) {
    const int amount = AmountAt(i);
    if (amount < 0) {
      // A negative cost would pass every check and then pay nothing: the
      // action stays unavailable.
      if (!warnedNegativeCost) platform::log::Warning("negative cost amount on construct: " + GetObject().Name());
      // The flag is never cleared, so the warning comes once per component however often the page
      // repeats the check.
      warnedNegativeCost = true;
      return false;
    }
    if (main->GetThingAmount(requirements[i]) < amount) return false;
  }
  return true;
}

// Does no check of its own: call HasResources first, as PayForNextLevel does.
void clConstructWithCost::PayCost() {
  clInventorySourceBase* main = MainInventory();
  if (!main) return;
  // A copy: a kind's cost list may be the shared array of a recipe, and the
  // consume notifies listeners that could turn the page.
  const std::vector<eThing> things = requirements;
  for (size_t i = 0; i < things.size(); ++i) main->ConsumeThing(things[i], AmountAt(i), false);
}

// The icon list sets the number of rows. With 2 requirements and 4 icons, rows 0 and 1 are filled
// and shown, and rows 2 and 3 are disabled. With 3 requirements and 2 icons, the third cost has no
// row and the warning is logged.
void clConstructWithCost::DrawCostRows(const stCostRows& aRows, const std::string& aWarning) {
  const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
  const clInventorySourceBase* main = MainInventory();
  const size_t icons = aRows.icons ? aRows.icons->size() : 0;
  if (icons < requirements.size() && !aWarning.empty()) platform::log::Warning(aWarning + GetObject().Name());
  for (size_t b = 0; b < icons; ++b) {
    // The amounts list may be shorter than the icons; such a row draws its icon alone.
    platform::TextLabel* text =
        aRows.amounts && b < aRows.amounts->size() ? (*aRows.amounts)[b].Get() : nullptr;
    platform::SpriteRenderer* icon = (*aRows.icons)[b].Get();
    const bool used = b < requirements.size();
    if (used) {
      const int amount = AmountAt(b);
      if (text) {
        text->text = std::to_string(amount);
        // Without a main inventory nothing counts as short, so the amounts stay black even though
        // HasResources fails and the button is greyed.
        const bool shortOf = main && main->GetThingAmount(requirements[b]) < amount;
        if (meta) text->color = shortOf ? meta->textRedColor : meta->textBlackColor;
      }
      if (icon) {
        // The thing's enum value is the index into srThingIcons, so the order of both must match.
        // A value past the end, or missing metadata, gives an empty sprite.
        const size_t kind = static_cast<size_t>(requirements[b]);
        icon->sprite = meta && kind < meta->srThingIcons.size() ? meta->srThingIcons[kind] : nullptr;
      }
    }
    if (text) text->SetEnabled(used);
    if (icon) icon->SetEnabled(used);
  }
}

// Clears contents but leaves the enabled flags alone; the next DrawCostRows sets both again. The
// two lists are walked separately, so their lengths may differ.
void clConstructWithCost::BlankCostRows(const stCostRows& aRows) {
  if (aRows.amounts)
    for (const auto& h : *aRows.amounts)
      if (platform::TextLabel* text = h.Get()) text->text.clear();
  if (aRows.icons)
    for (const auto& h : *aRows.icons)
      if (platform::SpriteRenderer* icon = h.Get()) icon->sprite = nullptr;
}

void clConstructWithCost::ColourActionButton(platform::SpriteRenderer* aSprite, clMenuTouchComponent* aButton,
                                             bool aEnabled) {
  if (const clMetaDataContainer* meta = clMetaDataContainer::instance.Get(); meta && aSprite)
    aSprite->color = aEnabled ? meta->btnWhiteColor : meta->btnGreyColor;
  // Compared first so that SetInputEnabled runs only on a real change, not on every redraw.
  if (aButton && aButton->isInputEnabled != aEnabled) aButton->SetInputEnabled(aEnabled);
}

// Every refusal comes before PayCost, so a false result means nothing was consumed and the level
// is unchanged.
bool clConstructWithCost::PayForNextLevel(bool isBuildStage, const std::string& aKind) {
  if (isBuildStage && level != 0) {
    platform::log::Warning("Attempt to build already built " + aKind + "!");
    return false;
  }
  // With the maximum at 99, an upgrade from 98 passes and reaches 99, while one from 99 is
  // refused.
  if (!isBuildStage && level > cCONSTRUCT_MAX_LEVEL - 1) {
    platform::log::Warning("Attempt to upgrade " + aKind + " over max level!");
    return false;
  }
  if (!HasResources()) {
    platform::log::Warning("Attempt to build or upgrade " + aKind +
                           " without resources! Has the interface failed?");
    return false;
  }
  // HasResources has just resolved this handle through MainInventory, so it is read directly here
  // without another lookup.
  if (!mainInventory) {
    platform::log::Error("Trying to consume inventory resources, but inventory is not available: " +
                         GetObject().Name());
    return false;
  }
  // Pay, raise, then save: the slot must receive the new level, and passing false makes the
  // profile store save at once as well.
  PayCost();
  level += 1;
  SaveProfileData(false);
  return true;
}

// While an offer stands the cost title is left untouched, so after a withdrawn offer has cleared
// it the caller must write the text again.
void clConstructWithCost::DrawUpgradeOffer(const stCostRows& aRows, bool aOffered, platform::SpriteRenderer* aSprite,
                                           clMenuTouchComponent* aButton, platform::TextLabel* aCostTitle,
                                           const std::string& aWarning) {
  if (aOffered) {
    DrawCostRows(aRows, aWarning);
    // HideActionButton may have switched the button off and disabled its input; this line undoes
    // the first and ColourActionButton the second, if the cost can be met.
    if (aButton) aButton->GetObject().SetActive(true);
    ColourActionButton(aSprite, aButton, HasResources());
  } else {
    BlankCostRows(aRows);
    HideActionButton(aButton);
    if (aCostTitle) aCostTitle->text = "";
  }
}

void clConstructWithCost::HideActionButton(clMenuTouchComponent* aButton) {
  if (!aButton) return;
  aButton->GetObject().SetActive(false);
  // Input is disabled as well as the object, so reactivating the object alone does not make the
  // button usable; ColourActionButton has to allow it.
  if (aButton->isInputEnabled) aButton->SetInputEnabled(false);
}

void clConstructWithCost::ShowObject(const platform::Handle<platform::Object>& aObject, bool aShown) {
  if (platform::Object* o = aObject.Get(); o && o->ActiveSelf() != aShown) o->SetActive(aShown);
}

void clConstruct::SetContainerFilter(const platform::Handle<platform::Object>& aContainer,
                                     const std::vector<clScavengingThing::eThing>& aFilter) {
  platform::Object* o = aContainer.Get();
  clInventoryContainer* container = o ? o->GetComponent<clInventoryContainer>() : nullptr;
  if (!container) return;
  // The old filter is replaced, not extended, and it must be in place before Reload so that the
  // view is rebuilt from the new one.
  container->filterArray.assign(aFilter.begin(), aFilter.end());
  container->Reload();
}

// Refreshes the view with the filter it already has. A missing object, or one without a container,
// is ignored.
void clConstruct::ReloadContainer(const platform::Handle<platform::Object>& aContainer) {
  platform::Object* o = aContainer.Get();
  if (clInventoryContainer* container = o ? o->GetComponent<clInventoryContainer>() : nullptr) container->Reload();
}
