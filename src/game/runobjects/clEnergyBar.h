#pragma once
// The health bar over a pooled object. The gauge shows a 0-to-1 fill through
// its "SetValue" handler.
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clEnemyBase;

class clEnergyBar : public platform::Component {
 public:
  platform::Handle<platform::Component> gauge;
  platform::Handle<clEnemyBase> enemy;
  platform::Handle<platform::Object> gaugeRoot;
  float lastHpValue = 0;

  void AssignEnemy(clEnemyBase* en);
  void Reset();
  void Update() override;

 private:
  void mSetGauge(float aValue);
};
