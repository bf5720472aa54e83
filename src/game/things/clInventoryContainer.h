#pragma once
// Shows one inventory source in a fixed row or grid of slots, in the
// source's order, optionally filtered by kind. Slots of the kinds in the
// usage list become touch buttons that post the kind's usage notification
// (how a bandage is used or a weapon drawn from the bag).
//
// Used by the HUD's bag panel, the construct pages (which replace the
// filter list and reload) and the loadout popup.
#include <string>
#include <vector>

#include "game/things/clInventorySourceListener.h"
#include "game/things/clScavengingThing.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clInventorySlot;
class clInventorySourceBase;

class clInventoryContainer : public platform::Component, public clInventorySourceListener {
 public:
  using eThing = clScavengingThing::eThing;

  enum class eFilterType : int32_t {
    NONE = 0,    // every kind
    ALLOW = 1,   // only the kinds in filterArray
    REJECT = 2,  // every kind except those in filterArray
  };

  platform::Handle<clInventorySourceBase> source;
  bool getSourceByName = false;
  std::string desiredSourceName;
  bool allowSlotButtons = false;
  // Display order; the length is the capacity.
  std::vector<platform::Handle<clInventorySlot>> slots;
  bool autoReloadIfSourceChanges = true;
  eFilterType filterType = eFilterType::NONE;
  std::vector<eThing> filterArray;
  std::vector<eThing> usageFilterArray;

  void Start() override;
  void Update() override;

  // Binds to the source (becoming its linked container) and reloads.
  void SetInventorySource(clInventorySourceBase* aSource);
  // Rebuilds every slot from the source.
  void Reload();
  void HintSourceHasChanged() override;

  bool FilterListContainsThing(eThing aThing) const;
  bool UsageFilterListContainsThing(eThing aThing) const;
  // Whether the filter lets the kind show.
  bool FilterShows(eThing aThing) const;

  bool IsWaitingForSource() const { return reloadWhenSourceBecomesAvailable; }

 private:
  void mBind(clInventorySourceBase* aSource);

  bool reloadWhenSourceBecomesAvailable = false;
};
