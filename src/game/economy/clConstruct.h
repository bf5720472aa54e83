#pragma once
// Base of the shelter and market buildings the player uses between runs.
// Each construct keeps its state (level, stash, time of the last save) in
// the profile slot of its id, owns a world-space page that opens while the
// player stands at it, and takes page-button presses routed by
// clConstructNotificationReceiver.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/things/clScavengingThing.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clInventorySourceBase;
class clMenuTouchComponent;
namespace platform {
class TextLabel;
class SpriteRenderer;
}  // namespace platform

class clConstruct : public platform::Component {
 public:
  // Also the construct's profile slot.
  enum class eConstructID : int32_t {
    PLANT_BOXES = 0,
    RAW_MATERIALS = 1,
    REFINARY = 2,
    LAB = 3,
    RADIATION_SUIT = 4,
    STORAGE = 5,
    RADIO = 6,
    LIBRARY = 7,
    SEWING_MACHINE = 8,
    WORKBENCH = 9,
    FIRING_RANGE = 10,
    TRADER = 11,
    INFO = 12,
    HOME = 13,
  };
  static constexpr int cCONSTRUCT_ID_COUNT = 14;
  static constexpr int cCONSTRUCT_MAX_LEVEL = 99;

  bool useProfileStorage = true;
  bool profileDataLoaded = false;
  eConstructID constructID = eConstructID::PLANT_BOXES;
  int level = 0;
  int stash = 0;
  int64_t lastSession = 0;  // local ticks, as read from the slot
  platform::Handle<platform::Object> constructRenderRoot;
  bool isRendering = false;
  bool requireFingerLiftBeforeFirstInteraction = true;
  bool hasLiftedFinger = false;

  // The construct whose page was opened last (kept when the page closes).
  // Weak: it reads null once that construct is gone.
  static inline platform::Handle<clConstruct> constructUnderInspection;

  void OnEnable() final { OnConstructEnabled(); }
  void OnDisable() final { OnConstructDisabled(); }
  void Start() final { Init(); }
  void Update() final;

  virtual void OnEnterConstruct();
  virtual void OnLeaveConstruct();
  virtual void Init();
  virtual void ProcessConstruct() {}
  virtual void LoadProfileData();
  virtual void SaveProfileData(bool bypassProfilesSaveDataInstruction);
  virtual void OnConstructDisabled();
  virtual void OnConstructEnabled();
  virtual void ButtonPressReceived(int buttonCode) { (void)buttonCode; }

  // Name-dispatched entry points for the construct interactable.
  void NTF_ENTER_CONSTRUCT() { OnEnterConstruct(); }
  void NTF_LEAVE_CONSTRUCT() { OnLeaveConstruct(); }

  bool IsWaitingForProfiles() const { return waitProfilesAvailableAndLoad; }
  int IdIndex() const { return static_cast<int>(constructID); }

  // A page's inventory view is the object carrying its clInventoryContainer:
  // it lists exactly aFilter and reloads.
  static void SetContainerFilter(const platform::Handle<platform::Object>& aContainer,
                                 const std::vector<clScavengingThing::eThing>& aFilter);
  static void ReloadContainer(const platform::Handle<platform::Object>& aContainer);

 protected:
  // Finger-lift rule: page buttons act only after the finger left the screen
  // once since the page opened.
  bool ButtonsBlocked() const { return requireFingerLiftBeforeFirstInteraction && !hasLiftedFinger; }
  // Called by LoadProfileData once the slot was read, also when the read
  // was deferred until the profile store appeared: the kind refreshes what
  // it derives from the slot.
  virtual void OnProfileDataLoaded() {}

 private:
  bool waitProfilesAvailableAndLoad = false;
};

// What the crafter, generator, perk and trader share: the cost list paid
// from the main inventory, its rows on the page, and the inventory view.
class clConstructWithCost : public clConstruct {
 public:
  using eThing = clScavengingThing::eThing;

  std::vector<eThing> requirements;
  std::vector<int> requirementsAmount;

  // The main inventory, looked up by name on first need and while absent.
  clInventorySourceBase* MainInventory();
  // True when the main inventory holds every requirement (an empty list
  // passes); false without a main inventory.
  bool HasResources();
  // Consumes every requirement from the main inventory.
  void PayCost();
  // The amount of requirement i (0 where the amounts list runs short).
  int AmountAt(size_t i) const;
  // Checks, pays and raises the level by one, then saves; false with a
  // warning naming aKind when the level may not be had.
  bool PayForNextLevel(bool isBuildStage, const std::string& aKind);
  // Sets the object active or not, touching it only when that changes.
  static void ShowObject(const platform::Handle<platform::Object>& aObject, bool aShown);

 protected:
  platform::Handle<clInventorySourceBase> mainInventory;
  bool warnedNegativeCost = false;

  struct stCostRows {
    std::vector<platform::Handle<platform::TextLabel>>* amounts = nullptr;
    std::vector<platform::Handle<platform::SpriteRenderer>>* icons = nullptr;
  };
  // Writes each row from requirements; rows past the list are hidden.
  // Logs aWarning + the object's name when there are fewer icons than costs
  // (an empty aWarning: the caller has logged already).
  void DrawCostRows(const stCostRows& aRows, const std::string& aWarning);
  // Blanks every row (no upgrade offered).
  static void BlankCostRows(const stCostRows& aRows);
  // Colours the action sprite and gates its button by the check.
  static void ColourActionButton(platform::SpriteRenderer* aSprite, clMenuTouchComponent* aButton, bool aEnabled);
  // The button's object off and its input disabled.
  static void HideActionButton(clMenuTouchComponent* aButton);
  // The upgrade offer on a built page: while offered, the cost rows and the
  // button, gated by the cost; otherwise blank rows, no button and no cost
  // title.
  void DrawUpgradeOffer(const stCostRows& aRows, bool aOffered, platform::SpriteRenderer* aSprite,
                        clMenuTouchComponent* aButton, platform::TextLabel* aCostTitle, const std::string& aWarning);
};
