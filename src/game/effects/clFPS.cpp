/*
 * Smooths the frame time in Update and draws it as text in OnGUI.
 */
#include "game/effects/clFPS.h"

#include <cstdio>

#include "platform/gui/gui.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clFPS) {}

// Each frame closes a tenth of the gap to the newest value: from 0, steady 20 ms frames give 2 ms,
// then 3.8 ms, so the read-out needs some frames to settle.
void clFPS::Update() { deltaTime += (GetScene().GetTime().deltaTime - deltaTime) * 0.1f; }

std::string clFPS::FormatReadout(float aDeltaTime) {
  char text[64];
  // Before the first frame there is no rate to show.
  const double fps = aDeltaTime > 0 ? 1.0 / aDeltaTime : 0.0;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(aDeltaTime) * 1000.0, fps);
  return text;
}

void clFPS::OnGUI() {
  platform::gui::Context& gui = platform::gui::Current();
  const glm::vec2 screen = gui.ScreenSize();
  const float h = screen.y / 50.0f;
  platform::gui::TextStyle style;
  style.fontSize = h;
  style.align = platform::render::TextAnchor::UpperLeft;
  style.color = {1, 1, 1, 1};
  gui.Label({0, 100, screen.x, h}, FormatReadout(deltaTime), style);
}
