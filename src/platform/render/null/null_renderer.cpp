/*
 * Render clears the statistics and opens the GUI frame; RenderOverlay must follow to count the
 * queued commands and close it.
 */
#include "platform/render/null/null_renderer.h"

#include "platform/gui/gui.h"

namespace platform::render {

NullRenderer::NullRenderer(glm::ivec2 screenSize) : size_(screenSize) {}

void NullRenderer::Render(Scene&) {
  stats_ = {};
  gui::Current().BeginFrame(glm::vec2(ScreenSize()));
}

void NullRenderer::RenderOverlay(Scene&) {
  stats_.guiCommands = static_cast<int>(gui::Current().TakeDrawList().size());
  gui::Current().EndFrame();
}

}  // namespace platform::render
