/*
 * Runs the options screen: each button posts a notification, and the handler bound to it changes a
 * setting through the manager or profile that owns it. The setting itself stays with that owner,
 * so the handlers for sound, music, vibration and quality finish by redrawing the icons from the
 * owner's current state. Managers, profile, popups and scene parts are looked up at each use and
 * skipped when absent. The screen's own state is a press counter, which opens the debug popup, and
 * an exit flag, after which most of the options buttons do nothing. The debug handlers act
 * directly on the economy, the profile and the world.
 */
#include "game/screens/clSubOptions.h"

#include <algorithm>
#include <vector>

#include "game/audio/clSoundManager.h"
#include "game/core/clEngineParts.h"
#include "game/core/clGameData.h"
#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/core/clRealtimeConfigStatics.h"
#include "game/economy/clConstruct.h"
#include "game/economy/clIdleManager.h"
#include "game/menus/clLocStrings.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/clQualityPrefs.h"
#include "game/screens/clInterface.h"
#include "game/screens/clPopupDebugFeatures.h"
#include "game/screens/clSubMain.h"
#include "game/services/clPrivacyPolicy.h"
#include "game/things/clInventorySourceBase.h"
#include "game/world/clMainCamera.h"
#include "game/world/clShelter.h"
#include "game/world/clWorld.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

// Ties scene field names and notification names to members. A notification handled here also has
// its name in kObserved below, so a new button needs an entry in both lists.
PLATFORM_COMPONENT(clSubOptions) {
  b.Base<clSubMenu>();
  b.Field("pMainPivot", &clSubOptions::pMainPivot);
  b.Field("srSoundIcon", &clSubOptions::srSoundIcon);
  b.Field("sprSoundOn", &clSubOptions::sprSoundOn);
  b.Field("sprSoundOff", &clSubOptions::sprSoundOff);
  b.Field("srMusicIcon", &clSubOptions::srMusicIcon);
  b.Field("sprMusicOn", &clSubOptions::sprMusicOn);
  b.Field("sprMusicOff", &clSubOptions::sprMusicOff);
  b.Field("srHapticIcon", &clSubOptions::srHapticIcon);
  b.Field("sprHapticOn", &clSubOptions::sprHapticOn);
  b.Field("sprHapticOff", &clSubOptions::sprHapticOff);
  b.Field("btnQuality", &clSubOptions::btnQuality);
  b.Field("txtCredits", &clSubOptions::txtCredits);
  b.Field("txtLocTitle", &clSubOptions::txtLocTitle);
  b.Field("txtLocLanguageButton", &clSubOptions::txtLocLanguageButton);
  b.Field("btnPrivacy", &clSubOptions::btnPrivacy);
  b.Field("btnGameCenter", &clSubOptions::btnGameCenter);
  b.Handler(clNotificationNames::NTF_BACK_BTN_PRESSED, &clSubOptions::NTF_BACK_BTN_PRESSED);
  b.Handler(clNotificationNames::NTF_BTN_SOUND, &clSubOptions::NTF_BTN_SOUND);
  b.Handler(clNotificationNames::NTF_MUSIC_BTN, &clSubOptions::NTF_MUSIC_BTN);
  b.Handler(clNotificationNames::NTF_BTN_HAPTIC, &clSubOptions::NTF_BTN_HAPTIC);
  b.Handler(clNotificationNames::NTF_RESET_TUTORIAL_BTN, &clSubOptions::NTF_RESET_TUTORIAL_BTN);
  b.Handler(clNotificationNames::NTF_QUALITY_BTN, &clSubOptions::NTF_QUALITY_BTN);
  b.Handler(clNotificationNames::NTF_BTN_GAME_CENTER, &clSubOptions::NTF_BTN_GAME_CENTER);
  b.Handler(clNotificationNames::NTF_BTN_PRIVACY, &clSubOptions::NTF_BTN_PRIVACY);
  b.Handler(clNotificationNames::NTF_DBG_LVL_UP, &clSubOptions::NTF_DBG_LVL_UP);
  b.Handler(clNotificationNames::NTF_DBG_LVL_DN, &clSubOptions::NTF_DBG_LVL_DN);
  b.Handler(clNotificationNames::NTF_DBG_LVL_UP5, &clSubOptions::NTF_DBG_LVL_UP5);
  b.Handler(clNotificationNames::NTF_DBG_LVL_DN5, &clSubOptions::NTF_DBG_LVL_DN5);
  b.Handler(clNotificationNames::NTF_DBG_MONEY1000, &clSubOptions::NTF_DBG_MONEY1000);
  b.Handler(clNotificationNames::NTF_DBG_MONEY10K, &clSubOptions::NTF_DBG_MONEY10K);
  b.Handler(clNotificationNames::NTF_DBG_MAZE_UP, &clSubOptions::NTF_DBG_MAZE_UP);
  b.Handler(clNotificationNames::NTF_DBG_MAZE_DN, &clSubOptions::NTF_DBG_MAZE_DN);
  b.Handler(clNotificationNames::NTF_DBG_LANG, &clSubOptions::NTF_DBG_LANG);
  b.Handler(clNotificationNames::NTF_DBG_CAM, &clSubOptions::NTF_DBG_CAM);
  b.Handler(clNotificationNames::NTF_DBG_BUILD_FULL_SHELTER, &clSubOptions::NTF_DBG_BUILD_FULL_SHELTER);
  b.Handler(clNotificationNames::NTF_DBG_ADD_RESOURCES, &clSubOptions::NTF_DBG_ADD_RESOURCES);
  b.Handler(clNotificationNames::NTF_DBG_REALTIME_CONFIG, &clSubOptions::NTF_DBG_REALTIME_CONFIG);
  b.Handler(clNotificationNames::NTF_DBG_CHAR_UNLOCK, &clSubOptions::NTF_DBG_CHAR_UNLOCK);
  b.Handler(clNotificationNames::NTF_DBG_COHORTS, &clSubOptions::NTF_DBG_COHORTS);
  b.Handler(clNotificationNames::NTF_DBG_NEXT_MISSION, &clSubOptions::NTF_DBG_NEXT_MISSION);
  b.Handler(clNotificationNames::NTF_DBG_CONSOLE, &clSubOptions::NTF_DBG_CONSOLE);
}

namespace {

// The one list that both RegisterObservers and UnRegisterObservers walk, so whatever is added is
// also removed.
constexpr const char* kObserved[] = {
    clNotificationNames::NTF_BACK_BTN_PRESSED,
    clNotificationNames::NTF_BTN_SOUND,
    clNotificationNames::NTF_MUSIC_BTN,
    clNotificationNames::NTF_BTN_HAPTIC,
    clNotificationNames::NTF_RESET_TUTORIAL_BTN,
    clNotificationNames::NTF_QUALITY_BTN,
    clNotificationNames::NTF_BTN_GAME_CENTER,
    clNotificationNames::NTF_BTN_PRIVACY,
    clNotificationNames::NTF_DBG_LVL_UP,
    clNotificationNames::NTF_DBG_LVL_DN,
    clNotificationNames::NTF_DBG_LVL_UP5,
    clNotificationNames::NTF_DBG_LVL_DN5,
    clNotificationNames::NTF_DBG_MONEY1000,
    clNotificationNames::NTF_DBG_MONEY10K,
    clNotificationNames::NTF_DBG_MAZE_UP,
    clNotificationNames::NTF_DBG_MAZE_DN,
    clNotificationNames::NTF_DBG_LANG,
    clNotificationNames::NTF_DBG_CAM,
    clNotificationNames::NTF_DBG_BUILD_FULL_SHELTER,
    clNotificationNames::NTF_DBG_ADD_RESOURCES,
    clNotificationNames::NTF_DBG_REALTIME_CONFIG,
    clNotificationNames::NTF_DBG_CHAR_UNLOCK,
    clNotificationNames::NTF_DBG_COHORTS,
    clNotificationNames::NTF_DBG_NEXT_MISSION,
    clNotificationNames::NTF_DBG_CONSOLE,
};

// Leaves the text alone when the label handle is empty, so a scene may omit a label.
void SetText(const platform::Handle<platform::TextLabel>& label, const std::string& text) {
  if (platform::TextLabel* l = label.Get()) l->text = text;
}
void SetSprite(const platform::Handle<platform::SpriteRenderer>& renderer, const platform::render::SpritePtr& sprite) {
  if (platform::SpriteRenderer* r = renderer.Get()) r->sprite = sprite;
}
// Null when there is no menu manager or it holds no popup manager; callers test the result before
// requesting anything.
clPopupManager* Popups() {
  const clMenuManager* menus = clMenuManager::GetInstance();
  return menus ? menus->pPopupManager.Get() : nullptr;
}

}  // namespace

// Any result outside 0 to cLANGUAGE_LAST_IDX becomes 0. The last index therefore wraps to 0, -1
// steps to 0, and a stray -5 gives -4 and then also 0.
int clSubOptions::NextLanguageIndex(int index) {
  const int next = index + 1;
  return next > clGameData::cLANGUAGE_LAST_IDX || next < 0 ? 0 : next;
}

// Starts with no counted presses and brings the icons and the language label in line with the
// current settings, since the scene's own sprites and text may not match them.
void clSubOptions::Start() {
  pCheatCount = 0;
  SetText(txtCredits, cCREDIT_LINE);
  mUpdateIcons();
  mUpdateLanguageTexts();
  // There is no platform leaderboard to open.
  if (platform::Object* o = btnGameCenter.Get()) o->SetActive(false);
}

void clSubOptions::SpringInComponents() {
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SpringToShowingPosition(0);
}

void clSubOptions::SpringOutComponents() {
  if (clMenuPositionComponent* p = pMainPivot.Get()) p->SpringToHiddenPosition(0);
}

void clSubOptions::RegisterObservers() {
  for (const char* name : kObserved) clNotificationCenter::AddObserver(this, name);
}

void clSubOptions::UnRegisterObservers() {
  for (const char* name : kObserved) clNotificationCenter::RemoveObserver(this, name);
}

// Reads every state afresh and keeps no copy, so it can be called after any change, whether or not
// the change took effect.
void clSubOptions::mUpdateIcons() {
  const clSoundManager* sound = clGameRefs::pSoundManager.Get();
  // Without a sound manager both audio icons show as on, whereas without a profile the vibration
  // icon below shows as off.
  const bool soundOn = !sound || sound->mGetSoundCapabilities();
  const bool musicOn = !sound || sound->mGetMusicCapabilities();
  SetSprite(srSoundIcon, soundOn ? sprSoundOn : sprSoundOff);
  SetSprite(srMusicIcon, musicOn ? sprMusicOn : sprMusicOff);
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  SetSprite(srHapticIcon, profile && profile->mGetVibration() ? sprHapticOn : sprHapticOff);
  // Any quality other than High counts as low and dims the label. The label is found by the child
  // name "Label" under the button, so renaming that object in the scene would stop the dimming
  // without an error.
  const bool high = clQualityPrefs::mCurrent(GetScene()) == platform::render::Quality::High;
  if (const clMenuTouchComponent* button = btnQuality.Get())
    if (platform::Object* label = button->GetObject().FindChild("Label"))
      if (auto* text = label->GetComponent<platform::TextLabel>()) text->color = high ? glm::vec4(1) : cQUALITY_LOW_LABEL_COLOR;
}

void clSubOptions::mUpdateLanguageTexts() {
  SetText(txtLocLanguageButton, clLocStrings::mGet(clLocStrings::cLST_COUNTRY));
}

void clSubOptions::NTF_BACK_BTN_PRESSED() {
  // A second press while the screen is leaving is dropped, so the menu change is requested once.
  // Nothing in this class clears the flag again.
  if (willExit) return;
  willExit = true;
  SpringOutComponents();
  // A static of the main screen, set before the menu change is requested so that it is already in
  // place whenever that screen starts.
  clSubMain::imediateSpringIn = true;
  if (clMenuManager* menus = clMenuManager::GetInstance()) menus->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
}

void clSubOptions::NTF_BTN_SOUND() {
  if (willExit) return;
  // Counts the press before testing it: with a limit of 7 and a count of 0, the seventh press
  // opens the debug popup and starts the count again. The test is >= because the tutorial button
  // also adds to the count without testing it, so the count may already stand at 7 or more here.
  if (++pCheatCount >= cCHEAT_PRESS_COUNT) {
    pCheatCount = 0;
    if (clPopupManager* popups = Popups())
      popups->RequestPopupOK(clPopupManager::POPUP_ID_DEBUG_FEATURES, "", "DEBUG", "CLOSE", "", true);
  }
  // Runs on every press, including the one that opens the popup, so each press still switches the
  // audio.
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) {
    sound->mToggleAllAudio();
  }
  mUpdateIcons();
}

void clSubOptions::NTF_MUSIC_BTN() {
  if (willExit) return;
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) {
    sound->mSetMusicCapabilities(true);  // the music follows at once
  }
  mUpdateIcons();
}

void clSubOptions::NTF_BTN_HAPTIC() {
  if (willExit) return;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) profile->mSetVibration(!profile->mGetVibration());
  mUpdateIcons();
}

void clSubOptions::NTF_RESET_TUTORIAL_BTN() {
  if (willExit) return;
  // Counts toward the debug popup but never opens it: after six presses here, a single press on
  // the sound button does.
  ++pCheatCount;
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) {
    profile->mSetTutorial(true);
    profile->mSaveData();
  }
  if (clPopupManager* popups = Popups())
    popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", cTUTORIAL_REARMED_MESSAGE,
                           clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
}

// The quality is toggled for this screen's scene, the same one mUpdateIcons asks about, so the
// label shows the new state straight away.
void clSubOptions::NTF_QUALITY_BTN() {
  if (willExit) return;
  clQualityPrefs::mToggle(GetScene());
  mUpdateIcons();
}

// Starts the press count for the debug popup over.
void clSubOptions::NTF_BTN_GAME_CENTER() { pCheatCount = 0; }

// Only passes the press on under another notification name; the page is opened by whoever observes
// that one.
void clSubOptions::NTF_BTN_PRIVACY() {
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_PRIVACY_POLICY);
}

void clSubOptions::mCallbackRequestGdprApplicability(bool aResult) {
  if (platform::Object* o = btnPrivacy.Get()) o->SetActive(aResult);
}

// Moves all four idle levels by the same step, each clamped on its own to 0 to 50. A level of 48
// stepped by 5 gives 53 and is held at 50, so a following step of -5 leads to 45 and not back to
// 48.
void clSubOptions::mStepIdleLevels(int step) {
  clIdleManager* idle = clIdleManager::GetInstance();
  if (!idle) return;
  // The list holds pointers to the manager's own fields, so the clamped value is written straight
  // into them.
  for (int* level : {&idle->strengthLevel, &idle->speedLevel, &idle->skippingLevel, &idle->offlineLevel})
    *level = std::clamp(*level + step, cIDLE_LEVEL_MIN, cIDLE_LEVEL_MAX);
}

void clSubOptions::mAddMoney(int64_t amount) {
  clProfileManager* profile = clGameRefs::pProfileManager.Get();
  if (!profile) return;
  profile->mAddShopTokens(amount);
  // Saved at once, like every other change of the balance.
  profile->mSaveData();
}

// Raises the profile's level by one and writes it out at once.
void clSubOptions::NTF_DBG_MAZE_UP() {
  clProfileManager* profile = clGameRefs::pProfileManager.Get();
  if (!profile) return;
  profile->mIncLevel();
  profile->mSaveData();
}

void clSubOptions::NTF_DBG_MAZE_DN() {
  clProfileManager* profile = clGameRefs::pProfileManager.Get();
  // Level 0 is the floor: at 0 or below nothing is changed or saved.
  if (!profile || profile->mGetLevel() <= 0) return;
  profile->mSetLevel(profile->mGetLevel() - 1);
  profile->mSaveData();
}

void clSubOptions::NTF_DBG_LANG() {
  // The new index is set first, because the profile stores it and the labels are read again after
  // it.
  clGameData::pLocalization.pLanguageIdx = NextLanguageIndex(clGameData::pLocalization.pLanguageIdx);
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get())
    profile->mSetPrefsLanguage(clGameData::pLocalization.pLanguageIdx);
  mUpdateLanguageTexts();
  // The run's HUD, when a world is up, reads its texts again.
  if (const clEngineParts* engine = clEngineParts::mCurrent())
    if (auto* hud = dynamic_cast<clInterface*>(engine->mHud())) hud->UpdateTopPivotData();
}

// Sets a flag on the camera script and does nothing more here; without a camera the press is
// ignored.
void clSubOptions::NTF_DBG_CAM() {
  if (clMainCamera* camera = clGameRefs::pMainCamera.pScript.Get()) camera->DEBUG_NEXT_CAM_MODE = true;
}

// Raises each construct by one level per press. Empty handles, objects without a clConstruct and
// constructs that do not use profile storage are passed over. When there is no world, or its
// shelter location is not a clShelter, the loop is skipped.
void clSubOptions::NTF_DBG_BUILD_FULL_SHELTER() {
  const clWorld* world = clWorld::instance.Get();
  if (auto* shelter = world ? dynamic_cast<clShelter*>(world->GetLocation(clWorld::eWorldLocation::cLOCATION_SHELTER))
                            : nullptr)
    for (const platform::Handle<platform::Object>& handle : shelter->constructs)
      if (clConstruct* construct = handle ? handle->GetComponent<clConstruct>() : nullptr;
          construct && construct->useProfileStorage) {
        ++construct->level;
        construct->SaveProfileData(true);  // into the record; written once below
      }
  if (clProfileManager* profile = clGameRefs::pProfileManager.Get()) profile->mSaveData();
}

void clSubOptions::NTF_DBG_CONSOLE() {
  if (clPopupManager* popups = Popups()) {
    // The ids are gathered before any dismissal is requested, so a request that alters popupList
    // cannot disturb the loop over it. The popups are closed before the menu changes to the
    // console.
    std::vector<int> open;
    for (const auto& popup : popups->popupList)
      if (auto* debug = dynamic_cast<clPopupDebugFeatures*>(popup.Get())) open.push_back(debug->popupID);
    for (int id : open) popups->RequestDismissPopUp(id);
  }
  if (clMenuManager* menus = clMenuManager::GetInstance()) menus->RequestMenuIndex(clMenuManager::SUB_IDX_DEBUG_CONSOLE);
}

void clSubOptions::NTF_DBG_ADD_RESOURCES() {
  using eThing = clInventorySourceBase::eThing;
  // The inventory is looked up by its name, and if none is known as "Main" nothing is added. Each
  // press adds the whole set of amounts again.
  platform::Handle<clInventorySourceBase> main = clInventorySourceBase::GetKnownInventoryByName("Main");
  clInventorySourceBase* inventory = main.Get();
  if (!inventory) return;
  const std::pair<eThing, int> resources[] = {
      {eThing::RES_WOOD, 30},  {eThing::RES_CHEM, 10},    {eThing::RES_FUEL, 10},
      {eThing::RES_FOOD, 30},  {eThing::RES_TOOL, 10},    {eThing::RES_NAILS, 30},
      {eThing::RES_METAL, 30}, {eThing::RES_BATTERY, 10}, {eThing::RES_BUILD_MAT, 30},
  };
  for (const auto& [thing, amount] : resources) inventory->AddThing(thing, amount);
}

// Flips the shared flag, so a second press restores the earlier setting.
void clSubOptions::NTF_DBG_REALTIME_CONFIG() {
  clRealtimeConfigStatics::useRealtimeConfig = !clRealtimeConfigStatics::useRealtimeConfig;
}
