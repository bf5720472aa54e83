/*
 * Keeps a gauge in step with the hit points of the enemy it is attached to. AssignEnemy comes
 * first, then Reset takes the starting value, and Update polls the enemy each frame.
 */
#include "game/runobjects/clEnergyBar.h"

#include "game/runobjects/clEnemyBase.h"
#include "platform/scene/component_type.h"
#include "platform/scene/message.h"

PLATFORM_COMPONENT(clEnergyBar) {
  b.Field("gauge", &clEnergyBar::gauge);
  b.Field("gaugeRoot", &clEnergyBar::gaugeRoot);
}

void clEnergyBar::AssignEnemy(clEnemyBase* en) {
  enemy = platform::Handle<clEnemyBase>(en);
  // The handle is already cleared here, so with a null enemy Update returns early.
  if (!en) return;
  platform::Transform& t = GetTransform();
  t.SetParent(en->healthBarPivot.Get(), false);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void clEnergyBar::Reset() {
  if (clEnemyBase* en = enemy.Get()) lastHpValue = en->GetCurrentHP();
  mSetGauge(1);
  if (platform::Object* root = gaugeRoot.Get()) root->SetActive(true);
}

void clEnergyBar::Update() {
  clEnemyBase* en = enemy.Get();
  if (!en) return;
  const float hp = en->GetCurrentHP();
  // The gauge is only called when the value changed.
  if (hp == lastHpValue) return;
  const float maxHp = en->GetMaxHP();
  // 30 of 120 hit points shows 0.25; a maximum of 0 shows empty instead of dividing by zero.
  mSetGauge(maxHp > 0 ? hp / maxHp : 0);
  lastHpValue = hp;
  if (hp <= 0)
    if (platform::Object* root = gaugeRoot.Get()) root->SetActive(false);
}

void clEnergyBar::mSetGauge(float aValue) {
  if (platform::Component* g = gauge.Get()) g->Call("SetValue", platform::Payload::Of(aValue));
}
