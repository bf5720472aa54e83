/*
 * Measures the frame rate and turns it into a quality value between 0 and 1, which blends each
 * min_ setting with its slider_ partner. Update hands the frame time to mStep, which gathers rate
 * samples until the window is full and then calls mCloseWindow. That averages them, writes the
 * culling distances into clCityManager's statics and sets a new clip target. The camera is not set
 * there: mStep eases its far clip plane toward the target on every frame, between windows too.
 */
#include "game/flow/clRealtimeConfig.h"

#include <algorithm>

#include <glm/common.hpp>

#include "game/core/clGameRefs.h"
#include "game/world/clCityManager.h"
#include "game/world/clMainCamera.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clRealtimeConfig) {
  b.Field("slider_cMAX_DEFAULT_DISTANCE", &clRealtimeConfig::slider_cMAX_DEFAULT_DISTANCE);
  b.Field("slider_cMAX_IN_BUILDINGS_DISTANCE", &clRealtimeConfig::slider_cMAX_IN_BUILDINGS_DISTANCE);
  b.Field("slider_cMAX_INTERACTABLES_DISTANCE", &clRealtimeConfig::slider_cMAX_INTERACTABLES_DISTANCE);
  b.Field("slider_cMAX_PROPS_DISTANCE", &clRealtimeConfig::slider_cMAX_PROPS_DISTANCE);
  b.Field("slider_CamClip", &clRealtimeConfig::slider_CamClip);
  b.Field("min_cMAX_DEFAULT_DISTANCE", &clRealtimeConfig::min_cMAX_DEFAULT_DISTANCE);
  b.Field("min_cMAX_IN_BUILDINGS_DISTANCE", &clRealtimeConfig::min_cMAX_IN_BUILDINGS_DISTANCE);
  b.Field("min_cMAX_INTERACTABLES_DISTANCE", &clRealtimeConfig::min_cMAX_INTERACTABLES_DISTANCE);
  b.Field("min_cMAX_PROPS_DISTANCE", &clRealtimeConfig::min_cMAX_PROPS_DISTANCE);
  b.Field("min_CamClip", &clRealtimeConfig::min_CamClip);
  b.Field("guiStyle", &clRealtimeConfig::guiStyle);
}

void clRealtimeConfig::Update() { mStep(GetScene().GetTime().deltaTime); }

void clRealtimeConfig::mStep(float dt) {
  // Moves a tenth of the way to the new frame time, so one hitch barely counts: from 10 ms, a 60
  // ms frame gives 15 ms.
  deltaTime += (dt - deltaTime) * cDELTA_SMOOTHING;
  fpsSampleInterval += dt;
  if (fpsSampleInterval < cSAMPLE_WINDOW) {
    fpsAcc += 1.0f / deltaTime;
    fpsSampleCount += 1;
  } else {
    // The frame that fills the window adds no sample; it only closes it.
    mCloseWindow();
  }
  if (clMainCamera* main = clGameRefs::pMainCamera.pScript.Get())
    if (platform::Camera* camera = main->pCamera.Get())
      camera->farClipPlane += (newTargetCamClipping - camera->farClipPlane) * cCLIP_APPROACH;
}

void clRealtimeConfig::mCloseWindow() {
  lastAverageFps = fpsAcc / static_cast<float>(fpsSampleCount > 0 ? fpsSampleCount : 1);
  if (lastAverageFps < cFULL_QUALITY_FPS) {
    const float t = std::clamp((lastAverageFps - cLOWEST_QUALITY_FPS) / (cFULL_QUALITY_FPS - cLOWEST_QUALITY_FPS), 0.0f,
                               1.0f);
    // An average of 44.5 gives t = 0.5, so a quality of 1 drops to 0.875 in this window, and the
    // default distance becomes 82 + 118 * 0.875 = 185.25.
    lastLerpVal = glm::mix(lastLerpVal, t, cQUALITY_STEP);
  } else {
    lastLerpVal = 1;
  }
  clCityManager::cMAX_DEFAULT_DISTANCE = glm::mix(min_cMAX_DEFAULT_DISTANCE, slider_cMAX_DEFAULT_DISTANCE, lastLerpVal);
  clCityManager::cMAX_IN_BUILDINGS_DISTANCE =
      glm::mix(min_cMAX_IN_BUILDINGS_DISTANCE, slider_cMAX_IN_BUILDINGS_DISTANCE, lastLerpVal);
  clCityManager::cMAX_INTERACTABLES_DISTANCE =
      glm::mix(min_cMAX_INTERACTABLES_DISTANCE, slider_cMAX_INTERACTABLES_DISTANCE, lastLerpVal);
  clCityManager::cMAX_PROPS_DISTANCE = glm::mix(min_cMAX_PROPS_DISTANCE, slider_cMAX_PROPS_DISTANCE, lastLerpVal);
  newTargetCamClipping = glm::mix(min_CamClip, slider_CamClip, lastLerpVal);
  fpsSampleInterval = 0;
  fpsAcc = 0;
  fpsSampleCount = 0;
}
