/*
 * Registers the bag with its base and no further fields.
 */
#include "things/clInventorySourceBag.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clInventorySourceBag) { b.Base<clInventorySourceBase>(); }
