#pragma once
// A scene with a physics world and a live run, a scanner standing at head
// height looking along +z, and builders for interactables placed around it.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "game/flow/clEngine.h"
#include "game/game_test_fixture.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/interactables/clInteractableSearch.h"
#include "platform/physics/physics_test_util.h"

namespace interactables_test {

// Where the scanner stands: the player's feet at the origin.
inline const glm::vec3 kScannerPos{0, clInteractableScanner::cSCANNER_HEIGHT, 0};

class ScannerWorld {
 public:
  ScannerWorld() {
    clEngine::gameIsLive = true;
    platform::Object& o = w.scene.CreateObject("Scanner");
    o.GetTransform().SetPosition(kScannerPos);
    scanner = o.AddComponent<clInteractableScanner>();
  }
  ScannerWorld(const ScannerWorld&) = delete;
  ScannerWorld& operator=(const ScannerWorld&) = delete;

  template <class T = clInteractableSearch>
  T* Place(const char* name, const glm::vec3& pos, float activationTime = 100.0f) {
    platform::Object& o = w.scene.CreateObject(name);
    o.GetTransform().SetPosition(pos);
    T* it = o.AddComponent<T>();
    it->baseActivationTime = activationTime;
    return it;
  }

  // Frames of one fixed step each (0.02 s).
  void Step(int frames = 1) { w.Step(frames); }
  float Dt() const { return w.scene.GetTime().fixedDeltaTime; }

  game_test::ProcessStateReset reset;  // before the world is built, after it is gone
  physics_test::World w;
  clInteractableScanner* scanner = nullptr;
};

}  // namespace interactables_test
