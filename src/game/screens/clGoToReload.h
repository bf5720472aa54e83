#pragma once
// A trail that flies from a start point to a target and stays a moment, for
// effects that fly toward a HUD counter (the HUD sends one from the player
// to its wood read-out on each wood gain). Parked far off when done; the
// HUD keeps a few and takes one that is available.
#include <vector>

#include <glm/vec3.hpp>

#include "game/core/clInterpolator.h"
#include "platform/render/gradient.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clGoToReload : public platform::Component {
 public:
  static constexpr int cGRADIENT_GOLD = 0;
  static constexpr int cGRADIENT_HEALTH = 1;
  static constexpr int cGRADIENT_WHITE = 2;
  static constexpr int IDLE = 0;
  static constexpr int TRAVEL = 1;
  static constexpr int ARRIVED = 2;
  static constexpr int DONE = 3;
  // A trail too short to see, before it sets off.
  static constexpr float cTRAIL_TIME_UNSEEN = 0.001f;
  static inline const glm::vec3 cPARKED_POSITION{5000, 0, 0};

  // The object's own trail when unset.
  platform::Handle<platform::TrailRenderer> trail;
  // By gradient index.
  std::vector<platform::render::Gradient> colors;
  bool hideWhenDone = true;
  int currentState = IDLE;

  void Awake() override;
  void Update() override;

  void GoToTarget(const glm::vec3& startPos_, const glm::vec3& target_, float timeToTarget_, float startDelay_,
                  float endStayDelay_, int gradientIndex);
  bool IsAvailable() const { return currentState == IDLE || currentState == DONE; }
  void SetAtPos(const glm::vec3& p) { GetTransform().SetPosition(p); }

  // Where a point of the game world is seen, as a point of the menu
  // camera's world on the HUD's plane (z = 0); the point itself while
  // either camera is missing.
  static glm::vec3 GetMenuCameraPositionFromGameWorldPosition(const glm::vec3& worldPos);

 private:
  glm::vec3 startPos{0, 0, 0};
  glm::vec3 target{0, 0, 0};
  float timeToTarget = 0;
  float endStayDelay = 0;
  bool firstTravelFrame = false;
  clInterpolator interpolator;
};
