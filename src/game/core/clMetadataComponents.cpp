// Registration of the small marker components.
#include "game/core/clGameMetaCommand.h"
#include "game/core/clMetadata.h"
#include "game/core/clTODO.h"
#include "platform/scene/component_type.h"

// With neither field set, the type stays NONE, which is -1; 0 is not "nothing" but RANDOM.
PLATFORM_COMPONENT(clMetadata) {
  b.Field("generateItemType", &clMetadata::generateItemType);
  b.Field("useTransformRotationAsTargetAngle", &clMetadata::useTransformRotationAsTargetAngle);
}

PLATFORM_COMPONENT(clGameMetaCommand) { b.Field("metaCommand", &clGameMetaCommand::metaCommand); }

// Registered with no fields, as there is no data to bind.
PLATFORM_COMPONENT(clTODO) {}
