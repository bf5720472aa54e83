/*
 * Boots the game from Update in two phases. While loading, a step counter picks one piece of work
 * per frame, and only the audio step may hold it back; after the last step the fade runs until it
 * is done and the game manager is started. The managers are published as handles in clGameRefs,
 * where the rest of the game finds them. OnGUI reads the same counter, so the bar follows the
 * boot. A static check, independent of the component's state, tries the needed templates and
 * reports those that do not load.
 */
#include "game/flow/clLoader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <glm/vec4.hpp>

#include "game/audio/clSoundManager.h"
#include "game/core/clGameData.h"
#include "game/core/clGameDefs.h"
#include "game/core/clGameRefs.h"
#include "game/core/clMonoBase.h"
#include "game/core/clPlayfield.h"
#include "game/flow/clGameManager.h"
#include "game/menus/clScreenFader.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/clQualityPrefs.h"
#include "game/services/clAdManager.h"
#include "game/services/clNewsManager.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

PLATFORM_COMPONENT(clLoader) {}

namespace {

// Holds addresses, not copies, so building the array does not read the strings and does not depend
// on the order in which static objects are set up.
const std::array<const std::string*, 11> kWarmUpParticles = {
    &clGameDefs::cPARTICLE_SCREEN_FLASH,      &clGameDefs::cPARTICLE_SCREEN_FLASH_RED,
    &clGameDefs::cPARTICLE_BONUS_LV_0,        &clGameDefs::cPARTICLE_BONUS_LV_1,
    &clGameDefs::cPARTICLE_BONUS_LV_2,        &clGameDefs::cPARTICLE_BUILD_BONUS_LV_0,
    &clGameDefs::cPARTICLE_BUILD_BONUS_LV_1,  &clGameDefs::cPARTICLE_BUILD_BONUS_LV_2,
    &clGameDefs::cPARTICLE_HAMMER_HIT0,       &clGameDefs::cPARTICLE_HAMMER_HIT1,
    &clGameDefs::cPARTICLE_HAMMER_HIT2,
};

// A manager template made and named, its component of type T returned.
template <class T>
T* CreateManager(platform::Scene& aScene, const std::string& aPath, const std::string& aName) {
  platform::Object* o = aScene.Instantiate(aPath);
  // A template that cannot be made is logged and gives null. The boot carries on without that
  // manager, so users of the handle have to test what Get() returns.
  if (!o) {
    platform::log::Error("unable to create " + aName + " from " + aPath);
    return nullptr;
  }
  o->SetName(aName);
  platform::log::Info("LOADER: " + aName + " created");
  return o->GetComponent<T>();
}

std::string ManagerPath(const std::string& aName) { return clGameDefs::cPREFAB_MANAGER_PATH + aName; }

}  // namespace

bool clLoader::mCheckResources() {
  // Keep this in step with the managers mLoadStep creates: one added there but not here is
  // reported only when the boot reaches it.
  std::vector<std::string> paths = {cBOOT_PATH,
                                    ManagerPath(clGameDefs::cPREFAB_MANAGER_SOUND_NAME),
                                    ManagerPath(clGameDefs::cPREFAB_MANAGER_PROFILE_NAME),
                                    clGameDefs::cPREFAB_PLAYFIELD_PATH,
                                    ManagerPath(clGameDefs::cPREFAB_MANAGER_AD_NAME),
                                    ManagerPath(clGameDefs::cPREFAB_MANAGER_GAME_NAME),
                                    clGameManager::cENGINE_PATH};
  // The same condition as in boot step 5, so an unconfigured news manager is not reported as
  // missing.
  if (clNewsManager::mIsConfigured()) paths.push_back(ManagerPath(clGameDefs::cPREFAB_MANAGER_NEWS_NAME));
  const std::string root = platform::ResourceRoot().string();
  std::set<std::string> missingFolders;
  bool ok = true;
  for (const std::string& path : paths) {
    // Loading is itself the test; the disk is looked at only after a failure, to choose the
    // message.
    if (platform::templates::Load(path)) continue;
    ok = false;
    // With an error code passed in, the file tests below return false on a failure instead of
    // throwing.
    std::error_code ec;
    const size_t slash = path.find('/');
    // "Game/Engine" gives the folder "Game". "Boot" has no slash, gives an empty folder and goes
    // straight to the file test.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (!folder.empty() && !std::filesystem::is_directory(platform::ResourceRoot() / folder, ec)) {
      // The insertion succeeds only for the first path in a folder, so a missing folder gives one
      // line however many templates belong in it.
      if (missingFolders.insert(folder).second)
        platform::log::Error("resource folder " + folder + "/ is missing from " + root);
    } else if (!std::filesystem::exists(platform::ResourceFile(path, ".json"), ec)) {
      platform::log::Error("resource " + path + ".json is missing from " + root);
    } else {
      platform::log::Error("resource " + path + ".json in " + root + " is not a template the game can use");
    }
  }
  return ok;
}

void clLoader::Awake() {
  if (GetTransform().Parent()) GetTransform().SetParent(nullptr);
}

void clLoader::Start() {
  pSplashTitle.texture = platform::render::LoadTexture(cSPLASH_TITLE_PATH);
  pSplashTitle.transform = {{0.5f, 0.5f, 0}, {1, 1, 0}};
  pText.transform = {{0.5f, 0.25f, 1}, {0.17f, 0.17f, 0}};
  pSplashTitle.enabled = true;
  pText.enabled = true;
  pLoadStep = {};
  pPrgCtrl = enPrgCtrl::Title;
  // Loading begins with the next Update. Before Start has run, pPrgCtrl is Null and Update does
  // nothing.
  pTitleCtrl = enTitleCtrl::Load;
}

platform::gui::Rect clLoader::mSplashRect(const stGUITransform& t, glm::vec2 screen, glm::vec2 picture) {
  glm::vec2 size{t.localScale.x * screen.x, t.localScale.y * screen.y};
  // A picture or area without size skips the division and keeps its plain share of the screen.
  if (picture.x > 0 && picture.y > 0 && size.x > 0 && size.y > 0) {
    // The larger ratio fills both directions. A 1000 x 2000 picture on a 1500 x 2000 screen at
    // scale 1 gives max(1.5, 1) = 1.5, so it becomes 1500 x 3000 and, when centred, loses 500 at
    // the top and at the bottom.
    const float cover = std::max(size.x / picture.x, size.y / picture.y);
    size = picture * cover;
  }
  // Positions are fractions from the bottom-left; the GUI runs down from the top.
  const glm::vec2 centre{t.position.x * screen.x, (1 - t.position.y) * screen.y};
  return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

void clLoader::OnGUI() {
  // Without a picture the progress bar is not drawn either, but Update goes on with the boot.
  if (!pSplashTitle.enabled || !pSplashTitle.texture) return;
  const platform::render::Texture& picture = *pSplashTitle.texture;
  const glm::vec2 screen = platform::gui::ScreenSize();
  // Remembered and put back at the end, so that GUI drawn later does not inherit the splash's
  // depth.
  const int depth = platform::gui::Depth();
  platform::gui::SetDepth(cSPLASH_DEPTH);
  platform::gui::SetColor({1, 1, 1, 1});
  platform::gui::DrawTexture(
      mSplashRect(pSplashTitle.transform, screen, {static_cast<float>(picture.Width()), static_cast<float>(picture.Height())}),
      &picture);
  if (pText.enabled) {
    // A slim bar for the boot's steps, low on the picture's dark ground.
    const float w = screen.x * 0.5f, h = std::max(4.0f, screen.y * 0.008f);
    const glm::vec2 at{(screen.x - w) / 2, (1 - cPROGRESS_BAR_HEIGHT) * screen.y};
    // Step 0 gives an empty bar, step 5 half and step 10 a full one. The cast matters: a
    // whole-number division would stay at 0 until the last step.
    const float done = std::clamp(static_cast<float>(pLoadStep.pOuter) / cLOAD_STEP_COUNT, 0.0f, 1.0f);
    platform::gui::SetColor({0.1f, 0.08f, 0.12f, 0.6f});
    platform::gui::DrawTexture({at.x, at.y, w, h}, nullptr);
    platform::gui::SetColor({1.0f, 0.8f, 0.5f, 1});
    platform::gui::DrawTexture({at.x, at.y, w * done, h}, nullptr);
    platform::gui::SetColor({1, 1, 1, 1});
  }
  platform::gui::SetDepth(depth);
}

void clLoader::Update() {
  if (pPrgCtrl != enPrgCtrl::Title) return;
  switch (pTitleCtrl) {
    case enTitleCtrl::Load: mLoadStep(); break;
    case enTitleCtrl::FadeOut: mFadeOut(); break;
    default: break;
  }
}

void clLoader::mLoadStep() {
  platform::Scene& scene = GetScene();
  // A case that breaks reaches the increment at the end, and the next step runs on the following
  // frame. A case that returns leaves the counter alone and is entered again.
  switch (pLoadStep.pOuter) {
    case 0:
      clGameRefs::pSoundManager = platform::Handle<clSoundManager>(CreateManager<clSoundManager>(
          scene, ManagerPath(clGameDefs::cPREFAB_MANAGER_SOUND_NAME), clGameDefs::cPREFAB_MANAGER_SOUND_NAME));
      break;
    case 1: {
      clSoundManager* sound = clGameRefs::pSoundManager.Get();
      ++pLoadStep.pInner;
      // Asked again each frame until it returns true. Without a sound manager the step ends at
      // once instead of waiting for ever.
      if (sound && !sound->mLoadAudio()) {
        // Whole-number arithmetic: the first frame of waiting sets 13, the third 20, and a longer
        // wait goes on past 20.
        mSetProgress(10 + (pLoadStep.pInner * 10) / 3);
        return;
      }
      platform::log::Info("LOADER: audio loaded");
      pLoadStep.pInner = 0;
      break;
    }
    case 2: {
      clGameRefs::pProfileManager = platform::Handle<clProfileManager>(CreateManager<clProfileManager>(
          scene, ManagerPath(clGameDefs::cPREFAB_MANAGER_PROFILE_NAME), clGameDefs::cPREFAB_MANAGER_PROFILE_NAME));
      clQualityPrefs::mApply(scene);
      clGameRefs::pPlayfield = platform::Handle<clPlayfield>(CreateManager<clPlayfield>(
          scene, clGameDefs::cPREFAB_PLAYFIELD_PATH, clGameDefs::cPREFAB_PLAYFIELD_NAME));
      // Made once now so that their first use in play costs nothing.
      for (const std::string* particle : kWarmUpParticles)
        clMonoBase::mFireParticleInWorld(scene, *particle, cPARTICLE_WARM_UP_POSITION);
      platform::log::Info("LOADER: particles warmed up");
      break;
    }
    case 3:
      clGameData::mInitiate();
      platform::log::Info("LOADER: localisation read");
      break;
    case 4:
      clGameRefs::pAdManager = platform::Handle<clAdManager>(CreateManager<clAdManager>(
          scene, ManagerPath(clGameDefs::cPREFAB_MANAGER_AD_NAME), clGameDefs::cPREFAB_MANAGER_AD_NAME));
      break;
    case 5:
      // Only where a newsfeed address is configured; off by default.
      if (clNewsManager::mIsConfigured())
        clGameRefs::pNewsManager = platform::Handle<clNewsManager>(CreateManager<clNewsManager>(
            scene, ManagerPath(clGameDefs::cPREFAB_MANAGER_NEWS_NAME), clGameDefs::cPREFAB_MANAGER_NEWS_NAME));
      break;
    // Empty steps; each only moves the bar on by a tenth.
    case 6:
    case 7:
      break;
    case 8:
      // Made after the other managers, so their handles are already set. Its mStart is held back
      // until mFadeOut has finished.
      clGameRefs::pGameManager = platform::Handle<clGameManager>(CreateManager<clGameManager>(
          scene, ManagerPath(clGameDefs::cPREFAB_MANAGER_GAME_NAME), clGameDefs::cPREFAB_MANAGER_GAME_NAME));
      break;
    case 9:
      // The break still counts this step, so the counter reaches 10 and the bar is full while the
      // screen fades.
      pTitleCtrl = enTitleCtrl::FadeOut;
      platform::log::Info("LOADER: boot done, fading out");
      break;
    default:
      // Past the last step only the progress is shown again.
      mSetProgress(pLoadStep.pOuter * 10);
      return;
  }
  ++pLoadStep.pOuter;
  mSetProgress(pLoadStep.pOuter * 10);
}

void clLoader::mFadeOut() {
  // True means the fade is still running, so everything below waits for the frame on which it ends
  // and then runs once.
  if (clScreenFader::mFade(clGameManager::cFADE_DEPTH, glm::vec4(0, 0, 0, 1), 0, 1, cFADE_OUT_TIME, false)) return;
  pSplashTitle.enabled = false;
  // Shown for good: its memory goes back for the game.
  pSplashTitle.texture.reset();
  pText.enabled = false;
  // Set before mStart, so that whatever the game manager sets off already finds the warm-up
  // finished.
  clMonoBase::pWarmUpDone = true;
  if (clGameManager* manager = clGameRefs::pGameManager.Get()) manager->mStart();
  // With both states at Null, a further Update before the object is gone does nothing.
  pPrgCtrl = enPrgCtrl::Null;
  pTitleCtrl = enTitleCtrl::Null;
  platform::log::Info("LOADER: handing over to the game manager");
  GetScene().Destroy(&GetObject());
}
