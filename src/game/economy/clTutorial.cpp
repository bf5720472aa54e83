/*
 * Runs a small state machine for the guide box. Events arrive through the static FeedEvent into
 * the live instance's list; Update checks that list against the current state once per frame and
 * then empties it. Show puts the machine in state 0, and until then the state of -1 matches no
 * step. One Update makes at most one step, and the last one goes through HideAndDestroy, which
 * closes the box and lets go of the instance.
 */
#include "game/economy/clTutorial.h"

#include <algorithm>

#include "game/core/clEngineParts.h"
#include "game/core/clLevelDirector.h"
#include "game/input/clJoystickMaster.h"
#include "game/runobjects/clPlatformBase.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clTutorial) {
  b.Field("pivot", &clTutorial::pivot);
  b.Field("txtText", &clTutorial::txtText);
  b.Field("buildSiteParticles", &clTutorial::buildSiteParticles);
  b.Field("DEBUG_Show", &clTutorial::DEBUG_Show);
  b.Field("DEBUG_Hide", &clTutorial::DEBUG_Hide);
  b.Field("DEBUG_HideAndDestroy", &clTutorial::DEBUG_HideAndDestroy);
}

void clTutorial::FeedEvent(int ev) {
  if (clTutorial* guide = instance.Get()) guide->evList.push_back(ev);
}

void clTutorial::HideAndDestroy() {
  clTutorial* guide = instance.Get();
  if (!guide) return;
  guide->Hide();
  // The object still updates until the delayed destroy; this value matches no case in Update, so
  // those frames take no further step.
  guide->currentState = cSTATE_DONE;
  guide->GetScene().Destroy(&guide->GetObject(), cDESTROY_DELAY);
  // FeedEvent finds no guide from here on, although the object lives another second to let the box
  // spring out.
  instance.Reset();
}

void clTutorial::Awake() {
  instance = platform::Handle<clTutorial>(this);
  evList.clear();
  mSetMarker(false);
}

void clTutorial::OnDestroy() {
  // Another guide may have taken over the handle in its own Awake, so only the current holder
  // clears it.
  if (instance.Get() == this) instance.Reset();
}

void clTutorial::mSetText(const std::string& text) {
  if (platform::TextLabel* t = txtText.Get()) t->text = text;
}

void clTutorial::mFindMarker() {
  if (buildSiteParticles) return;
  const clEngineParts* engine = clEngineParts::mFind(*this);
  const clLevelDirector* director = engine ? engine->mDirector() : nullptr;
  const clPlatformBase* level = director ? director->GetPlatform() : nullptr;
  const platform::Object* root = level ? level->tutorialRoot.Get() : nullptr;
  if (platform::Object* marker = root ? root->FindChild(cBUILD_SITE_MARKER_NAME) : nullptr)
    buildSiteParticles = marker->GetHandle();
}

void clTutorial::mSetMarker(bool shown) {
  if (platform::Object* marker = buildSiteParticles.Get()) marker->SetActive(shown);
}

bool clTutorial::HasEventOnList(int ev) const { return std::find(evList.begin(), evList.end(), ev) != evList.end(); }

void clTutorial::Show() {
  // While stepped aside the box stays off screen, but isShowing is still set below, so
  // StepAside(false) can bring it in later.
  if (clMenuPositionComponent* p = pivot.Get(); p && !steppedAside) p->SpringToShowingPosition(0);
  isShowing = true;
  mSetText(cTXT_CUT_A_TREE);
  currentState = 0;
  // The level is in place by now; its marker waits for the build site.
  mFindMarker();
  mSetMarker(false);
  clJoystickMaster::TeachDrag();
}

void clTutorial::StepAside(bool aside) {
  if (aside == steppedAside) return;
  steppedAside = aside;
  // The flag is stored even for a box that is not shown, because a later Show reads it.
  if (!isShowing) return;
  if (clMenuPositionComponent* p = pivot.Get()) {
    if (aside)
      p->SpringToHiddenPosition(0);
    else
      p->SpringToShowingPosition(0);
  }
}

void clTutorial::Hide() {
  if (clMenuPositionComponent* p = pivot.Get()) {
    // A box that was never shown has nothing to animate and is put straight at its hidden place.
    if (isShowing)
      p->SpringToHiddenPosition(0);
    else
      p->SnapToHiddenPosition();
  }
  isShowing = false;
}

void clTutorial::Update() {
  if (DEBUG_Show) {
    DEBUG_Show = false;
    Show();
  }
  if (DEBUG_Hide) {
    DEBUG_Hide = false;
    Hide();
  }
  if (DEBUG_HideAndDestroy) {
    DEBUG_HideAndDestroy = false;
    if (instance.Get() == this) HideAndDestroy();
  }

  switch (currentState) {
    case 0:
      if (HasEventOnList(cEV_TREE_HIT)) {
        mSetText(cTXT_TIME_TAPS_WOOD);
        currentState = 1;
      }
      break;
    case 1:
      if (HasEventOnList(cEV_TREE_DOWN)) {
        mSetMarker(true);
        mSetText(cTXT_GO_TO_BUILD_SITE);
        currentState = 2;
        genericCounter = 0;
      }
      break;
    case 2:
      if (HasEventOnList(cEV_BUILD_HIT)) {
        mSetMarker(false);
        mSetText(cTXT_TIME_TAPS_BUILD);
        currentState = 3;
      }
      break;
    case 3:
      // The hit that led to this state was cleared with its frame, so counting starts with the
      // next one. Several hits in one frame count once.
      if (HasEventOnList(cEV_BUILD_HIT)) {
        ++genericCounter;
        if (genericCounter >= cBUILD_HITS_TO_FINISH) {
          genericCounter = 0;
          mSetText("");
          if (instance.Get() == this) HideAndDestroy();
        }
      }
      break;
    default:
      break;
  }
  // Events last for one frame: those the current state does not wait for are dropped here and
  // never saved for a later state.
  evList.clear();
}
