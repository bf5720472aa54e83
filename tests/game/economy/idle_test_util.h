#pragma once
// Shared by the economy and earnings-popup tests: a scene with input, a
// profile in a fresh data folder, clean idle-manager globals, a stand-in
// world (engine, player, director) whose run outcome the test sets, and the
// game's own menu manager for the popups.
#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "game/core/clGameRefs.h"
#include "game/economy/clIdleManager.h"
#include "game/flow/clEngine.h"
#include "game/flow/clMaestro.h"
#include "game/game_test_fixture.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "game/player/clJumper.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace idle_test {

using game_test::kFrame;

class EconomyScene : public game_test::GameScene {
 protected:
  EconomyScene() {
    profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
  }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += kFrame) scene.Frame(kFrame);
  }

  // The idle manager, started (observing its notifications).
  clIdleManager* Idle() {
    clIdleManager* idle = clIdleManager::GetInstance();
    Frames(1);
    return idle;
  }

  // A world whose player has won (or not) level `level`, keeping the
  // earnings a win at the current prices gives. The engine stays off: the
  // run itself is not played here.
  void MakeWorld(bool won, int level) {
    platform::Object& root = scene.CreateObject("Engine");
    engine = root.AddComponent<clEngine>();
    engine->SetEnabled(false);
    player = scene.CreateObject("Player", &root.GetTransform()).AddComponent<clJumper>();
    director = scene.CreateObject("Maestro", &root.GetTransform()).AddComponent<clMaestro>();
    engine->jumper = platform::Handle<clJumper>(player);
    engine->maestro = platform::Handle<clMaestro>(director);
    clGameRefs::pEngine.mAssign(root);
    player->willDie = won;
    player->finishedLevel = won;
    director->currentLevel = level;
    player->buildEarnings = won ? static_cast<int>(clIdleManager::GetInstance()->GetRunEarningsForLevel(level)) : 0;
  }

  // The game's menu manager, with the main screen settled.
  void MakeMenus() {
    platform::Object* o = scene.Instantiate("Menus/MenuManager");
    ASSERT_NE(o, nullptr);
    menus = o->GetComponent<clMenuManager>();
    ASSERT_NE(menus, nullptr);
    popups = menus->pPopupManager.Get();
    ASSERT_NE(popups, nullptr);
    Frames(1);
    menus->Initialize();
    Seconds(1.5f);
  }

  glm::vec2 OnScreen(const platform::Object& o) const {
    return glm::vec2(menus->pMenuCameraObject->WorldToScreenPoint(o.GetTransform().Position()));
  }
  void Tap(glm::vec2 at) {
    input.InjectTouch(0, platform::input::TouchAction::Press, at);
    Frames(2);
    input.InjectTouch(0, platform::input::TouchAction::Release, at);
    Frames(2);
  }

  // The stored profile, as a fresh read of the file gives it.
  clProfileManagerDefs::clData Stored() {
    clProfileManager* reader = scene.CreateObject("Reader").AddComponent<clProfileManager>();
    const clProfileManagerDefs::clData data = reader->pData;
    scene.DestroyImmediate(&reader->GetObject());
    return data;
  }

  // Problems logged, for checks that a path logged none.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines())
      if (line.starts_with("ERROR") || line.starts_with("WARNING")) out.push_back(line);
    return out;
  }

  platform::log::Capture log;
  clProfileManager* profile = nullptr;
  clEngine* engine = nullptr;
  clJumper* player = nullptr;
  clMaestro* director = nullptr;
  clMenuManager* menus = nullptr;
  clPopupManager* popups = nullptr;
};

}  // namespace idle_test
