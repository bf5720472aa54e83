/*
 * Binds the container's art references and colours to field names spelled like the members;
 * instance is left out because Awake sets it at run time, the latest container to wake replacing
 * the previous one.
 */
#include "game/core/clMetaDataContainer.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clMetaDataContainer) {
  b.Field("srInteractableActionsText", &clMetaDataContainer::srInteractableActionsText);
  b.Field("srThingIcons", &clMetaDataContainer::srThingIcons);
  b.Field("textRedColor", &clMetaDataContainer::textRedColor);
  b.Field("textBlackColor", &clMetaDataContainer::textBlackColor);
  b.Field("btnWhiteColor", &clMetaDataContainer::btnWhiteColor);
  b.Field("btnGreyColor", &clMetaDataContainer::btnGreyColor);
  b.Field("spawnableLootInteractable", &clMetaDataContainer::spawnableLootInteractable);
}
