#pragma once
// Bar gauges: scale a target along one axis between an empty and a full
// size. clMenuGauge drives a sprite, clMenuMeshGauge any transform.
#include "game/interactables/clActionGauge.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clMenuGaugeBase : public clActionGauge {
 public:
  enum class eGaugeType : int { HORIZONTAL = 0, VERTICAL = 1 };

  eGaugeType gaugeType = eGaugeType::HORIZONTAL;
  float value = 0;
  float scaleFull = 1;
  float scaleEmpty = 0;
  float debugPingPongValue = 0;

  // Clamped to 0 … 1, stored and applied.
  void SetValue(float val) override;

 protected:
  virtual platform::Transform* mTargetTransform() const = 0;
};

class clMenuGauge : public clMenuGaugeBase {
 public:
  platform::Handle<platform::SpriteRenderer> target;
  void Awake() override;

 protected:
  platform::Transform* mTargetTransform() const override;
};

class clMenuMeshGauge : public clMenuGaugeBase {
 public:
  platform::Handle<platform::Transform> target;
  void Awake() override;

 protected:
  platform::Transform* mTargetTransform() const override;
};
