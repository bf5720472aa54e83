#pragma once
// The renderer is a scene system: in the render phase it starts the frame
// (Render), and after the components' OnGUI it draws every camera (unless
// an opaque GUI picture covers the whole screen), then the GUI queue, keeps
// the frame for ReadPixels and presents it (RenderOverlay).
//
//   auto window = platform::window::Window::Create();          // or null when headless
//   auto renderer = platform::render::CreateRenderer(!window, window.get());
//   scene.GetServices().renderer = renderer.get();
//   scene.AddSystem(renderer.get());
//
// The window must outlive the renderer. The null renderer draws nothing
// but runs the same GUI bookkeeping, so OnGUI code behaves alike headless.
#include <cstdint>
#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/image.h"
#include "platform/scene/scene.h"

namespace platform::window {
class Window;
}

namespace platform::render {

// What the renderer may spend on looks. Low draws no shadows, for weak
// machines; everything else looks the same.
enum class Quality { Low, High };

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int64_t triangles = 0;  // mesh triangles handed to the driver, shadow maps' too
  int meshes = 0;     // mesh submeshes drawn
  int sprites = 0;    // sprites, text labels, lines and trails
  int particles = 0;  // particle quads
  int guiCommands = 0;
  int shadowCasters = 0;  // mesh submeshes drawn into shadow maps
};

class Renderer : public SceneSystem {
 public:
  virtual bool IsNull() const = 0;
  // The frame's size in pixels (the window's drawable size).
  virtual glm::ivec2 FrameSize() const = 0;
  // Where in the frame the game shows: x, y from the bottom-left, width,
  // height, in pixels. Cameras' viewports and the GUI measure in it, and
  // the rest of the frame is black. A zero size (the default) is the
  // whole frame.
  void SetScreenArea(const glm::ivec4& area) { area_ = area; }
  // The area as drawn: inside the frame.
  glm::ivec4 ScreenArea() const;
  // The game's screen in pixels: the area's size.
  glm::ivec2 ScreenSize() const;
  // The last frame drawn, cameras and GUI, top row first, opaque. Empty
  // from the null renderer or before the first frame.
  virtual Image ReadPixels() = 0;
  // Writes ReadPixels() as PNG; false (and a warning) when there is none.
  bool SaveScreenshot(const std::filesystem::path& path);
  // High by default; takes effect from the next frame.
  void SetQuality(Quality quality) { quality_ = quality; }
  Quality GetQuality() const { return quality_; }
  const FrameStats& Stats() const { return stats_; }

 protected:
  Quality quality_ = Quality::High;
  FrameStats stats_;

 private:
  glm::ivec4 area_{0, 0, 0, 0};
};

// The null renderer when `null` is set (or there is no window: a headless
// run); else the OpenGL renderer on the window's context, or null (and an
// "ERROR: " line) when it cannot start.
std::unique_ptr<Renderer> CreateRenderer(bool null, window::Window* window);

}  // namespace platform::render
