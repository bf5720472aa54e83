#pragma once
// A streak indicator: one root object per level, level 0 first. Feeding
// raises the level (every feedStepTarget feeds with feed steps); it falls
// back to 0 after `cooldown` seconds without a rise.
#include <vector>

#include "game/player/clFeverIndicator.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clVisualFeverLevel : public clFeverIndicator {
 public:
  std::vector<platform::Handle<platform::Object>> feverRoots;
  bool useFeedSteps = false;
  int feedStepTarget = 3;
  int feedStepCount = 0;
  int currentLevel = 0;
  float cooldown = 2.0f;
  float elapsedTime = 0;

  void Start() override { Reset(); }
  void Update() override;

  void Reset();
  void FeedFeverLevel() override;
  void ActivateFeverLevel(int level);
};
