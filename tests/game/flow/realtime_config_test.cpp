// Adaptive quality: the city's distance limits and the main camera's far
// clip follow the measured frame rate.
#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/flow_test_util.h"
#include "game/flow/clRealtimeConfig.h"
#include "platform/render/camera.h"
#include "game/world/clCityManager.h"
#include "game/world/clMainCamera.h"

namespace {

// Start and mStep are called by hand here and no scene frame runs, so a test decides exactly which
// delta times the config sees.
class FlowRealtimeConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    // The distance limits in clCityManager are class-wide, so values lowered by one test would
    // still be in force in the next without the reset on both sides.
    game_test::ResetProcessState();
    platform::Object& cam = scene.CreateObject("MainCamera");
    camera = cam.AddComponent<platform::Camera>();
    camera->farClipPlane = 1000;
    cam.AddComponent<clMainCamera>();
    config = scene.CreateObject("Config").AddComponent<clRealtimeConfig>();
    config->Start();
  }
  void TearDown() override { game_test::ResetProcessState(); }
  // Fills the current window so that it averages `fps` over `samples`
  // frames and closes with the next step.
  void CloseWindowAt(float fps, int samples) {
    // The sum and count are planted directly and the interval stops 0.001 short of the window, so
    // the 0.02 step closes it. The tests expect the planted average to within 1e-3, so the closing
    // step must not mix in its own 50 fps.
    config->fpsAcc = fps * static_cast<float>(samples);
    config->fpsSampleCount = samples;
    config->fpsSampleInterval = clRealtimeConfig::cSAMPLE_WINDOW - 0.001f;
    config->mStep(0.02f);
  }

  platform::Scene scene;
  platform::Camera* camera = nullptr;
  clRealtimeConfig* config = nullptr;
};

TEST_F(FlowRealtimeConfig, SteadySixtyFramesKeepFullQuality) {
  // Eight simulated seconds. The gap from the initial 1000 down to 160 shrinks by a tenth per
  // frame, so about 108 frames bring it under 0.01.
  for (int i = 0; i < 60 * 8; ++i) config->mStep(1.0f / 60.0f);
  EXPECT_NEAR(camera->farClipPlane, 160, 0.01);
  EXPECT_EQ(config->lastLerpVal, 1);
  EXPECT_EQ(clCityManager::cMAX_DEFAULT_DISTANCE, 200);
  EXPECT_EQ(clCityManager::cMAX_IN_BUILDINGS_DISTANCE, 50);
  EXPECT_EQ(clCityManager::cMAX_INTERACTABLES_DISTANCE, 50);
  EXPECT_EQ(clCityManager::cMAX_PROPS_DISTANCE, 150);
}

TEST_F(FlowRealtimeConfig, SlowWindowsLowerQualityAQuarterOfTheWayEach) {
  // The rows build on one another, so their order matters. 44.5 fps lies halfway between 30 and
  // 59, giving t = 0.5, and quality goes a quarter of the way there: 1 to 0.875, then 0.875 -
  // 0.375 / 4 = 0.78125. At t = 0 it becomes 0.78125 * 0.75 = 0.5859375. Limits follow quality
  // linearly: the clip is 60 + 100 * 0.875 = 147.5.
  const struct {
    float fps;
    float quality;
    float defaultDistance, propsDistance, clip;
  } windows[] = {
      {44.5f, 0.875f, 185.25f, 141.9375f, 147.5f},           // t = 0.5 from full
      {44.5f, 0.78125f, 174.1875f, 135.890625f, 138.125f},   // again, a quarter closer
      {20.0f, 0.5859375f, 151.140625f, 123.29296875f, 118.59375f},  // below 30: t = 0
      {59.0f, 1, 200, 150, 160},                              // recovered: full at once
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.fps);
    CloseWindowAt(w.fps, 100);
    EXPECT_NEAR(config->lastAverageFps, w.fps, 1e-3);
    EXPECT_NEAR(config->lastLerpVal, w.quality, 1e-5);
    EXPECT_NEAR(clCityManager::cMAX_DEFAULT_DISTANCE, w.defaultDistance, 1e-3);
    EXPECT_NEAR(clCityManager::cMAX_PROPS_DISTANCE, w.propsDistance, 1e-3);
    EXPECT_NEAR(config->newTargetCamClipping, w.clip, 1e-3);
    EXPECT_EQ(config->fpsSampleCount, 0);
    EXPECT_EQ(config->fpsSampleInterval, 0);
  }
}

TEST_F(FlowRealtimeConfig, WindowWithoutSamplesDividesByOne) {
  CloseWindowAt(0, 0);
  EXPECT_EQ(config->lastAverageFps, 0);
  EXPECT_TRUE(std::isfinite(config->lastLerpVal));
  // An average of 0 gives t = 0, and a quarter of the way from 1 to 0 is 0.75.
  EXPECT_NEAR(config->lastLerpVal, 0.75f, 1e-6);
}

TEST_F(FlowRealtimeConfig, FarClipMovesATenthOfTheWayEachFrame) {
  config->newTargetCamClipping = 100;
  camera->farClipPlane = 200;
  config->mStep(1.0f / 60.0f);
  // A tenth of the remaining gap is covered per step: 200 - 10 = 190, then 190 - 9 = 181.
  EXPECT_NEAR(camera->farClipPlane, 190, 1e-3);
  config->mStep(1.0f / 60.0f);
  EXPECT_NEAR(camera->farClipPlane, 181, 1e-3);
}

}  // namespace
