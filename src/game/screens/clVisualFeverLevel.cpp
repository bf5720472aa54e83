/*
 * Shows one root object at a time according to the current level. Feeding goes through
 * ActivateFeverLevel, which switches the roots and restarts the cooldown that Update counts; when
 * it runs out, Reset returns to level 0 and drops the collected feed steps.
 */
#include "game/screens/clVisualFeverLevel.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clVisualFeverLevel) {
  b.Field("feverRoots", &clVisualFeverLevel::feverRoots);
  b.Field("useFeedSteps", &clVisualFeverLevel::useFeedSteps);
  b.Field("feedStepTarget", &clVisualFeverLevel::feedStepTarget);
  b.Field("cooldown", &clVisualFeverLevel::cooldown);
}

void clVisualFeverLevel::Reset() {
  currentLevel = 0;
  for (size_t i = 0; i < feverRoots.size(); ++i)
    if (platform::Object* o = feverRoots[i].Get()) o->SetActive(i == 0);
  elapsedTime = 0;
  feedStepCount = 0;
}

void clVisualFeverLevel::Update() {
  if (currentLevel <= 0) return;
  elapsedTime += GetScene().GetTime().deltaTime;
  if (elapsedTime > cooldown) Reset();
}

void clVisualFeverLevel::FeedFeverLevel() {
  // With a target of 3, the first two feeds only restart the cooldown and the third raises the
  // level.
  if (useFeedSteps) {
    elapsedTime = 0;
    ++feedStepCount;
    if (feedStepCount < feedStepTarget) return;
    feedStepCount = 0;
  }
  const int top = static_cast<int>(feverRoots.size()) - 1;
  // At the top level, or with no roots (top is -1), nothing is raised.
  if (currentLevel < top) ActivateFeverLevel(currentLevel + 1);
}

void clVisualFeverLevel::ActivateFeverLevel(int level) {
  elapsedTime = 0;
  if (level == currentLevel) return;
  currentLevel = level;
  for (size_t i = 0; i < feverRoots.size(); ++i)
    if (platform::Object* o = feverRoots[i].Get()) o->SetActive(static_cast<int>(i) == level);
}
