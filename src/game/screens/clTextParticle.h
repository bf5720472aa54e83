#pragma once
// A text that fades in at once, stays `lifeTime` seconds, fades out over
// `fadeOutTime` and then destroys its object. In the world (a bonus's
// multiplier at the hit) it may start by itself, turn to face the main
// camera and rise as it goes.
#include <string>

#include "game/menus/clMenuColorFader.h"
#include "platform/render/text_label.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clTextParticle : public platform::Component {
 public:
  static constexpr int cSTATE_IDLE = 0;
  static constexpr int cSTATE_ACTIVE = 1;
  static constexpr int cSTATE_DEAD = 2;

  float lifeTime = 2.5f;
  float fadeOutTime = 2.0f;
  bool activateOnStart = false;
  bool faceCamera = false;
  float riseSpeed = 0;  // world units per second, upwards
  platform::Handle<platform::TextLabel> txtText;
  platform::Handle<clMenuColorFader> colorFader;
  int currentState = cSTATE_IDLE;
  float elapsedTime = 0;

  void Start() override;
  void Update() override;
  void Activate();
  void ActivateWithText(const std::string& theText);

 private:
  bool fadingOut_ = false;
};
