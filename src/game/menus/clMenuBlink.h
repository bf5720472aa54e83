/*
 * Declares the blinking component: settings choose the target and rhythm, while the remaining
 * public fields track the current run and are reset by Blink.
 */
#pragma once
// Blinks a renderer on and off every `frequency` seconds, endlessly or a
// set number of times, ending shown or hidden as its mode says.
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clMenuBlink : public platform::Component {
 public:
  // Endless modes ignore targetBlinkCount; the others stop only in the state their name ends with.
  enum class eBlinkMode : int {
    ENDLESS_START_ACTIVE = 0,
    ENDLESS_START_INACTIVE = 1,
    COUNT_START_ACTIVE_END_ACTIVE = 2,
    COUNT_START_ACTIVE_END_INACTIVE = 3,
    COUNT_START_INACTIVE_END_ACTIVE = 4,
    COUNT_START_INACTIVE_END_INACTIVE = 5,
  };
  enum class eBlinkState : int { BLINKING = 0, IDLE = 1 };
  enum class eTargetType : int { SPRITE_RENDERER = 0, TEXT_MESH = 1, MESH = 2, TEXT_MESH_PRO = 3 };

  eBlinkMode blinkMode = eBlinkMode::ENDLESS_START_ACTIVE;
  eBlinkState currentState = eBlinkState::IDLE;
  eTargetType targetType = eTargetType::SPRITE_RENDERER;
  platform::Handle<platform::SpriteRenderer> srTarget;
  platform::Handle<platform::TextLabel> textMeshTarget;
  platform::Handle<platform::MeshRenderer> meshTarget;
  platform::Handle<platform::TextLabel> textMeshProTarget;
  // Minimum number of flips, where one flip is a single show or hide.
  int targetBlinkCount = 5;
  // A period, not a rate: at 1, a full on-off cycle takes two seconds.
  float frequency = 1;
  bool autoStart = false;
  bool isShowing = true;
  float elapsedTime = 0;
  int blinkCount = 0;

  void Start() override;
  void Update() override;

  void Blink();
  void SetTargetState(bool theState);

  bool mStartsActive() const;
  bool mIsCounting() const;
  bool mEndsActive() const;

 private:
  // Held as the common base so that every target type is switched the same way. Empty until Start
  // fills it.
  platform::Handle<platform::Drawable> renderer_;
};
