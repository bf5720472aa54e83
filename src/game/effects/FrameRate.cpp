/*
 * Writes the frame-rate target into the scene's time once, at start.
 */
#include "game/effects/FrameRate.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(FrameRate) {}

void FrameRate::Start() { GetScene().GetTime().targetFrameRate = cTARGET_FRAME_RATE; }
