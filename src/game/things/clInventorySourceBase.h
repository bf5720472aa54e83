#pragma once
// A named store of things: at most one record per kind, in the order kinds
// were first added. The scene holds three, found by name through the
// process-wide registry: "Main" (the shelter stock, kept in the profile),
// "Bag" and "Loadout" (in memory only).
//
// Records are owned by the source and may move or vanish on any change
// (a consume removes a record when it runs out). Nothing outside should
// keep a pointer to one: keep the kind, or an index from FindThingIndex,
// and read again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/things/clScavengingThing.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clInventorySourceBase : public platform::Component {
 public:
  using eThing = clScavengingThing::eThing;

  static inline const std::string cINVENTORY_MAIN = "Main";
  static inline const std::string cINVENTORY_BAG = "Bag";
  static inline const std::string cINVENTORY_LOADOUT = "Loadout";

  // Every live source, in the order their components were created.
  static inline std::vector<platform::Handle<clInventorySourceBase>> knownInventories;

  // Set in the scene.
  std::string inventoryName;

  // Inspector triggers, handled on the next frame.
  bool DEBUG_dumpInventoryContents = false;
  int DEBUG_AddThingAmmount = 1;
  eThing DEBUG_thing = eThing::RES_WOOD;
  bool DEBUG_AddThingOrder = false;
  bool DEBUG_ConsumeThingOrder = false;

  // The first live source of that name; empty when none bears it.
  static platform::Handle<clInventorySourceBase> GetKnownInventoryByName(std::string_view theName);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void LoadInventoryFromDataSource() = 0;
  virtual void SaveInventoryToDataSource() = 0;
  // Merges into the kind's record (or appends one), saves, and hints the
  // linked container. A negative amount is refused.
  virtual void AddThing(eThing thingToAdd, int amountToAdd);
  // Lowers the kind's record (all of it with consumeAll) and removes it at
  // 0; saves and hints. Nothing happens for a kind not held; a negative
  // amount is refused.
  virtual void ConsumeThing(eThing thingToConsume, int amountToConsume, bool consumeAll);
  virtual int GetThingAmount(eThing theThing) const;
  virtual bool CanConsumeThingAmount(eThing theThing, int amount) const;
  // Clears the list without saving or hinting.
  virtual void EraseContents();
  // Clears the list and leaves the registry.
  virtual void DestroyInventory();
  virtual int64_t GetThingsTotalAmount() const;
  virtual int GetThingsTypeCount() const;
  // Adds every record of the other source, in its order; the other is left
  // as it was.
  virtual void FillFromOtherInventory(const clInventorySourceBase& otherInventory);

  // Read access to the records; copy what you keep.
  const std::vector<clScavengingThing>& GetContents() const { return inventoryContents; }
  // Index of the kind's record in GetContents(), or -1.
  int FindThingIndex(eThing theThing) const;
  std::optional<clScavengingThing> GetThingAt(int index) const;

  // The container showing this source: a component that implements
  // clInventorySourceListener (the last one to bind wins; null unbinds).
  // Held weakly, as the container may belong to a world that goes first.
  void SetLinkedContainer(platform::Component* aContainer);
  platform::Component* GetLinkedContainer() const { return linkedContainer.Get(); }

 protected:
  std::vector<clScavengingThing> inventoryContents;
  platform::Handle<platform::Component> linkedContainer;

  void NotifyChanged();
  void DumpContents() const;

 private:
  void Unregister();
};
