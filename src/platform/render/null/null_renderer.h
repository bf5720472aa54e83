#pragma once
// Draws nothing. Still opens and closes each frame's GUI queue, so OnGUI
// code (buttons, fader overlays) runs exactly as it does on screen.
#include "platform/render/renderer.h"

namespace platform::render {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 screenSize = {768, 1024});

  bool IsNull() const override { return true; }
  glm::ivec2 FrameSize() const override { return size_; }
  void SetScreenSize(glm::ivec2 size) { size_ = size; }
  Image ReadPixels() override { return {}; }

  void Render(Scene& scene) override;
  void RenderOverlay(Scene& scene) override;

 private:
  glm::ivec2 size_;
};

}  // namespace platform::render
