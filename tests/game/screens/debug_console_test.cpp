#include <gtest/gtest.h>

#include "game/screens/clSubDebugConsole.h"
#include "platform/gui/gui.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace gui = platform::gui;

// A click is a press and a release over the same control, a frame apart.
void Click(platform::Scene& scene, glm::vec2 at) {
  gui::SetPointer(at, true, true, false);
  scene.Frame(1.0f / 60);
  gui::SetPointer(at, false, false, true);
  scene.Frame(1.0f / 60);
  gui::SetPointer({-1, -1}, false, false, false);
  scene.Frame(1.0f / 60);
}

TEST(DebugConsole, CommandsLogTheirLabelsAndTheMetaDataTabExecutesTheSelection) {
  auto renderer = platform::render::CreateRenderer(true, nullptr);
  platform::Scene scene;
  scene.GetServices().renderer = renderer.get();
  scene.AddSystem(renderer.get());
  auto* console = scene.CreateObject("Console").AddComponent<clSubDebugConsole>();
  platform::log::Capture log;
  Click(scene, {130, 384});  // "DELETE PROFILES" on the first tab
  EXPECT_TRUE(log.Contains("DELETE PROFILES"));

  console->toolbarInt = 1;
  clSubDebugConsole::metaDataIndexSelector = 4;
  log.Clear();
  Click(scene, {110, 500});  // "Execute Option"
  EXPECT_TRUE(log.Contains("Meta data option : Option 5"));
}
