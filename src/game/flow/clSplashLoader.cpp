/*
 * Looks up cLOADER_PATH every frame and destroys its own object once nothing is found there.
 */
#include "game/flow/clSplashLoader.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clSplashLoader) {}

void clSplashLoader::Update() {
  if (!GetScene().Find(cLOADER_PATH)) GetScene().Destroy(&GetObject());
}
