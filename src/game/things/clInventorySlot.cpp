#include "game/things/clInventorySlot.h"

#include <string>

#include "game/core/clAuxFunctions.h"
#include "game/core/clMetaDataContainer.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/things/clInventoryContainer.h"
#include "game/things/clInventorySourceBase.h"
#include "platform/log/log.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clInventorySlot) {
  b.Field("srIco", &clInventorySlot::srIco);
  b.Field("txtAmount", &clInventorySlot::txtAmount);
  b.Field("useMask", &clInventorySlot::useMask);
}

namespace {

platform::render::SpritePtr IconFor(clScavengingThing::eThing kind) {
  const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
  const int i = clScavengingThing::Index(kind);
  if (!meta || i < 0 || i >= static_cast<int>(meta->srThingIcons.size())) return nullptr;
  return meta->srThingIcons[static_cast<size_t>(i)];
}

}  // namespace

platform::Object& clInventorySlot::mButtonObject() const {
  if (platform::SpriteRenderer* icon = srIco.Get()) return icon->GetObject();
  return GetObject();
}

void clInventorySlot::Init() {
  thing.reset();
  if (platform::SpriteRenderer* icon = srIco.Get()) icon->sprite = nullptr;
  if (platform::TextLabel* amount = txtAmount.Get()) amount->text.clear();
  if (platform::Object* mask = useMask.Get()) mask->SetActive(false);
  mRemoveButton();
}

void clInventorySlot::mRemoveButton() {
  platform::Scene& scene = GetScene();
  // The collider goes at once, not at the end of the frame: a reload that
  // re-adds the button in the same frame must give it a collider of its
  // own, not one that is about to go. The touch component is switched off
  // at once but freed at the end of the frame: its own touch-up may be what
  // is being delivered right now (a bandage used from this very slot).
  if (clMenuTouchComponent* touch = slotButton.Get()) {
    touch->SetEnabled(false);
    scene.Destroy(touch);
  }
  if (platform::BoxCollider2D* box = buttonCollider.Get()) scene.DestroyImmediate(box);
  buttonCollider.Reset();
  slotButton.Reset();
  buttonExists = false;
}

void clInventorySlot::mAddButton(eThing kind) {
  platform::Object& target = mButtonObject();
  auto* box = target.AddComponent<platform::BoxCollider2D>();
  if (const platform::SpriteRenderer* icon = srIco.Get(); icon && icon->sprite) box->size = icon->sprite->WorldSize();
  buttonCollider = platform::Handle<platform::BoxCollider2D>(box);
  // The touch component takes the collider it finds when it is made.
  auto* touch = target.AddComponent<clMenuTouchComponent>();
  touch->touchEventsEnabled = true;
  touch->touchUpNotification = clScavengingThing::cTHING_INVENTORY_CONTAINER_USAGE_NOTIFICATIONS[clScavengingThing::Index(kind)];
  touch->SetInputEnabled(true);
  slotButton = platform::Handle<clMenuTouchComponent>(touch);
  buttonExists = true;
  if (platform::Object* mask = useMask.Get()) mask->SetActive(true);
}

void clInventorySlot::RegisterThing(const clScavengingThing& aThing) {
  const int kindIndex = aThing.thingTypeIndex;
  if (kindIndex < 0 || kindIndex >= clScavengingThing::cTHINGS_COUNT) {
    platform::log::Warning("Inventory slot was given a thing of unknown kind: " + std::to_string(kindIndex));
    return;
  }
  thing = aThing;
  const eThing kind = aThing.Kind();
  if (platform::SpriteRenderer* icon = srIco.Get()) icon->sprite = IconFor(kind);
  if (platform::TextLabel* amount = txtAmount.Get()) amount->text = clAuxFunctions::mFormatValue(aThing.amount);
  const clInventoryContainer* owner = container.Get();
  if (owner && owner->allowSlotButtons && owner->UsageFilterListContainsThing(kind)) {
    // A slot registered twice without an Init keeps one button.
    mRemoveButton();
    mAddButton(kind);
  }
}

int clInventorySlot::LiveAmount() const {
  if (!thing) return 0;
  const clInventoryContainer* owner = container.Get();
  const clInventorySourceBase* src = owner ? owner->source.Get() : nullptr;
  return src ? src->GetThingAmount(thing->Kind()) : 0;
}
