// The frame-rate request and the smoothed frame-time read-out.
#include <gtest/gtest.h>

#include <string>

#include "game/effects/FrameRate.h"
#include "game/effects/clFPS.h"
#include "platform/gui/gui.h"
#include "platform/scene/scene.h"

namespace {

// Runs the two frame-rate components in scenes of their own and reads back what they leave behind:
// the requested rate in the scene's time, the smoothed frame time, and the text drawn from it. The
// smoothed value feeds the label, so smoothing, formatting and drawing are checked one after the
// other. Drawing needs a current gui context, set before OnGUI and cleared afterwards.
TEST(EffectsFrameReadout, TheRequestForSixtyFramesIsMadeOnTheFirstFrame) {
  platform::Scene scene;
  scene.CreateObject("FrameRate").AddComponent<FrameRate>();
  EXPECT_EQ(scene.GetTime().targetFrameRate, 0);
  scene.Frame(0.02f);
  EXPECT_EQ(scene.GetTime().targetFrameRate, 60);
}

// Starting from 0, a tenth of the gap is added per frame: 0.01 first, then 0.01 + 0.09 * 0.1 =
// 0.019. After 200 more frames the remaining gap has shrunk by 0.9 to the power of 200.
TEST(EffectsFrameReadout, TheFrameTimeIsSmoothedByATenthPerFrame) {
  platform::Scene scene;
  auto& fps = *scene.CreateObject("FPS").AddComponent<clFPS>();
  scene.Frame(0.1f);
  EXPECT_FLOAT_EQ(fps.deltaTime, 0.01f);
  scene.Frame(0.1f);
  EXPECT_FLOAT_EQ(fps.deltaTime, 0.019f);
  for (int i = 0; i < 200; ++i) scene.Frame(0.05f);
  EXPECT_NEAR(fps.deltaTime, 0.05f, 1e-5f);
}

// A delta of 0 must give 0 fps and not a division by zero.
TEST(EffectsFrameReadout, TheTextShowsMillisecondsToATenthAndWholeFramesPerSecond) {
  const struct {
    float delta;
    const char* text;
  } cases[] = {
      {1.0f / 60.0f, "16.7 ms (60 fps)"},
      {0.1f, "100.0 ms (10 fps)"},
      {0.0333f, "33.3 ms (30 fps)"},
      {0.25f, "250.0 ms (4 fps)"},
      {0.0f, "0.0 ms (0 fps)"},  // before any frame
  };
  for (const auto& c : cases) EXPECT_EQ(clFPS::FormatReadout(c.delta), c.text) << c.delta;
}

TEST(EffectsFrameReadout, TheLabelIsWhiteUpperLeftAtOneHundredPixelsDownAcrossTheScreen) {
  platform::gui::Context gui;
  platform::gui::SetCurrent(&gui);
  platform::Scene scene;
  auto& fps = *scene.CreateObject("FPS").AddComponent<clFPS>();
  fps.deltaTime = 0.1f;
  gui.BeginFrame({800, 1000});
  fps.OnGUI();
  const auto commands = gui.TakeDrawList();
  // Cleared before the first ASSERT, which may leave the test early while the context is a local
  // object.
  platform::gui::SetCurrent(nullptr);

  ASSERT_EQ(commands.size(), 1u);
  const platform::gui::Command& label = commands[0];
  EXPECT_EQ(label.kind, platform::gui::Command::Kind::Text);
  EXPECT_EQ(label.text, "100.0 ms (10 fps)");
  EXPECT_EQ(label.rect, (platform::gui::Rect{0, 100, 800, 20}));
  EXPECT_FLOAT_EQ(label.style.fontSize, 20);
  EXPECT_EQ(label.style.align, platform::render::TextAnchor::UpperLeft);
  EXPECT_EQ(label.style.color * label.color, glm::vec4(1, 1, 1, 1));
}

}  // namespace
