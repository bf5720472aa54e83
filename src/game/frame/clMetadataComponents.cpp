// Registration of the small marker components.
#include "game/frame/clGameMetaCommand.h"
#include "game/frame/clMetadata.h"
#include "game/frame/clTODO.h"
#include "platform/scene/component_type.h"

// Each registered name is a string of its own, so renaming the member does not change the name the
// field is registered under.
PLATFORM_COMPONENT(clMetadata) {
  b.Field("generateItemType", &clMetadata::generateItemType);
  b.Field("useTransformRotationAsTargetAngle", &clMetadata::useTransformRotationAsTargetAngle);
}

PLATFORM_COMPONENT(clGameMetaCommand) { b.Field("metaCommand", &clGameMetaCommand::metaCommand); }

PLATFORM_COMPONENT(clTODO) {}
