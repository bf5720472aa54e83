#pragma once
// Shared by the player and camera tests: the game test scene with a small
// world made in code (engine, player, director, bag, input translator, the
// scanner), the engine switched off so the test drives the player itself.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/flow/clMaestro.h"
#include "game/game_test_fixture.h"
#include "game/input/clInputTranslator.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/player/clJumper.h"
#include "game/things/clInventorySourceBag.h"
#include "game/world/clMainCamera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace player_test {

using game_test::kFrame;

class PlayerWorld : public game_test::GameScene {
 protected:
  // A phone-shaped screen unless a test says otherwise.
  explicit PlayerWorld(int width = 540, int height = 1170) {
    input.SetScreenSize(width, height);

    platform::Object& root = scene.CreateObject("Engine");
    engine = root.AddComponent<clEngine>();
    engine->SetEnabled(false);
    clGameRefs::pEngine.mAssign(root);

    platform::Object& playerObject = scene.CreateObject("Player", &root.GetTransform());
    platform::Object& look = scene.CreateObject("CameraLookPivot", &playerObject.GetTransform());
    look.GetTransform().SetLocalPosition({0, 1, 2});
    platform::Object& pos = scene.CreateObject("CameraPosPivot", &playerObject.GetTransform());
    pos.GetTransform().SetLocalPosition({0, 7, -7.5f});
    platform::Object& scannerObject = scene.CreateObject("Scanner", &playerObject.GetTransform());
    scanner = scannerObject.AddComponent<clInteractableScanner>();
    // The test picks the scanner's target itself.
    scanner->SetEnabled(false);
    bag = scene.CreateObject("Bag", &playerObject.GetTransform()).AddComponent<clInventorySourceBag>();
    bag->inventoryName = "Bag";
    translator = scene.CreateObject("InputTranslator", &root.GetTransform()).AddComponent<clInputTranslator>();

    player = playerObject.AddComponent<clJumper>();
    player->cameraLookPivot = platform::Handle<platform::Transform>(&look.GetTransform());
    player->cameraPosPivot = platform::Handle<platform::Transform>(&pos.GetTransform());
    player->scanner = platform::Handle<clInteractableScanner>(scanner);
    player->defaultCameralookPivotPosition = look.GetTransform().LocalPosition();

    director = scene.CreateObject("Maestro", &root.GetTransform()).AddComponent<clMaestro>();
    engine->jumper = platform::Handle<clJumper>(player);
    engine->maestro = platform::Handle<clMaestro>(director);
    player->maestro = platform::Handle<clMaestro>(director);
    Frames(1);
  }

  // The player as the engine leaves it once the run is live.
  void StartPlaying() {
    clEngine::gameIsLive = true;
    player->currentState = clJumper::ePlayerState::WAIT_FOR_GAME_IS_LIVE;
    player->Process();
    ASSERT_EQ(player->currentState, clJumper::ePlayerState::FLYING);
  }

  void Press(glm::vec2 at) { input.InjectTouch(0, platform::input::TouchAction::Press, at); }
  void MoveTo(glm::vec2 at) { input.InjectTouch(0, platform::input::TouchAction::Move, at); }
  void Release() { input.InjectTouch(0, platform::input::TouchAction::Release); }

  platform::log::Capture log;
  clEngine* engine = nullptr;
  clJumper* player = nullptr;
  clMaestro* director = nullptr;
  clInteractableScanner* scanner = nullptr;
  clInventorySourceBag* bag = nullptr;
  clInputTranslator* translator = nullptr;
};

}  // namespace player_test
