#pragma once
// A darkening sprite behind a sub-menu or a popup: fades itself in when
// made, moves under the menu manager, and fades out and destroys itself
// when asked.
#include "game/menus/clMenuColorFader.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clFadeShadow : public platform::Component {
 public:
  static constexpr int STATE_FADE_IN = 0;
  static constexpr int STATE_IDLE = 1;
  static constexpr int STATE_FADE_OUT = 2;
  static constexpr int STATE_WAIT_DIE = 3;
  // Time between the end of the fade-out and the object's destruction.
  static constexpr float cDESTROY_DELAY = 0.1f;

  platform::Handle<clMenuColorFader> fader;
  int currentState = STATE_FADE_IN;
  bool fadeOutWasRequested = false;

  void Start() override;
  void Update() override;

  void RequestfadeOut() { fadeOutWasRequested = true; }

 private:
  bool mFaderIdle() const;
};
