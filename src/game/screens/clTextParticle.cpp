/*
 * Counts scene time from activation and drives one text through idle, active and dead. Activate
 * sets the fader fully visible and restarts the clock; Update then moves and turns the object,
 * starts the fade and in the end destroys the object. Outside the active state Update does
 * nothing.
 */
#include "game/screens/clTextParticle.h"

#include "game/core/clGameRefs.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clTextParticle) {
  b.Field("lifeTime", &clTextParticle::lifeTime);
  b.Field("fadeOutTime", &clTextParticle::fadeOutTime);
  b.Field("txtText", &clTextParticle::txtText);
  b.Field("colorFader", &clTextParticle::colorFader);
  b.Field("activateOnStart", &clTextParticle::activateOnStart);
  b.Field("faceCamera", &clTextParticle::faceCamera);
  b.Field("riseSpeed", &clTextParticle::riseSpeed);
}

void clTextParticle::Start() {
  // The idle check keeps a text that was activated before its Start from having its fader and
  // clock set again.
  if (activateOnStart && currentState == cSTATE_IDLE) Activate();
}

void clTextParticle::Activate() {
  if (clMenuColorFader* fader = colorFader.Get()) fader->SetFadedIn();
  elapsedTime = 0;
  fadingOut_ = false;
  currentState = cSTATE_ACTIVE;
}

void clTextParticle::ActivateWithText(const std::string& theText) {
  if (platform::TextLabel* t = txtText.Get()) t->text = theText;
  Activate();
}

void clTextParticle::Update() {
  if (currentState != cSTATE_ACTIVE) return;
  const float dt = GetScene().GetTime().deltaTime;
  elapsedTime += dt;
  if (riseSpeed != 0) GetTransform().Translate({0, riseSpeed * dt, 0});
  // A label reads from its -z side: turned as the camera is, it faces it.
  if (faceCamera)
    if (const platform::Transform* cam = clGameRefs::pMainCamera.pTransform.Get())
      GetTransform().SetRotation(cam->Rotation());
  // fadingOut_ makes this a single call, though the time test stays true on later frames. With the
  // default times the fade starts at 2.5 s and the object goes at 4.5 s.
  if (elapsedTime >= lifeTime && !fadingOut_) {
    fadingOut_ = true;
    if (clMenuColorFader* fader = colorFader.Get()) fader->FadeOut(false);
  }
  if (elapsedTime >= lifeTime + fadeOutTime) {
    currentState = cSTATE_DEAD;
    GetScene().Destroy(&GetObject());
  }
}
