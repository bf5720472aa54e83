#pragma once
// A real window and GL renderer on the offscreen video driver, with a
// scene wired to it. Tests that need pixels use this; if no context can be
// made the test fails (this machine has one), it never skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/window/window.h"

namespace render_test {

class GlHarness {
 public:
  explicit GlHarness(platform::window::GlApi api = platform::window::GlApi::Auto) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::window::WindowOptions o;
    o.vsync = false;
    o.api = api;
    window = platform::window::Window::Create(o);
    if (!window) return;
    renderer = platform::render::CreateRenderer(false, window.get());
    if (!renderer) return;
    scene = std::make_unique<platform::Scene>();
    scene->GetServices().renderer = renderer.get();
    scene->AddSystem(renderer.get());
  }
  ~GlHarness() {
    scene.reset();  // components first, then the renderer, then the context
    renderer.reset();
    window.reset();
  }
  bool Ready() const { return window && renderer && !renderer->IsNull() && scene; }

  // A camera at z = -10 looking along +z at the origin.
  platform::Camera& AddCamera(const glm::vec4& background, float depth = 0) {
    auto& o = scene->CreateObject("Camera");
    o.GetTransform().SetPosition({0, 0, -10});
    auto* c = o.AddComponent<platform::Camera>();
    c->backgroundColor = background;
    c->depth = depth;
    return *c;
  }

  platform::render::Image Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Frame(1.0f / 60.0f);
    return renderer->ReadPixels();
  }

  std::unique_ptr<platform::window::Window> window;
  std::unique_ptr<platform::render::Renderer> renderer;
  std::unique_ptr<platform::Scene> scene;
};

// Where a world point lands in the picture (top row first).
inline glm::ivec2 PixelOf(const platform::Camera& cam, const glm::vec3& world) {
  const glm::vec3 s = cam.WorldToScreenPoint(world);
  return {static_cast<int>(s.x), cam.ScreenSize().y - 1 - static_cast<int>(s.y)};
}

inline glm::vec4 ColorAt(const platform::render::Image& img, glm::ivec2 p) {
  return glm::vec4(img.At(p.x, p.y)) / 255.0f;
}

// Each channel within `tolerance` (0 … 1).
inline ::testing::AssertionResult Near(const glm::vec4& got, const glm::vec4& want, float tolerance = 0.02f) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(got[i] - want[i]) > tolerance)
      return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                           << want.r << ", " << want.g << ", " << want.b << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace render_test

#define ASSERT_GL_READY(h) \
  ASSERT_TRUE((h).Ready()) << "no offscreen GL context (SDL_VIDEODRIVER=offscreen); rendering cannot be tested"
