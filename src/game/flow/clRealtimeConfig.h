#pragma once
// Adaptive quality: when the frame rate drops, the city's culling distances
// and the main camera's far clip plane come in, a quarter of the way per
// 2.5 s window; they return to full at once when the rate recovers.
#include <string>

#include "game/core/clRealtimeConfigStatics.h"
#include "platform/scene/component.h"

class clRealtimeConfig : public platform::Component, public clRealtimeConfigStatics {
 public:
  static constexpr float cSAMPLE_WINDOW = 2.5f;
  static constexpr float cFULL_QUALITY_FPS = 59;
  static constexpr float cLOWEST_QUALITY_FPS = 30;
  static constexpr float cQUALITY_STEP = 0.25f;
  static constexpr float cDELTA_SMOOTHING = 0.1f;
  static constexpr float cCLIP_APPROACH = 0.1f;

  float slider_cMAX_DEFAULT_DISTANCE = 200;
  float slider_cMAX_IN_BUILDINGS_DISTANCE = 50;
  float slider_cMAX_INTERACTABLES_DISTANCE = 50;
  float slider_cMAX_PROPS_DISTANCE = 150;
  float slider_CamClip = 160;
  float min_cMAX_DEFAULT_DISTANCE = 82;
  float min_cMAX_IN_BUILDINGS_DISTANCE = 27;
  float min_cMAX_INTERACTABLES_DISTANCE = 50;
  float min_cMAX_PROPS_DISTANCE = 85.5f;
  float min_CamClip = 60;
  std::string guiStyle;  // not used
  float deltaTime = 0;
  float fpsSampleInterval = 0;
  float fpsAcc = 0;
  int fpsSampleCount = 0;
  float lastAverageFps = 0;
  float lastLerpVal = 1;
  float newTargetCamClipping = 0;

  void Start() override { newTargetCamClipping = slider_CamClip; }
  void Update() override;
  // One frame of frame time dt (Update passes the scene's).
  void mStep(float dt);

 private:
  void mCloseWindow();
};
