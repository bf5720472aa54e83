/*
 * Carries a construct through its life: enabling it loads level and stash from the profile slot,
 * disabling it writes them back, and the enter and leave handlers open and close its page. When
 * the profile store is not there yet, the load only raises a flag, and Update repeats it once the
 * store appears. Saving stays blocked until a load has succeeded. Derived kinds hook in through
 * the virtuals, mainly OnProfileDataLoaded and ProcessConstruct.
 */
#include "game/economy/clConstruct.h"

#include "game/core/clGameRefs.h"
#include "game/input/clInputTranslator.h"
#include "game/input/clJoystickMaster.h"
#include "game/persistence/clProfileManager.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/clock.h"

PLATFORM_COMPONENT(clConstruct) {
  b.Field("useProfileStorage", &clConstruct::useProfileStorage);
  b.Field("constructID", &clConstruct::constructID);
  b.Field("constructRenderRoot", &clConstruct::constructRenderRoot);
  b.Field("requireFingerLiftBeforeFirstInteraction", &clConstruct::requireFingerLiftBeforeFirstInteraction);
  b.Handler("OnEnterConstruct", &clConstruct::NTF_ENTER_CONSTRUCT);
  b.Handler("OnLeaveConstruct", &clConstruct::NTF_LEAVE_CONSTRUCT);
}

void clConstruct::Update() {
  // Latches on the first frame without input while the page is open, so the touch that was down on
  // opening cannot press a button.
  if (requireFingerLiftBeforeFirstInteraction && isRendering && !hasLiftedFinger &&
      clInputTranslator::VerifyNoInput())
    hasLiftedFinger = true;
  if (useProfileStorage && waitProfilesAvailableAndLoad) {
    // This return also skips ProcessConstruct, so a kind's per-frame work never runs while its
    // load is pending.
    if (!clGameRefs::pProfileManager) return;
    platform::log::Info("Construct(BASE) Profiles became available clearing flag - waitProfilesAvailableAndLoad");
    waitProfilesAvailableAndLoad = false;
    // Through the virtual, so a kind that adds to the load (the generator's
    // away time) gets it also when the load was deferred.
    LoadProfileData();
  }
  ProcessConstruct();
}

void clConstruct::LoadProfileData() {
  if (!useProfileStorage) return;
  const clProfileManager* profiles = clGameRefs::pProfileManager.Get();
  if (!profiles) {
    waitProfilesAvailableAndLoad = true;
    platform::log::Info("Construct(BASE) Profiles not available setting flag - waitProfilesAvailableAndLoad");
    return;
  }
  waitProfilesAvailableAndLoad = false;
  const clProfileManagerDefs::stConstructData slot = profiles->mGetGameConstruct(IdIndex());
  level = slot.level;
  stash = slot.stash;
  lastSession = slot.lastSession;
  // Set before the hook, so a kind may already save from OnProfileDataLoaded.
  profileDataLoaded = true;
  OnProfileDataLoaded();
}

void clConstruct::SaveProfileData(bool bypassProfilesSaveDataInstruction) {
  // Without a completed load, level and stash still hold their defaults, and writing them would
  // wipe the slot.
  if (!useProfileStorage || !profileDataLoaded) return;
  clProfileManager* profiles = clGameRefs::pProfileManager.Get();
  if (!profiles) return;
  // The slot gets the current time, while the lastSession member keeps the value that was read at
  // load.
  profiles->mSetGameConstruct(IdIndex(), {level, stash, GetScene().GetServices().clock->NowLocalTicks()});
  if (!bypassProfilesSaveDataInstruction) profiles->mSaveData();
}

void clConstruct::OnConstructEnabled() {
  if (useProfileStorage) LoadProfileData();
}

void clConstruct::OnConstructDisabled() {
  if (useProfileStorage) SaveProfileData(false);
}

void clConstruct::Init() {
  if (platform::Object* root = constructRenderRoot.Get()) root->SetActive(false);
  isRendering = false;
}

void clConstruct::OnEnterConstruct() {
  // A repeated enter must not reset hasLiftedFinger, which would block the buttons of an open page
  // again.
  if (isRendering) return;
  if (requireFingerLiftBeforeFirstInteraction) hasLiftedFinger = false;
  constructUnderInspection = platform::Handle<clConstruct>(this);
  isRendering = true;
  if (platform::Object* root = constructRenderRoot.Get()) root->SetActive(true);
  clJoystickMaster::Hide();
}

void clConstruct::OnLeaveConstruct() {
  // Leaving a page that is not open must not bring the joystick back.
  if (!isRendering) return;
  isRendering = false;
  if (platform::Object* root = constructRenderRoot.Get()) root->SetActive(false);
  clJoystickMaster::Show();
}
