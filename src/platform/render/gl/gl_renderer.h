#pragma once
// The OpenGL 3.3 core / GLES 3.0 renderer. Each frame is drawn into an
// offscreen target of the window's drawable size (kept for ReadPixels),
// then copied to the window and presented. A perspective camera first
// draws its shadow casters into a depth map seen from the light (what
// stands still is kept in a map of its own between frames: ShadowCache); a camera
// that clears to sky draws its opaque things, then the sky where nothing
// stands, then what is see-through.
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/gui/gui.h"
#include "platform/render/dynamic_geometry.h"
#include "platform/render/frame_plan.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/particle_look.h"
#include "platform/render/renderer.h"
#include "platform/render/shadow_cache.h"

namespace platform {
class Transform;
}

namespace platform::render::gl {

class GlRenderer final : public Renderer {
 public:
  // The kept map's box has a margin of an eighth: at 864 texels the view
  // gets as many as it would from 768 without one.
  static constexpr int kShadowMapSize = 864;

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
  // Instances drawn together: same mesh, submesh, textures, switches and mask.
  struct MeshRun {
    const Mesh* mesh;
    uint32_t submesh;
    const Texture* texture;
    const Material* material;  // its lit switch and detail
    bool receivesShadows;
    bool mirrored;
    size_t first, count;  // into instances_
    const Transform* mask = nullptr;  // the renderers' mask volume, if any
    bool maskKeepsInside = false;
  };
  // What the mesh program draws a camera with, beside each run's own values.
  struct MeshPass {
    glm::mat4 viewProjection{1};
    glm::vec3 eye{0};
    bool fog = false;
    glm::mat4 shadowMatrix{1};  // world to the shadow map's 0 … 1 cube
    const ShadowPlan* shadow = nullptr;  // set when the pass draws shadows
    GLuint shadowMap = 0;                // the depth map it samples
    uint64_t serial = 0;  // which programs already hold these values
  };

  explicit GlRenderer(window::Window& window);
  bool Init();
  bool EnsureTarget();
  // A depth map to draw shadows into and compare against; false (reported
  // once, shadows off from then on) when the driver cannot make one.
  bool EnsureShadowMap(TextureObject& map, Framebuffer& target);
  // The frame's shadow map, drawn: the kept one, or a copy of it with what
  // moves drawn over. Zero when none could be drawn.
  GLuint DrawShadows(const ShadowPlan& shadow);
  // Whether the first camera covers the whole frame with its own clear.
  bool FirstCameraFillsFrame(const std::vector<Camera*>& cameras) const;
  void DrawCameras(Scene& scene);
  // Black over the whole target, colour and depth.
  void ClearFrame();
  // The finished frame onto the window's back buffer.
  void CopyToWindow();
  // The last GUI quad that covers the game's whole area without letting
  // anything through; the list's size when none does.
  size_t CoveringQuad(const std::vector<gui::Command>& commands) const;
  static bool OpaqueQuad(const gui::Command& command);
  void DrawCamera(const CameraPlan& plan, glm::ivec2 origin, double now);
  // Draws runs into a map, cleared first or (given `copyOf`) starting as
  // a copy of another. False (nothing drawn) when the shadow program cannot be built.
  bool DrawShadowMap(const ShadowPlan& shadow, const std::vector<MeshRun>& runs, const Framebuffer& into,
                     const Framebuffer* copyOf);
  void DrawSky(const CameraPlan& plan);
  // The atmosphere's sky colours into the bound program (the sky's, or fog's).
  void SetSkyColors(const SkyUniforms& uniforms) const;
  void DrawOpaque(const MeshPass& pass);
  void DrawTransparent(const CameraPlan& plan, const MeshPass& pass, double now);
  // Groups mesh items into runs and their instances into instances_.
  void GatherRuns(std::span<const DrawItem> items, bool forShadow, std::vector<MeshRun>& runs);
  void UploadInstances();
  void BindRun(const MeshRun& run, const GpuCache::MeshBuffers& buffers);
  // One instanced draw of the run's instances of `sub`, counted.
  void DrawRun(const MeshRun& run, const SubMesh& sub);
  // The variant for a set of MeshFeature bits, built on first use; null
  // (reported once) when it cannot be built.
  MeshProgram* MeshProgramFor(unsigned features);
  DepthProgram* ShadowProgram(bool masked);
  void SetPassUniforms(MeshProgram& program, const MeshPass& pass);
  void DrawMeshRuns(const std::vector<MeshRun>& runs, const MeshPass& pass);
  void DrawGui(const std::vector<gui::Command>& commands);

  void AddInstance(const glm::mat4& model, const glm::vec4& tint);
  void SetBlend(Blend blend);
  // What a run's mask hides; the values are the shaders' uMasked.
  enum class MaskCut { None = 0, HideBox = 1, KeepBox = 2, All = 3 };
  // Sets a program's mask for a run (not for All: nothing is drawn).
  MaskCut UseMask(const MeshRun& run, const MaskUniforms& uniforms);

  // The batch of per-frame geometry, flushed when the texture or blend changes.
  void BatchBegin(const glm::mat4& viewProjection);
  void BatchUse(const Texture* texture, Blend blend);
  void BatchFlush();

  window::Window& window_;
  bool gles_ = false;
  std::unique_ptr<MeshProgram> meshPrograms_[kMeshFeatureCount];
  std::unique_ptr<DepthProgram> depthPrograms_[2];  // without a mask, with one
  bool reportedProgramError_ = false;
  uint64_t passSerial_ = 0;
  SkyProgram skyProgram_;
  DynamicProgram dynamicProgram_;
  PresentProgram presentProgram_;
  VertexArray meshVao_, dynamicVao_, emptyVao_;  // the last for draws that make their own corners
  Buffer instanceBuffer_, dynamicVertices_, dynamicIndices_;
  Framebuffer target_;
  TextureObject targetColor_;  // a texture: CopyToWindow draws it
  Renderbuffer targetDepth_;
  glm::ivec2 targetSize_{0, 0};
  Framebuffer keptTarget_, workTarget_;
  TextureObject keptMap_, workMap_;  // what stands still; that with what moves drawn over
  ShadowCache shadowCache_;
  ShadowCache::Split casters_;
  bool haveFrame_ = false;
  GpuCache cache_;
  ParticleLooks looks_;
  Lighting lighting_;
  Atmosphere atmosphere_;
  std::vector<Instance> instances_;
  std::vector<MeshRun> runs_;
  std::vector<MeshRun> restingRuns_, movingRuns_;

  DynamicMesh batch_;
  const Texture* batchTexture_ = nullptr;
  Blend batchBlend_ = Blend::Alpha;
  glm::mat4 batchViewProjection_{1};

  static constexpr size_t kFlushEveryTriangles = 6000;
  size_t trianglesUnflushed_ = 0;
  uint64_t frames_ = 0;
  bool reportedError_ = false;    // a GL error during a frame, reported once
  bool shadowMapFailed_ = false;  // reported once; shadows stay off from then on
};

}  // namespace platform::render::gl

namespace platform::render {
using gl::GlRenderer;
}
