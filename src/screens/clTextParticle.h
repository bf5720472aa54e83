#pragma once
// A text that fades in at once, stays `lifeTime` seconds, fades out over
// `fadeOutTime` and then destroys its object.
#include <string>

#include "menus/clMenuColorFader.h"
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
  platform::Handle<platform::TextLabel> txtText;
  platform::Handle<clMenuColorFader> colorFader;
  int currentState = cSTATE_IDLE;
  float elapsedTime = 0;

  void Update() override;
  void Activate();
  void ActivateWithText(const std::string& theText);

 private:
  bool fadingOut_ = false;
};
