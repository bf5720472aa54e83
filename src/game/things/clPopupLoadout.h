#pragma once
// The travel prompt for the city: before riding out the player pages
// through the loadable kinds (tools, bandages, weapons held in the shelter
// stock) and moves units one at a time from "Main" into "Loadout", up to a
// cap per kind, or back. A container inside shows the loadout so far.
// The answer goes to the player; a declined trip reverts the loadout.
#include <string>
#include <vector>

#include "game/menus/clPopup.h"
#include "game/things/clScavengingThing.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/templates/field_value.h"

class clInventoryContainer;
class clInventorySourceBase;
class clMenuTouchComponent;
namespace platform {
class SpriteRenderer;
class TextLabel;
}  // namespace platform

class clPopupLoadout : public clPopup {
 public:
  using eThing = clScavengingThing::eThing;

  struct stLoadOutCap {
    eThing thing = eThing::RES_WOOD;
    int maxLoad = 0;
  };

  platform::Handle<platform::TextLabel> caption;
  platform::Handle<platform::TextLabel> message;
  platform::Handle<clMenuTouchComponent> buttonA;
  platform::Handle<clMenuTouchComponent> buttonB;
  // Shows "Loadout"; its filter list is also the loadable kinds, in paging order.
  platform::Handle<clInventoryContainer> loadoutContainer;
  platform::Handle<platform::Object> rootAvailableLoadout;
  platform::Handle<platform::Object> rootNotAvailableLoadout;
  platform::Handle<platform::SpriteRenderer> srLoadoutItem;
  platform::Handle<platform::TextLabel> txtLoadoutItemMainInventoryCount;
  platform::Handle<platform::TextLabel> txtHelp;
  platform::Handle<clMenuTouchComponent> tcButtonLeft;
  platform::Handle<clMenuTouchComponent> tcButtonRight;
  platform::Handle<clMenuTouchComponent> tcButtonAdd;
  platform::Handle<clMenuTouchComponent> tcButtonRemove;
  int currentItemListIndex = 0;
  std::vector<stLoadOutCap> itemCapArray;

  // The open loadout popup, or none.
  static inline platform::Handle<clPopupLoadout> instance;

  // Main gets back everything in Loadout, which is emptied.
  static void RevertLoadoutBackToMainInventory();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetCaption(const std::string& captionString) override;
  void SetMessage(const std::string& textString) override;
  void SetButtonAText(const std::string&) override {}
  void SetButtonBText(const std::string&) override {}
  void SetButtonANotification(const std::string& notificationName) override;
  void SetButtonBNotification(const std::string& notificationName) override;
  void WillCleanup() override;
  void DisablePopupButtons() override;
  void EnablePopupButtons() override;

  int GetLoadoutCapForItem(eThing theItemThing) const;
  void UpdateItemUnderInspection();

  void NTF_LOADOUT_ITEM_LEFT();
  void NTF_LOADOUT_ITEM_RIGHT();
  void NTF_LOADOUT_ITEM_ADD();
  void NTF_LOADOUT_ITEM_REMOVE();

  const std::vector<eThing>& LoadableThings() const { return loadableThings; }
  bool CanLoadoutStuff() const { return canLoadoutStuff; }
  // The kind on show, or none when nothing is loadable.
  const eThing* ItemUnderInspection() const;

 private:
  void mSetupLoadout();
  void mObserve(bool on);
  void mSetButtonsInput(bool enabled);

  std::vector<eThing> loadableThings;
  platform::Handle<clInventorySourceBase> mainInventory;
  platform::Handle<clInventorySourceBase> loadoutInventory;
  bool canLoadoutStuff = false;
};

namespace platform {
// In templates: {"thing": 9, "maxLoad": 3}; the kind may also be its name
// ("TOOL_LOCKPICK").
template <>
struct FieldTraits<clPopupLoadout::stLoadOutCap> {
  static bool Read(const FieldValue& v, clPopupLoadout::stLoadOutCap& out, FieldContext& ctx);
};
}  // namespace platform
