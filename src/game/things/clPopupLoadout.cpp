/*
 * Moves units one at a time between two inventory sources while the player pages through the kinds
 * on offer. Awake starts observing the four notifications, and Start resolves both sources and
 * builds the list of kinds. The handlers change the index or the sources and then call
 * UpdateItemUnderInspection, which redraws the icon, count and buttons from the current amounts.
 * The add and remove handlers check stock and cap themselves instead of relying on a button being
 * hidden. Observing ends in WillCleanup or OnDestroy, whichever comes first.
 */
#include "game/things/clPopupLoadout.h"

#include <algorithm>

#include "game/core/clMetaDataContainer.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/things/clInventoryContainer.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clPopupLoadout) {
  b.Base<clPopup>();
  b.Field("caption", &clPopupLoadout::caption);
  b.Field("message", &clPopupLoadout::message);
  b.Field("buttonA", &clPopupLoadout::buttonA);
  b.Field("buttonB", &clPopupLoadout::buttonB);
  b.Field("loadoutContainer", &clPopupLoadout::loadoutContainer);
  b.Field("rootAvailableLoadout", &clPopupLoadout::rootAvailableLoadout);
  b.Field("rootNotAvailableLoadout", &clPopupLoadout::rootNotAvailableLoadout);
  b.Field("srLoadoutItem", &clPopupLoadout::srLoadoutItem);
  b.Field("txtLoadoutItemMainInventoryCount", &clPopupLoadout::txtLoadoutItemMainInventoryCount);
  b.Field("txtHelp", &clPopupLoadout::txtHelp);
  b.Field("tcButtonLeft", &clPopupLoadout::tcButtonLeft);
  b.Field("tcButtonRight", &clPopupLoadout::tcButtonRight);
  b.Field("tcButtonAdd", &clPopupLoadout::tcButtonAdd);
  b.Field("tcButtonRemove", &clPopupLoadout::tcButtonRemove);
  b.Field("itemCapArray", &clPopupLoadout::itemCapArray);
  b.Handler(clNotificationNames::NTF_LOADOUT_ITEM_LEFT, &clPopupLoadout::NTF_LOADOUT_ITEM_LEFT);
  b.Handler(clNotificationNames::NTF_LOADOUT_ITEM_RIGHT, &clPopupLoadout::NTF_LOADOUT_ITEM_RIGHT);
  b.Handler(clNotificationNames::NTF_LOADOUT_ITEM_ADD, &clPopupLoadout::NTF_LOADOUT_ITEM_ADD);
  b.Handler(clNotificationNames::NTF_LOADOUT_ITEM_REMOVE, &clPopupLoadout::NTF_LOADOUT_ITEM_REMOVE);
}

namespace platform {

// Reads one cap entry, whose kind may be a name or a number. The result is built in a local and
// copied out only at the end, so a refused entry leaves the output untouched. A member left out
// keeps its default: an entry without maxLoad has a cap of 0, so its kind cannot be added.
bool FieldTraits<clPopupLoadout::stLoadOutCap>::Read(const FieldValue& v, clPopupLoadout::stLoadOutCap& out,
                                                     FieldContext& ctx) {
  if (!field_value::IsObject(v)) return false;
  clPopupLoadout::stLoadOutCap cap;
  if (const FieldValue* thing = field_value::Member(v, "thing")) {
    std::string name;
    if (field_value::GetString(*thing, name)) {
      const auto& names = clScavengingThing::cTHING_NAMES;
      const auto it = std::find(names.begin(), names.end(), name);
      if (it == names.end()) return false;
      // The position in the name table is used as the enum value, so the table must stay in enum
      // order.
      cap.thing = static_cast<clScavengingThing::eThing>(it - names.begin());
    } else {
      int32_t raw = 0;
      // The range is checked before the cast, as the kind later serves as an index: -1 and
      // cTHINGS_COUNT are both refused.
      if (!FieldTraits<int32_t>::Read(*thing, raw, ctx) || raw < 0 || raw >= clScavengingThing::cTHINGS_COUNT)
        return false;
      cap.thing = static_cast<clScavengingThing::eThing>(raw);
    }
  }
  if (const FieldValue* maxLoad = field_value::Member(v, "maxLoad"))
    if (!FieldTraits<int>::Read(*maxLoad, cap.maxLoad, ctx)) return false;
  out = cap;
  return true;
}

}  // namespace platform

namespace {

// mObserve walks this one list both to add and to remove, which keeps the two matched. Each name
// also has its Handler entry in the component block above.
constexpr const char* kObserved[] = {
    clNotificationNames::NTF_LOADOUT_ITEM_LEFT,
    clNotificationNames::NTF_LOADOUT_ITEM_RIGHT,
    clNotificationNames::NTF_LOADOUT_ITEM_ADD,
    clNotificationNames::NTF_LOADOUT_ITEM_REMOVE,
};

// Like the helpers below, this skips a handle that resolves to nothing, so a template may leave a
// part unset.
void SetActive(const platform::Handle<platform::Object>& o, bool active) {
  if (platform::Object* obj = o.Get()) obj->SetActive(active);
}

void SetText(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->text = text;
}

void ShowLabel(const platform::Handle<platform::TextLabel>& label, bool shown) {
  if (platform::TextLabel* l = label.Get()) l->GetObject().SetActive(shown);
}

void ShowButton(const platform::Handle<clMenuTouchComponent>& button, bool shown) {
  if (clMenuTouchComponent* b = button.Get()) b->GetObject().SetActive(shown);
}

void SetInput(const platform::Handle<clMenuTouchComponent>& button, bool enabled) {
  if (clMenuTouchComponent* b = button.Get()) b->SetInputEnabled(enabled);
}

clInventorySourceBase* Source(const std::string& name) {
  return clInventorySourceBase::GetKnownInventoryByName(name).Get();
}

}  // namespace

// Being static, this looks both sources up itself and needs no open popup.
void clPopupLoadout::RevertLoadoutBackToMainInventory() {
  clInventorySourceBase* main = Source(clInventorySourceBase::cINVENTORY_MAIN);
  clInventorySourceBase* loadout = Source(clInventorySourceBase::cINVENTORY_LOADOUT);
  if (!main || !loadout) {
    platform::log::Error("Can't revert loadout, because inventories are not available.");
    return;
  }
  main->FillFromOtherInventory(*loadout);
  // The fill does not change the loadout, so without this erase a second revert would credit the
  // same units again.
  loadout->EraseContents();
}

void clPopupLoadout::Awake() {
  instance = platform::Handle<clPopupLoadout>(this);
  mObserve(true);
}

void clPopupLoadout::OnDestroy() {
  // Also when the popup goes without the manager's clean-up (a scene torn down).
  mObserve(false);
  // Another popup may have taken the static handle in its own Awake, so it is reset only while it
  // still points here.
  if (instance.Get() == this) instance.Reset();
}

void clPopupLoadout::mObserve(bool on) {
  for (const char* name : kObserved) {
    if (on)
      clNotificationCenter::AddObserver(this, name);
    else
      clNotificationCenter::RemoveObserver(this, name);
  }
}

void clPopupLoadout::Start() {
  // Buttons that start without input here stay that way until EnablePopupButtons is called.
  if (requirePlayerReleaseInputToActivateButtons) DisablePopupButtons();
  mSetupLoadout();
}

// Resolves both sources, collects the loadable kinds and chooses which root to show. A kind is
// listed once, in filter order, if main holds at least one: a filter of 9, 4, 9 with both in stock
// gives 9, 4. If a source is missing the list stays empty, the not-available root shows and
// ItemUnderInspection gives none, which stops the handlers.
void clPopupLoadout::mSetupLoadout() {
  loadableThings.clear();
  mainInventory = clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_MAIN);
  loadoutInventory = clInventorySourceBase::GetKnownInventoryByName(clInventorySourceBase::cINVENTORY_LOADOUT);
  const clInventorySourceBase* main = mainInventory.Get();
  if (!main || !loadoutInventory)
    platform::log::Error("Can't setup loadout, because inventories are not available.");
  // Built once: the list does not change while the popup is open.
  if (main && loadoutInventory)
    if (const clInventoryContainer* container = loadoutContainer.Get())
      for (eThing k : container->filterArray)
        if (main->GetThingAmount(k) > 0 && std::find(loadableThings.begin(), loadableThings.end(), k) == loadableThings.end())
          loadableThings.push_back(k);
  canLoadoutStuff = !loadableThings.empty();
  SetActive(rootAvailableLoadout, canLoadoutStuff);
  SetActive(rootNotAvailableLoadout, !canLoadoutStuff);
  currentItemListIndex = 0;
  UpdateItemUnderInspection();
}

// The pointer leads into loadableThings and is good only until mSetupLoadout rebuilds the list, so
// callers copy the kind at once.
const clPopupLoadout::eThing* clPopupLoadout::ItemUnderInspection() const {
  if (!canLoadoutStuff || currentItemListIndex < 0 || currentItemListIndex >= static_cast<int>(loadableThings.size()))
    return nullptr;
  return &loadableThings[static_cast<size_t>(currentItemListIndex)];
}

// The first entry for the kind wins. With no entry the cap is 0, and since no amount is below 0
// the add button stays hidden.
int clPopupLoadout::GetLoadoutCapForItem(eThing theItemThing) const {
  for (const stLoadOutCap& cap : itemCapArray)
    if (cap.thing == theItemThing) return cap.maxLoad;
  platform::log::Warning("No loadout cap defined for thing: " + clScavengingThing::NameOf(theItemThing) +
                         " it won't show to add");
  return 0;
}

// With nothing to show, or a source gone, the widgets keep their last state.
void clPopupLoadout::UpdateItemUnderInspection() {
  const eThing* shown = ItemUnderInspection();
  const clInventorySourceBase* main = mainInventory.Get();
  const clInventorySourceBase* loadout = loadoutInventory.Get();
  if (!shown || !main || !loadout) return;
  const eThing k = *shown;
  const int m = main->GetThingAmount(k);
  const int l = loadout->GetThingAmount(k);
  const int c = GetLoadoutCapForItem(k);
  if (platform::SpriteRenderer* icon = srLoadoutItem.Get()) {
    const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
    const size_t i = static_cast<size_t>(clScavengingThing::Index(k));
    // The sprite is cleared when the icon table is absent or too short, so the previous kind's
    // icon does not stay beside the new count.
    icon->sprite = meta && i < meta->srThingIcons.size() ? meta->srThingIcons[i] : nullptr;
  }
  SetText(txtLoadoutItemMainInventoryCount, std::to_string(m));
  // With 4 in main, 2 in the loadout and a cap of 3, both buttons show; one add makes that 3 and
  // 3, and the add button goes.
  ShowButton(tcButtonAdd, m > 0 && l < c);
  ShowButton(tcButtonRemove, l > 0);
}

void clPopupLoadout::NTF_LOADOUT_ITEM_ADD() {
  const eThing* shown = ItemUnderInspection();
  clInventorySourceBase* main = mainInventory.Get();
  clInventorySourceBase* loadout = loadoutInventory.Get();
  if (!shown || !main || !loadout) return;
  const eThing k = *shown;
  // ConsumeThing reports no result, so stock and cap must both be checked before the first change;
  // otherwise a unit could be added that main never gave up.
  if (main->GetThingAmount(k) < 1) return;
  if (loadout->GetThingAmount(k) >= GetLoadoutCapForItem(k)) return;
  loadout->AddThing(k, 1);
  main->ConsumeThing(k, 1, false);
  UpdateItemUnderInspection();
  ShowLabel(txtHelp, false);
}

void clPopupLoadout::NTF_LOADOUT_ITEM_REMOVE() {
  const eThing* shown = ItemUnderInspection();
  clInventorySourceBase* main = mainInventory.Get();
  clInventorySourceBase* loadout = loadoutInventory.Get();
  if (!shown || !main || !loadout) return;
  const eThing k = *shown;
  if (loadout->GetThingAmount(k) < 1) return;
  loadout->ConsumeThing(k, 1, false);
  // Main's record is gone if its last unit was moved out; AddThing then appends a new one.
  main->AddThing(k, 1);
  UpdateItemUnderInspection();
  // The help text returns only when the whole loadout is empty, not when just this kind has run
  // out.
  if (loadout->GetThingsTotalAmount() <= 0) ShowLabel(txtHelp, true);
}

void clPopupLoadout::NTF_LOADOUT_ITEM_LEFT() {
  // Nothing to page through: no index to move (and no modulo by zero).
  if (!canLoadoutStuff || loadableThings.empty()) return;
  const int n = static_cast<int>(loadableThings.size());
  // Wraps at the front: with three kinds, 0 goes to 2 and 2 goes to 1. The min pulls an index past
  // the end back into the list, so 7 becomes 2.
  currentItemListIndex = currentItemListIndex <= 0 ? n - 1 : std::min(currentItemListIndex - 1, n - 1);
  UpdateItemUnderInspection();
}

void clPopupLoadout::NTF_LOADOUT_ITEM_RIGHT() {
  if (!canLoadoutStuff || loadableThings.empty()) return;
  const int n = static_cast<int>(loadableThings.size());
  // Wraps at the back: with three kinds, 1 goes to 2 and 2 goes to 0; a negative index also
  // restarts at 0.
  currentItemListIndex = currentItemListIndex + 1 >= n || currentItemListIndex < 0 ? 0 : currentItemListIndex + 1;
  UpdateItemUnderInspection();
}

void clPopupLoadout::SetCaption(const std::string& captionString) { SetText(caption, captionString); }
void clPopupLoadout::SetMessage(const std::string& textString) { SetText(message, textString); }

void clPopupLoadout::SetButtonANotification(const std::string& notificationName) {
  mWireButton(buttonA.Get(), notificationName);
}

void clPopupLoadout::SetButtonBNotification(const std::string& notificationName) {
  mWireButton(buttonB.Get(), notificationName);
}

// Stops observing here, before destruction, so that a popup being put away no longer moves units.
void clPopupLoadout::WillCleanup() {
  mObserve(false);
  if (instance.Get() == this) instance.Reset();
}

// Covers input only; whether the add and remove buttons are shown stays with
// UpdateItemUnderInspection.
void clPopupLoadout::mSetButtonsInput(bool enabled) {
  for (const auto* b : {&buttonA, &buttonB, &tcButtonLeft, &tcButtonRight, &tcButtonAdd, &tcButtonRemove})
    SetInput(*b, enabled);
}

void clPopupLoadout::DisablePopupButtons() { mSetButtonsInput(false); }
void clPopupLoadout::EnablePopupButtons() { mSetButtonsInput(true); }
