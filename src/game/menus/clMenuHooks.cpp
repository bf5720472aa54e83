#include "game/menus/clMenuHooks.h"

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

bool clMenuHooks::mVerifyNoInput() {
  if (pVerifyNoInput) return pVerifyNoInput();
  platform::Scene* scene = platform::Scene::Current();
  const platform::input::Input* input = scene ? scene->GetServices().input : nullptr;
  if (!input) return true;
  // The mouse may act as finger 0 here, so both count everywhere.
  return input->TouchCount() == 0 && !input->GetMouseButton(platform::input::MouseButton::Left);
}
