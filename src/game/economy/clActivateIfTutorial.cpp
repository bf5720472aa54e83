#include "game/economy/clActivateIfTutorial.h"

#include "game/flow/clEngine.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clActivateIfTutorial) { b.Field("activeState", &clActivateIfTutorial::activeState); }

void clActivateIfTutorial::Update() {
  if (activeState != -1) return;
  const clEngine* engine = clEngine::mFind(*this);
  if (!engine || !engine->jumper) return;
  if (clEngine::tutorialModeActive)
    activeState = 0;
  else
    GetObject().SetActive(false);
}
