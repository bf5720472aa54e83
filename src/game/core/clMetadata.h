#pragma once
// Marker data on objects placed in levels. Nothing reads it yet.
#include "platform/scene/component.h"

class clMetadata : public platform::Component {
 public:
  enum class eItemGenerateType : int { NONE = -1, RANDOM = 0, GOLD = 1, HEALTH_POTION = 2, BARREL = 3, CHEST = 4 };

  eItemGenerateType generateItemType = eItemGenerateType::NONE;
  bool useTransformRotationAsTargetAngle = false;
};
