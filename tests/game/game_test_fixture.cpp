/*
 * Puts class-wide variables of the game back to fixed start values, so that a test does not
 * inherit what an earlier one in the same process left behind. The work is a flat run of
 * assignments: the object registry first, then run flags, the managers' instances, and the
 * remaining counters, lists, hooks and screen settings. ProcessStateReset calls it before a
 * GameScene's scene is built and again after it is destroyed; other fixtures call it from SetUp
 * and TearDown. It touches no files, and a variable without a line here keeps its value from test
 * to test.
 */
#include "game/game_test_fixture.h"

#include "game/audio/clGameFx.h"
#include "game/core/clEngineStatics.h"
#include "game/core/clGameData.h"
#include "game/core/clGameRefs.h"
#include "game/core/clJumperStatics.h"
#include "game/core/clLevelDirector.h"
#include "game/core/clMetaDataContainer.h"
#include "game/core/clMonoBase.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clRealtimeConfigStatics.h"
#include "game/core/clSubMainStatics.h"
#include "game/economy/clConstruct.h"
#include "game/economy/clIdleManager.h"
#include "game/economy/clObjectiveHelper.h"
#include "game/economy/clProfitInformer.h"
#include "game/economy/clTutorial.h"
#include "game/effects/clBackgroundRandomizer.h"
#include "game/flow/clEngine.h"
#include "game/flow/clLevelDataContainer.h"
#include "game/flow/clMaestro.h"
#include "game/input/clInputTranslator.h"
#include "game/input/clJoystickMaster.h"
#include "game/input/clSwipeControl.h"
#include "game/interactables/clBuildTarget.h"
#include "game/menus/clGenericPopups.h"
#include "game/menus/clMenuFocus.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clScreenFader.h"
#include "game/menus/clThemeManager.h"
#include "game/player/clJumper.h"
#include "game/runobjects/clLevelColliderRandomizer.h"
#include "game/runobjects/clSpawnRegion.h"
#include "game/screens/clPopupEndRun.h"
#include "game/screens/clPopupOfflineEarnings.h"
#include "game/screens/clSubDebugConsole.h"
#include "game/screens/clSubMain.h"
#include "game/services/clGameCenterWrapper.h"
#include "game/services/clTakeStoreScreenshots.h"
#include "game/things/clInventorySourceBase.h"
#include "game/things/clPopupLoadout.h"
#include "game/world/clCityManager.h"
#include "game/world/clMenuCamera.h"
#include "game/world/clWorld.h"

namespace game_test {

void ResetProcessState() {
  // The registry comes first. Tests such as the boot scene's check that loading a template fills
  // these entries, and a leftover entry could satisfy such a check wrongly.
  clGameRefs::pMainCamera.mClear();
  clGameRefs::pMenuCamera.mClear();
  clGameRefs::pMenuManager.mClear();
  clGameRefs::pSoundManager.Reset();
  clGameRefs::pProfileManager.Reset();
  clGameRefs::pPlayfield.Reset();
  clGameRefs::pAdManager.Reset();
  clGameRefs::pGameManager.Reset();
  clGameRefs::pEngine.mClear();
  clGameRefs::pNewsManager.Reset();

  // The start value is read from clEngine's own constant, so a change of the default scroll speed
  // needs no second edit here.
  clEngineStatics::scrollFactor = clEngine::DEFAULT_SCROLL_FACTOR;
  clEngineStatics::gameIsLive = false;
  clEngineStatics::tutorialModeActive = false;
  clLevelDirector::playerHasLostLastGame = false;
  clMaestro::currentDifficultyAdjustmentLevel = 0;
  clJumperStatics::staticPlayerPosition = {0, 0, 0};
  clJumper::exitPrefabPos = {0, 0, 0};
  clJumper::bufferDestination = clJumper::eNavigation::SHELTER;
  // A process-wide flag: left true, it would tell the next test that warm-up had already happened
  // in a scene that is new.
  clMonoBase::pWarmUpDone = false;
  clGameData::mReset();
  // Assigned separately after mReset, so the localisation ends up empty whatever mReset does with
  // it.
  clGameData::pLocalization = {};
  clRealtimeConfigStatics::useRealtimeConfig = false;

  // An instance kept from an earlier test would make a check for not null pass without the new
  // scene having created anything, and could lead code to an object of a scene that is gone.
  clMetaDataContainer::instance.Reset();
  clNotificationCenter::pInstance.Reset();
  clLevelDataContainer::instance.Reset();
  clBackgroundRandomizer::instance.Reset();
  clInputTranslator::instance.Reset();
  clJoystickMaster::instance.Reset();
  clMenuManager::instance.Reset();
  clMenuFocus::instance.Reset();
  clScreenFader::pInstance.Reset();
  clThemeManager::instance.Reset();
  clStoreAtlasContainer::instance.Reset();
  clWorld::instance.Reset();
  clPopupLoadout::instance.Reset();
  clIdleManager::instance.Reset();
  clObjectiveHelper::instance.Reset();
  clProfitInformer::instance.Reset();
  clTutorial::instance.Reset();
  clGameFx::instance.Reset();

  clGameFx::screenFlashRequest = false;
  clGameFx::flashColor = clGameFx::cFLASH_WHITE;
  // The list belongs to the class and not to an instance, so resetting clGameFx::instance above
  // does not stand in for clearing it.
  clGameFx::managedSoundsArray.clear();
  clConstruct::constructUnderInspection.Reset();
  clIdleManager::idleSystemInitialized = false;
  clObjectiveHelper::systemIsDisabled = false;
  clBuildTarget::lastBuiltTarget.Reset();
  // The start value is -1 and not 0, so level 0 differs from the state before any level was set.
  clLevelColliderRandomizer::currentLevel = -1;
  clLevelColliderRandomizer::randomArray = {};
  clLevelColliderRandomizer::randomPickedOutIndex = 0;
  // A class-wide counter. Without this the values seen by a test would depend on which tests had
  // run before it.
  clSpawnRegion::spawnRegionGlobalUniqueIDGenerator = -1;
  clInventorySourceBase::knownInventories.clear();
  clSwipeControl::lastKnownInstance.Reset();
  clSwipeControl::swipeControlHasGrip = false;
  clPopupYesNoIcon::iconSprite = nullptr;
  clPopupYesNoIcon::supressYes = false;
  // A hook set by one test would otherwise go on answering in the next, perhaps for objects that
  // no longer exist.
  clMenuHooks::pSwipeControlHasInputLock = nullptr;
  clMenuHooks::pVerifyNoInput = nullptr;
  clMenuHooks::pIsNotchedScreen = nullptr;
  clMenuHooks::pOpenNewsStoreLink = nullptr;
  clMenuCamera::isIphoneX = false;

  clSubMainStatics::nextMessage = clSubMainStatics::cMESSAGE_NONE;
  // Not all start values are false or zero: this flag and the debug console's three states below
  // start as true, so a blanket clear would be wrong.
  clSubMain::allowShowNewsfeed = true;
  clSubMain::idleManagerLoadCallDone = false;
  clSubMain::imediateSpringIn = false;
  clSubMain::activeTab = clSubMain::cTAB_STRENGTH;
  clSubMain::videoUpgrade = {};
  clSubMain::balanceShownBefore = -1;
  clPopupEndRun::isActive = false;
  clPopupOfflineEarnings::offlineEarningsBaseAmount = 0;
  clSubDebugConsole::metaDataIndexSelector = 0;
  clSubDebugConsole::cameraFxState = true;
  clSubDebugConsole::backgroundParticlesState = true;
  clSubDebugConsole::fogState = true;
  clGameCenterWrapper::isGooglePlaySignedIn = false;
  clTakeStoreScreenshots::DEBUG_storeScreenshotID = 0;
  // Despite their constant-like names these four are variables, and clRealtimeConfig changes them:
  // three slow windows bring the default distance down to about 151. The start values live in the
  // separate cDEFAULT_ constants, so they survive such changes and can be copied back.
  clCityManager::cMAX_DEFAULT_DISTANCE = clCityManager::cDEFAULT_MAX_DEFAULT_DISTANCE;
  clCityManager::cMAX_IN_BUILDINGS_DISTANCE = clCityManager::cDEFAULT_MAX_IN_BUILDINGS_DISTANCE;
  clCityManager::cMAX_INTERACTABLES_DISTANCE = clCityManager::cDEFAULT_MAX_INTERACTABLES_DISTANCE;
  clCityManager::cMAX_PROPS_DISTANCE = clCityManager::cDEFAULT_MAX_PROPS_DISTANCE;
}

}  // namespace game_test
