/*
 * Polls each frame until the engine has a player, then decides: in the tutorial activeState
 * becomes 0, which ends the polling; otherwise the object goes inactive with activeState still -1.
 */
#include "game/economy/clActivateIfTutorial.h"

#include "game/core/clEngineParts.h"
#include "game/core/clEngineStatics.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clActivateIfTutorial) { b.Field("activeState", &clActivateIfTutorial::activeState); }

void clActivateIfTutorial::Update() {
  if (activeState != -1) return;
  const clEngineParts* engine = clEngineParts::mFind(*this);
  if (!engine || !engine->mPlayer()) return;
  if (clEngineStatics::tutorialModeActive)
    activeState = 0;
  else
    GetObject().SetActive(false);
}
