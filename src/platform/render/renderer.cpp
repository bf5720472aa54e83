/*
 * Holds what both backends share: fitting the screen area to the frame, saving a screenshot
 * through the backend's own ReadPixels, and choosing the null or the OpenGL backend.
 */
#include "platform/render/renderer.h"

#include "platform/log/log.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/null/null_renderer.h"
#include "platform/window/screen_area.h"
#include "platform/window/window.h"

namespace platform::render {

glm::ivec4 Renderer::ScreenArea() const { return window::AreaWithin(area_, FrameSize()); }

glm::ivec2 Renderer::ScreenSize() const {
  const glm::ivec4 a = ScreenArea();
  return {a.z, a.w};
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
  const Image image = ReadPixels();
  if (image.Empty()) {
    log::Warning("no frame to save as " + path.string());
    return false;
  }
  return SavePng(image, path);
}

std::unique_ptr<Renderer> CreateRenderer(bool null, window::Window* window) {
  if (null || !window) {
    // Without a window there is nothing to measure, so the frame counts as 768 x 1024; with one,
    // the null renderer starts from its drawable size.
    glm::ivec2 size{768, 1024};
    if (window) size = window->DrawableSize();
    return std::make_unique<NullRenderer>(size);
  }
  return GlRenderer::Create(*window);
}

}  // namespace platform::render
