/*
 * Springs the tutorial menu in, snaps it away, and turns its go button into the start of a run:
 * the press is observed while registered, freezes the animation and posts the play-again
 * notification.
 */
#include "game/economy/clSubTutorial.h"

#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clSubTutorial) {
  b.Base<clSubMenu>();
  b.Field("pMainPivot", &clSubTutorial::pMainPivot);
  b.Field("tutorialAnimator", &clSubTutorial::tutorialAnimator);
  b.Handler(clNotificationNames::NTF_GO_GAME_BTN, &clSubTutorial::NTF_GO_GAME_BTN);
}

void clSubTutorial::SpringInComponents() {
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SpringToShowingPosition(0);
}

void clSubTutorial::SpringOutComponents() {
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SnapToHiddenPosition();
}

void clSubTutorial::RegisterObservers() {
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_GO_GAME_BTN);
}

void clSubTutorial::UnRegisterObservers() {
  clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_GO_GAME_BTN);
}

void clSubTutorial::NTF_GO_GAME_BTN() {
  // A second press while the first run is being set up starts nothing.
  if (isDone) return;
  if (platform::anim::Animator* anim = tutorialAnimator.Get()) anim->speed = 0;
  // Set before the post, so a press that arrives while the notification is being handled already
  // meets the guard above.
  isDone = true;
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_FLOW_GAME_OVER_PLAY_AGAIN);
}
