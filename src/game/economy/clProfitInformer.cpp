/*
 * Hands short texts to idle elements of a pool and animates each one until it frees itself.
 * TryInform picks the first idle element and places it; the element's own Update then holds it for
 * one stage, lets it rise and fade for another, parks it and reports back through the informer's
 * instance. When no element is idle, the text is dropped.
 */
#include "game/economy/clProfitInformer.h"

#include <algorithm>

#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clProfitInformerElement) { b.Field("txtInfo", &clProfitInformerElement::txtInfo); }

PLATFORM_COMPONENT(clProfitInformer) {
  b.Field("elements", &clProfitInformer::elements);
  b.Field("colorGrades", &clProfitInformer::colorGrades);
}

void clProfitInformer::TryInform(const std::string& txt, int grade, const glm::vec3& pos) {
  clProfitInformerElement* idle = nullptr;
  for (const auto& h : elements)
    if (clProfitInformerElement* e = h.Get(); e && e->currentState == clProfitInformerElement::STATE_IDLE) {
      idle = e;
      break;
    }
  if (!idle) return;
  if (grade < 0 || grade >= static_cast<int>(colorGrades.size())) grade = 0;
  const glm::vec4 color = colorGrades.empty() ? glm::vec4{1, 1, 1, 1} : colorGrades[static_cast<size_t>(grade)];
  activeElementCount += 1;
  const float n = static_cast<float>(activeElementCount);
  // Each active text lifts the next one, so they stack: with none active n is 1 and the text sits
  // 0.4 up, with two active n is 3 and it sits 1.2 up.
  idle->Inform(txt, {pos.x + 0.5f, pos.y + n * 0.4f, pos.z + 2 + n * 0.01f}, color);
}

void clProfitInformer::ElementFinished() { activeElementCount = std::max(0, activeElementCount - 1); }

void clProfitInformerElement::Park() {
  if (platform::TextLabel* t = txtInfo.Get()) t->text.clear();
  GetTransform().SetLocalPosition(cPARKED_POSITION);
  elapsedTime = 0;
}

void clProfitInformerElement::Start() { Park(); }

void clProfitInformerElement::Inform(const std::string& txt, const glm::vec3& pos, const glm::vec4& color) {
  currentState = STATE_SHOW;
  elapsedTime = 0;
  if (platform::TextLabel* t = txtInfo.Get()) {
    t->text = txt;
    t->color = color;
  }
  GetTransform().SetLocalPosition(pos);
}

void clProfitInformerElement::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  if (currentState == STATE_SHOW) {
    elapsedTime += dt;
    if (elapsedTime > cSTAGE_SECONDS) {
      currentState = STATE_RISE;
      elapsedTime = 0;
    }
  } else if (currentState == STATE_RISE) {
    elapsedTime += dt;
    if (elapsedTime > cSTAGE_SECONDS) {
      currentState = STATE_IDLE;
      Park();
      if (clProfitInformer* informer = clProfitInformer::instance.Get()) informer->ElementFinished();
      return;
    }
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + glm::vec3{0, 10 * dt, 2 * dt});
    // Elapsed time restarted with the rise, so alpha runs from 1 to 0 in half a second: 0.25 s
    // gives 0.5. Inform sets the colour afresh for the next text.
    if (platform::TextLabel* t = txtInfo.Get()) t->color.a = std::max(0.0f, 1 - 2 * elapsedTime);
  }
}
