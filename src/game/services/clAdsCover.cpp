/*
 * Runs until it disables itself: at once on a notched screen, where another Update would add the
 * offset again, otherwise when the summed frame time passes cCOVER_TIME.
 */
#include "game/services/clAdsCover.h"

#include "game/menus/clMenuHooks.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

PLATFORM_COMPONENT(clAdsCover) { b.Field("adsCover", &clAdsCover::adsCover); }

void clAdsCover::Update() {
  if (clMenuHooks::mIsNotchedScreen()) {
    if (platform::Object* cover = adsCover.Get()) cover->GetTransform().Translate({0, cNOTCH_OFFSET_Y, 0});
    SetEnabled(false);
    return;
  }
  elapsedTime_ += GetScene().GetTime().deltaTime;
  if (elapsedTime_ > cCOVER_TIME) SetEnabled(false);
}
