#pragma once
// The OpenGL 3.3 core / GLES 3.0 renderer. Each frame is drawn into an
// offscreen target of the window's drawable size (kept for ReadPixels),
// then copied to the window and presented.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/gui/gui.h"
#include "platform/render/dynamic_geometry.h"
#include "platform/render/frame_plan.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/particle_look.h"
#include "platform/render/renderer.h"

namespace platform {
class Transform;
}

namespace platform::render::gl {

class GlRenderer final : public Renderer {
 public:
  // Null (and an "ERROR: " line) when the shaders or the frame target
  // cannot be made. The window's context must be current.
  static std::unique_ptr<GlRenderer> Create(window::Window& window);
  ~GlRenderer() override;

  bool IsNull() const override { return false; }
  glm::ivec2 FrameSize() const override;
  Image ReadPixels() override;

  void Render(Scene& scene) override;
  void RenderOverlay(Scene& scene) override;

 private:
  enum class Blend { Opaque, Alpha, Additive };
  struct Instance {
    float model[16];
    float normal[9];
    float tint[4];
  };
  struct MeshRun {
    const Mesh* mesh;
    uint32_t submesh;
    const Texture* texture;
    bool lit;
    bool mirrored;
    size_t first, count;  // into instances_
    const Transform* mask = nullptr;  // the renderers' mask volume, if any
    bool maskKeepsInside = false;
  };

  explicit GlRenderer(window::Window& window);
  bool Init();
  bool EnsureTarget();
  void DrawCamera(const CameraPlan& plan, glm::ivec2 origin, double now);
  void DrawOpaque(const CameraPlan& plan);
  void DrawTransparent(const CameraPlan& plan, double now);
  void DrawMeshRuns(const std::vector<MeshRun>& runs, const glm::mat4& viewProjection);
  void DrawGui(const std::vector<gui::Command>& commands);
  void AddInstance(const glm::mat4& model, const glm::vec4& tint);
  void SetBlend(Blend blend);
  // What a run's mask hides; the values are the shader's uMasked.
  enum class MaskCut { None = 0, HideBox = 1, KeepBox = 2, All = 3 };
  // Sets the mesh program's mask for a run (not for All: nothing is drawn).
  MaskCut UseMask(const MeshRun& run);

  // The batch of per-frame geometry, flushed when the texture or blend changes.
  void BatchBegin(const glm::mat4& viewProjection);
  void BatchUse(const Texture* texture, Blend blend);
  void BatchFlush();

  window::Window& window_;
  bool gles_ = false;
  MeshProgram meshProgram_;
  DynamicProgram dynamicProgram_;
  VertexArray meshVao_, dynamicVao_;
  Buffer instanceBuffer_, dynamicVertices_, dynamicIndices_;
  Framebuffer target_;
  Renderbuffer targetColor_, targetDepth_;
  glm::ivec2 targetSize_{0, 0};
  bool haveFrame_ = false;
  GpuCache cache_;
  ParticleLooks looks_;
  Lighting lighting_;
  std::vector<Instance> instances_;
  std::vector<MeshRun> runs_;

  DynamicMesh batch_;
  const Texture* batchTexture_ = nullptr;
  Blend batchBlend_ = Blend::Alpha;
  glm::mat4 batchViewProjection_{1};

  uint64_t frames_ = 0;
  bool reportedError_ = false;
};

}  // namespace platform::render::gl

namespace platform::render {
using gl::GlRenderer;
}
