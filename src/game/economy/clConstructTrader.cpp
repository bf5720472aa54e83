/*
 * Runs a market stall that swaps things from the main inventory for another thing.
 * UpdateTraderParameters puts the current deal, from the chosen page or from the single configured
 * one, into the working fields and scales it by the radio perk; the page drawing, the container
 * filter and AttemptTrade all read those fields. Init must store the unscaled amounts before the
 * first scaling, since the same fields hold configured and scaled values. Paging changes the index
 * and then rebuilds both deal and filter.
 */
#include "game/economy/clConstructTrader.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/core/clMetaDataContainer.h"
#include "game/economy/clConstructPerk.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "platform/templates/field_refs.h"

namespace platform {
// Members are optional: an absent one keeps its default, while one of the wrong type fails the
// whole read. The page is filled in a local and moved out at the end, so a failed read leaves the
// caller's page untouched.
bool FieldTraits<clConstructTrader::stTradingPage>::Read(const FieldValue& v, clConstructTrader::stTradingPage& out,
                                                         FieldContext& ctx) {
  if (!field_value::IsObject(v)) return false;
  clConstructTrader::stTradingPage page;
  if (const FieldValue* r = field_value::Member(v, "requirements"))
    if (!FieldTraits<std::vector<clScavengingThing::eThing>>::Read(*r, page.requirements, ctx)) return false;
  if (const FieldValue* a = field_value::Member(v, "requirementsAmount"))
    if (!FieldTraits<std::vector<int>>::Read(*a, page.requirementsAmount, ctx)) return false;
  if (const FieldValue* g = field_value::Member(v, "generatedThing"))
    if (!FieldTraits<clScavengingThing::eThing>::Read(*g, page.generatedThing, ctx)) return false;
  out = std::move(page);
  return true;
}
}  // namespace platform

PLATFORM_COMPONENT(clConstructTraderRenderer) {
  using R = clConstructTraderRenderer;
  b.Field("inventoryContainer", &R::inventoryContainer);
  b.Field("txtTitle", &R::txtTitle);
  b.Field("txtTrade", &R::txtTrade);
  b.Field("txtRequirementsAmount", &R::txtRequirementsAmount);
  b.Field("srRequirementsIcon", &R::srRequirementsIcon);
  b.Field("srGeneratedThingIcon", &R::srGeneratedThingIcon);
  b.Field("txtGeneratedThingAmount", &R::txtGeneratedThingAmount);
  b.Field("srTradeBtn", &R::srTradeBtn);
  b.Field("tcBtnTrade", &R::tcBtnTrade);
  b.Field("tcBtnLeft", &R::tcBtnLeft);
  b.Field("tcBtnRight", &R::tcBtnRight);
}

PLATFORM_COMPONENT(clConstructTrader) {
  using T = clConstructTrader;
  b.Base<clConstructWithCost>();
  b.Field("hasTradingPages", &T::hasTradingPages);
  b.Field("tradingPages", &T::tradingPages);
  b.Field("generatedThing", &T::generatedThing);
  b.Field("generatedThingAmount", &T::generatedThingAmount);
  b.Field("affectedByRadioDeals", &T::affectedByRadioDeals);
  b.Field("vr", &T::vr);
}

namespace {
constexpr const char* kIconWarning =
    "Generator renderer needs more icons on the prefab. See code for more info: ";

// Truncation that stops at the int limits (levels are not bounded above by the type).
int TruncToInt(float v) {
  // Written as a negated comparison so that NaN, for which every ordered comparison is false, also
  // ends here and never reaches the cast.
  if (!(v > static_cast<float>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  // The int maximum becomes 2^31 as a float, one more than an int holds, hence >= rather than >.
  if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(std::floor(v));
}

int AddClamped(int a, int b) {
  int out;
  // A sum can only overflow when both operands have the same sign, so the sign of b tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return out;
}
}  // namespace

int clConstructTrader::ScaledCost(int aBase, int aRadioLevel) {
  // Single precision on purpose: the deals were balanced with this rounding.
  const float factor = cRADIO_COST_FACTOR * static_cast<float>(aRadioLevel);
  // Base 5 at radio level 1 adds 4.5 rounded down, giving 9. Base 10 adds 9, giving 19, because
  // the float product rounds to exactly 9; the same product in double falls just short and would
  // add only 8.
  return AddClamped(aBase, TruncToInt(factor * static_cast<float>(aBase)));
}

int clConstructTrader::ScaledProduct(int aBase, int aRadioLevel) {
  int out;
  // Base 2 at radio level 1 gives 4. The inner sum is clamped too, so a huge level cannot wrap
  // before the multiplication is checked.
  if (__builtin_mul_overflow(aBase, AddClamped(1, aRadioLevel), &out)) return std::numeric_limits<int>::max();
  return out;
}

void clConstructTrader::Init() {
  clConstruct::Init();
  // Taken before UpdateTraderParameters overwrites these fields. Each later scaling starts from
  // the copies, so the radio bonus does not compound.
  baseGeneratedThingAmount = generatedThingAmount;
  baseRequiredThingAmount = requirementsAmount;
  generatedThingBaseValueIsBuffered = true;
  UpdateTraderParameters();
  UpdateInventoryContainerFilter();
}

void clConstructTrader::UpdateTraderParameters() {
  const clConstructTraderRenderer* page = vr.Get();
  std::vector<int> base;
  if (hasTradingPages) {
    if (tradingPages.empty()) {
      // Pages asked for but none set: no deal at all rather than a free one.
      requirements.clear();
      requirementsAmount.clear();
      base.clear();
    } else {
      // An index outside the page list falls back to the first page, which keeps the access below
      // in range.
      if (pageIndex < 0 || pageIndex >= static_cast<int>(tradingPages.size())) pageIndex = 0;
      const stTradingPage& deal = tradingPages[static_cast<size_t>(pageIndex)];
      requirements = deal.requirements;
      requirementsAmount = deal.requirementsAmount;
      generatedThing = deal.generatedThing;
      // The page's own amounts are never scaled in place, so they can serve as the base each time.
      base = deal.requirementsAmount;
    }
    if (page) {
      // A page without arrow buttons is allowed: a null handle is passed on instead of following
      // it.
      ShowObject(page->tcBtnLeft ? page->tcBtnLeft->GetObject().GetHandle() : nullptr, true);
      ShowObject(page->tcBtnRight ? page->tcBtnRight->GetObject().GetHandle() : nullptr, true);
    }
  } else {
    // A single deal keeps its configured requirements and product; only the amounts are worked out
    // again.
    base = baseRequiredThingAmount;
    if (page) {
      ShowObject(page->tcBtnLeft ? page->tcBtnLeft->GetObject().GetHandle() : nullptr, false);
      ShowObject(page->tcBtnRight ? page->tcBtnRight->GetObject().GetHandle() : nullptr, false);
    }
  }
  if (!affectedByRadioDeals) return;
  const int radio = clConstructPerk::GetPerkRadioDealBonus();
  // Pages carry no product amount, so all of them share the configured one. With costs of 10 and 5
  // and a product of 1, radio level 1 gives costs of 19 and 9 and a product of 2.
  generatedThingAmount = ScaledProduct(baseGeneratedThingAmount, radio);
  requirementsAmount.resize(base.size());
  for (size_t i = 0; i < base.size(); ++i) requirementsAmount[i] = ScaledCost(base[i], radio);
}

void clConstructTrader::OnConstructEnabled() {
  clConstruct::OnConstructEnabled();
  // Before Init the stored cost list is still empty, and an update would wipe the configured
  // amounts of a single deal.
  if (!generatedThingBaseValueIsBuffered) return;
  // Reads the radio level afresh, so a level gained while the stall was disabled takes effect.
  UpdateTraderParameters();
  UpdateInventoryContainerFilter();
}

void clConstructTrader::UpdateInventoryContainerFilter() {
  const clConstructTraderRenderer* page = vr.Get();
  if (!page) return;
  // A copy, so that adding the product does not make it part of the cost.
  std::vector<eThing> filter = requirements;
  if (HasDeal()) filter.push_back(generatedThing);
  SetContainerFilter(page->inventoryContainer, filter);
}

void clConstructTrader::OnEnterConstruct() {
  clConstruct::OnEnterConstruct();
  UpdateInventoryContainerFilter();
}

bool clConstructTrader::ValidatePlayerHasTheResourcesToInteract() { return HasDeal() && HasResources(); }

void clConstructTrader::ProcessConstruct() {
  if (isRendering) UpdateRenderAssets();
}

void clConstructTrader::UpdateRenderAssets() {
  clConstructTraderRenderer* page = vr.Get();
  if (!page) return;
  const size_t icons = page->srRequirementsIcon.size();
  std::string warning = kIconWarning;
  if (icons < requirements.size()) {
    // Logged here and then emptied, because the same string is handed to DrawCostRows further
    // down.
    platform::log::Warning(warning + GetObject().Name());
    warning.clear();  // once per frame
  }
  if (platform::SpriteRenderer* icon = page->srGeneratedThingIcon.Get()) {
    const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
    const size_t kind = static_cast<size_t>(generatedThing);
    // The icon is cleared when there is no deal, no metadata, or no entry for this kind in the
    // icon table.
    icon->sprite = HasDeal() && meta && kind < meta->srThingIcons.size() ? meta->srThingIcons[kind] : nullptr;
  }
  if (platform::TextLabel* t = page->txtGeneratedThingAmount.Get())
    t->text = HasDeal() ? std::to_string(generatedThingAmount) : std::string();
  const bool canTrade = ValidatePlayerHasTheResourcesToInteract();
  DrawCostRows({&page->txtRequirementsAmount, &page->srRequirementsIcon}, warning);
  ColourActionButton(page->srTradeBtn.Get(), page->tcBtnTrade.Get(), canTrade);
}

void clConstructTrader::ButtonPressReceived(int buttonCode) {
  if (ButtonsBlocked()) return;
  switch (buttonCode) {
    case cBUTTON_TRADE: AttemptTrade(); break;
    case cBUTTON_LEFT: PageLeft(); break;
    case cBUTTON_RIGHT: PageRight(); break;
    default: break;
  }
}

void clConstructTrader::AttemptTrade() {
  clInventorySourceBase* main = MainInventory();
  if (!main) {
    platform::log::Warning("Tried to craft but the main inventory was not available.");
    return;
  }
  // Checks again what the button colour already shows, so a press that arrives anyway takes
  // nothing.
  if (!HasDeal()) {
    platform::log::Warning("Attempt to trade without a deal: " + GetObject().Name());
    return;
  }
  if (!HasResources()) {
    platform::log::Warning("Attempt to trade without resources! Has the interface failed?");
    return;
  }
  // Product and amount are fixed before the payment, so the player receives the deal that was paid
  // for whatever the calls in between change.
  const eThing product = generatedThing;
  const int amount = generatedThingAmount;
  PayCost();
  SaveProfileData(false);
  main->AddThing(product, amount);
  UpdateInventoryContainerFilter();
}

void clConstructTrader::PageLeft() {
  const int count = static_cast<int>(tradingPages.size());
  // Wraps around: with three pages, left from 0 goes to 2. Without pages the index stays put,
  // which also avoids an index of -1.
  if (count > 0) pageIndex = pageIndex - 1 < 0 ? count - 1 : pageIndex - 1;
  UpdateTraderParameters();
  UpdateInventoryContainerFilter();
}

void clConstructTrader::PageRight() {
  const int count = static_cast<int>(tradingPages.size());
  // The mirror of PageLeft: with three pages, right from 2 goes to 0.
  if (count > 0) pageIndex = pageIndex + 1 >= count ? 0 : pageIndex + 1;
  UpdateTraderParameters();
  UpdateInventoryContainerFilter();
}
