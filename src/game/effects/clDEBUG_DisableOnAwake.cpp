/*
 * Deactivates its object during Awake; nothing here turns it back on.
 */
#include "game/effects/clDEBUG_DisableOnAwake.h"

#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clDEBUG_DisableOnAwake) {}

void clDEBUG_DisableOnAwake::Awake() { GetObject().SetActive(false); }
