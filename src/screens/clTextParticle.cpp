/*
 * Runs a small clock that starts at activation, begins the fade once and later destroys the owning
 * object; before activation Update does nothing.
 */
#include "screens/clTextParticle.h"

#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clTextParticle) {
  b.Field("lifeTime", &clTextParticle::lifeTime);
  b.Field("fadeOutTime", &clTextParticle::fadeOutTime);
  b.Field("txtText", &clTextParticle::txtText);
  b.Field("colorFader", &clTextParticle::colorFader);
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
  elapsedTime += GetScene().GetTime().deltaTime;
  // The fadingOut_ flag lets FadeOut run once, since the time test stays true on later frames.
  if (elapsedTime >= lifeTime && !fadingOut_) {
    fadingOut_ = true;
    if (clMenuColorFader* fader = colorFader.Get()) fader->FadeOut(false);
  }
  // Both times count from activation: with 2.5 and 2.0 seconds the object goes at 4.5.
  if (elapsedTime >= lifeTime + fadeOutTime) {
    currentState = cSTATE_DEAD;
    GetScene().Destroy(&GetObject());
  }
}
