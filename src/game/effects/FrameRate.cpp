#include "game/effects/FrameRate.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(FrameRate) {}

void FrameRate::Start() { requestedFrameRate = cTARGET_FRAME_RATE; }
