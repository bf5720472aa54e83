#pragma once
// One cell of an inventory container: a thing's icon and amount. When the
// container lets the kind be "used", the slot grows a touch button whose
// touch-up posts the kind's usage notification.
//
// The slot keeps a copy of the record it shows (kind and amount at the last
// reload), never a pointer into the source: a consume may remove the
// record, and the container reloads after every change anyway.
#include <optional>

#include "game/things/clScavengingThing.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clInventoryContainer;
class clMenuTouchComponent;
namespace platform {
class BoxCollider2D;
class SpriteRenderer;
class TextLabel;
}  // namespace platform

class clInventorySlot : public platform::Component {
 public:
  using eThing = clScavengingThing::eThing;

  // Set by the container on every reload.
  platform::Handle<clInventoryContainer> container;
  int slotID = -1;
  // What the slot shows, or nothing.
  std::optional<clScavengingThing> thing;

  // Set in the template. The icon renderer sits on the slot's own object,
  // so the button's collider is the one Init takes away again.
  platform::Handle<platform::SpriteRenderer> srIco;
  platform::Handle<platform::TextLabel> txtAmount;
  platform::Handle<platform::Object> useMask;

  bool buttonExists = false;
  platform::Handle<clMenuTouchComponent> slotButton;

  // Empties the slot and takes its button away.
  void Init();
  // Shows a copy of the record; makes a button when the container allows it.
  void RegisterThing(const clScavengingThing& aThing);

  // The source's amount of the shown kind now (0 when it holds none or the
  // slot is empty): the shown copy may be a reload old.
  int LiveAmount() const;

 private:
  void mRemoveButton();
  void mAddButton(eThing kind);
  platform::Object& mButtonObject() const;

  platform::Handle<platform::BoxCollider2D> buttonCollider;
};
