/*
 * Shifts its object by velocity times frame time: 3 units per second over 0.5 seconds gives 1.5
 * units.
 */
#include "game/effects/Movement.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

PLATFORM_COMPONENT(Movement) { b.Field("movementVector", &Movement::movementVector); }

void Movement::Update() { GetTransform().Translate(movementVector * GetScene().GetTime().deltaTime); }
