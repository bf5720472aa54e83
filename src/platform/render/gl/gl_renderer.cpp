/*
 * Draws the scene's cameras and the GUI with OpenGL into an off-screen frame, then copies that
 * frame to the window. A frame takes two calls in order: Render opens it, and RenderOverlay takes
 * the GUI's list, draws the cameras unless a picture hides them, draws the GUI on top and
 * presents. Each camera's plan becomes runs of like meshes whose instances lie in one shared
 * vector, uploaded once before the shadow maps and opaque meshes are drawn from it. Transparent
 * things come last, in the plan's order, through a batch that the GUI uses too. The methods share
 * GL's state, so several rely on what the one before left bound or switched off.
 */
#include "platform/render/gl/gl_renderer.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail_renderer.h"
#include "platform/window/window.h"

namespace platform::render::gl {
namespace {

// Counted in frames, not seconds: at 60 frames a second the cache is swept every two seconds.
constexpr uint64_t kSweepEveryFrames = 120;
// 64 << 20 is 67,108,864 bytes, which still fits the int that mallopt takes.
constexpr int kKeepFreedBytes = 64 << 20;
constexpr int kMapOwnBytes = 16 << 20;  // blocks this big get pages of their own

// With a buffer bound, GL reads the pointer arguments of attribute and index calls as byte offsets
// into it, so the number is only dressed up as a pointer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// Returns null when Init fails. The half-made renderer is then destroyed in the usual way, and its
// destructor makes the context current before the handles made so far are deleted.
std::unique_ptr<GlRenderer> GlRenderer::Create(window::Window& window) {
  // The software driver allocates and frees megabytes of bins and vertex
  // buffers every frame; handed back to the system each time, they come
  // back as fresh page faults (a third of its frame time). Keep them.
  mallopt(M_TRIM_THRESHOLD, kKeepFreedBytes);
  // Setting a threshold also stops glibc from adjusting it by itself as big blocks are freed. Both
  // settings hold for the whole process, not for this renderer alone.
  mallopt(M_MMAP_THRESHOLD, kMapOwnBytes);
  std::unique_ptr<GlRenderer> r(new GlRenderer(window));
  if (!r->Init()) return nullptr;
  return r;
}

// Only a reference to the window is kept, and the destructor still uses it, so the window must
// outlive the renderer.
GlRenderer::GlRenderer(window::Window& window) : window_(window), gles_(window.IsGles()) {}

// Members are destroyed after this body has run, so the context made current here is still the one
// in which their handles call glDelete.
GlRenderer::~GlRenderer() {
  // Every GL object below is freed with this context current.
  window_.MakeCurrent();
}

// Fails when one of the programs tried here cannot be built, when the frame target is incomplete,
// or when any GL error is pending at the end. That last check also catches errors from calls above
// whose results are not looked at.
bool GlRenderer::Init() {
  window_.MakeCurrent();
  // The mesh variants are built when first drawn; the one most meshes of
  // a world use is built now, and shows whether the driver takes these
  // sources at all.
  if (!BuildSkyProgram(gles_, skyProgram_) || !BuildDynamicProgram(gles_, dynamicProgram_) ||
      !BuildPresentProgram(gles_, presentProgram_) ||
      !MeshProgramFor(kLit | kShadowed | kFogged)) {
    log::Error("the renderer's shaders could not be built");
    return false;
  }
  meshVao_ = MakeVertexArray();
  dynamicVao_ = MakeVertexArray();
  // A core-profile context refuses to draw without a vertex array bound, even when the vertices
  // carry no attributes, as in DrawSky and CopyToWindow.
  emptyVao_ = MakeVertexArray();
  instanceBuffer_ = MakeBuffer();
  dynamicVertices_ = MakeBuffer();
  dynamicIndices_ = MakeBuffer();

  // The per-frame geometry keeps one layout.
  glBindVertexArray(dynamicVao_.Get());
  // glVertexAttribPointer records the buffer bound at this moment, and the vertex array keeps it.
  // BatchFlush can therefore refill the same buffer object without describing the layout again; a
  // new buffer object would need these calls repeated.
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_.Get());
  glEnableVertexAttribArray(kDynPosition);
  glVertexAttribPointer(kDynPosition, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        Offset(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(kDynUv);
  glVertexAttribPointer(kDynUv, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, uv)));
  glEnableVertexAttribArray(kDynColor);
  // Normalised bytes: 255 reaches the shader as 1.0 and 51 as 0.2.
  glVertexAttribPointer(kDynColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex),
                        Offset(offsetof(DynamicVertex, color)));
  glBindVertexArray(meshVao_.Get());
  // Only the switches are set here; BindRun sets the pointers for each run. The loop treats the
  // locations as one unbroken range from kPosition to kTint, so a new attribute has to fit into
  // that range or be enabled separately.
  for (GLuint a = kPosition; a <= kTint; ++a) glEnableVertexAttribArray(a);
  // A divisor of 1 moves these attributes on once per instance instead of once per vertex, so all
  // vertices of a copy see the same matrix and tint.
  for (GLuint a = kModel0; a <= kTint; ++a) glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);

  // A sampler's unit is stored in the program itself, so setting it once is enough. glUniform
  // writes to the program in use, hence the glUseProgram before each.
  glUseProgram(dynamicProgram_.program.Get());
  glUniform1i(dynamicProgram_.texture, kUnitMain);
  glUseProgram(presentProgram_.program.Get());
  glUniform1i(presentProgram_.frame, kUnitMain);
  glUseProgram(0);

  if (!EnsureTarget()) {
    log::Error("the renderer's frame target could not be made");
    return false;
  }
  return glGetError() == GL_NO_ERROR;
}

// While a target exists, its size is the answer, even if the window has been resized since; the
// window is asked only before that.
glm::ivec2 GlRenderer::FrameSize() const {
  if (targetSize_.x > 0) return targetSize_;
  return glm::max(window_.DrawableSize(), glm::ivec2(1));
}

// Makes the frame's colour and depth again whenever the window's size differs from the target's,
// and otherwise returns at once. A window of 0 x 0 gets a target of 1 x 1, as an attachment
// without any size cannot be complete. After a rebuild the new target stays bound.
bool GlRenderer::EnsureTarget() {
  const glm::ivec2 size = glm::max(window_.DrawableSize(), glm::ivec2(1));
  if (size == targetSize_ && target_) return true;
  // Assigning to a handle deletes the object it held, so the old target's framebuffer, colour and
  // depth go in these three lines.
  target_ = MakeFramebuffer();
  targetColor_ = MakeTexture();
  targetDepth_ = MakeRenderbuffer();
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, targetColor_.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps. This texture has one level only and would count
  // as incomplete when CopyToWindow samples it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_.Get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_.Get());
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  targetSize_ = size;
  glViewport(0, 0, size.x, size.y);
  // glClear is limited by the scissor box and by the depth mask, so both are opened before the new
  // target is cleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The new target is merely black. ReadPixels gives an empty image until RenderOverlay has
  // finished a frame in it.
  haveFrame_ = false;
  return complete;
}

// Serves both the kept map and the work map. A set framebuffer handle means that the pair is
// ready, which is why a failure resets both handles. One failure stops the attempts for either
// pair. Whenever it gets as far as making a map it binds target_ again, as it is called in the
// middle of a camera's drawing.
bool GlRenderer::EnsureShadowMap(TextureObject& map, Framebuffer& target) {
  if (target) return true;
  if (shadowMapFailed_) return false;  // the driver will not make one: no point trying every frame
  // Made on the first frame that needs it: a game that never casts a
  // shadow (or runs at Low quality) carries no map.
  map = MakeTexture();
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  glBindTexture(GL_TEXTURE_2D, map.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Filtered comparisons: each look blends four texels' verdicts.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // Sampling then yields a verdict instead of a depth: a point at 0.40 against a stored 0.50
  // passes and gives 1, a point at 0.60 fails and gives 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  target = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, target.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.Get(), 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are both switched off; desktop GL
  // may otherwise report the framebuffer as incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  if (!complete) {
    log::Error("the shadow map could not be made; drawing without shadows");
    shadowMapFailed_ = true;
    target.Reset();
    map.Reset();
  }
  return complete;
}

// Additive adds the colour times its alpha and leaves the target's alpha as it is. Alpha mixes: at
// an alpha of 0.25, three quarters of what was there remain. The alpha channel has its own factors
// so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
void GlRenderer::SetBlend(Blend blend) {
  if (blend == Blend::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (blend == Blend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Each combination of feature bits has its own slot, filled on first request. A failed build keeps
// its slot with no program in it, so it is not tried again each frame; callers get null and skip
// the run. Building changes the program in use, so a caller must call glUseProgram after this, not
// before.
MeshProgram* GlRenderer::MeshProgramFor(unsigned features) {
  // The remainder keeps the index below kMeshFeatureCount whatever bits are passed.
  std::unique_ptr<MeshProgram>& slot = meshPrograms_[features % kMeshFeatureCount];
  if (!slot) {
    auto program = std::make_unique<MeshProgram>();
    if (!BuildMeshProgram(gles_, features, *program)) {
      if (!reportedProgramError_) log::Error("a mesh shader could not be built; those meshes are not drawn");
      reportedProgramError_ = true;
      program->program.Reset();
    } else {
      glUseProgram(program->program.Get());
      glUniform1i(program->texture, kUnitMain);
      glUniform1i(program->detail, kUnitDetail);
      glUniform1i(program->shadowMap, kUnitShadow);
    }
    slot = std::move(program);
  }
  return slot->program ? slot.get() : nullptr;
}

// Works like MeshProgramFor, with one slot for plain casters and one for masked ones. The two
// methods share reportedProgramError_, so only the first failure of either is logged.
DepthProgram* GlRenderer::ShadowProgram(bool masked) {
  std::unique_ptr<DepthProgram>& slot = depthPrograms_[masked ? 1 : 0];
  if (!slot) {
    slot = std::make_unique<DepthProgram>();
    if (!BuildDepthProgram(gles_, masked, *slot)) {
      if (!reportedProgramError_) log::Error("the shadow shader could not be built; no shadows are cast");
      reportedProgramError_ = true;
      slot->program.Reset();
    }
  }
  return slot->program ? slot.get() : nullptr;
}

// True when the first camera paints every pixel of the target, which lets DrawCameras skip a
// clear. The game's area must be the whole target and the camera must fill that area: with a
// target of 1280 x 720, a camera 640 wide gives false.
bool GlRenderer::FirstCameraFillsFrame(const std::vector<Camera*>& cameras) const {
  if (cameras.empty()) return false;
  const Camera& first = *cameras.front();
  if (first.clearFlags != CameraClear::Color && first.clearFlags != CameraClear::Sky) return false;
  const glm::ivec4 area = ScreenArea();
  return area == glm::ivec4(0, 0, targetSize_) && first.PixelRect() == glm::ivec4(0, 0, area.z, area.w);
}

// Opens a frame without drawing anything of the scene. The counters are reset here, so they cover
// one frame only if RenderOverlay follows each call.
void GlRenderer::Render(Scene&) {
  window_.MakeCurrent();
  stats_ = {};
  EnsureTarget();
  const glm::ivec4 area = ScreenArea();
  // The cameras are drawn with the GUI, once its list shows whether a
  // picture covers them all.
  gui::Current().BeginFrame(glm::vec2(area.z, area.w));
}

// Finds the last opaque quad that covers the whole area, or returns commands.size() when there is
// none. The search runs from the back because everything before the last such quad is hidden: with
// covering quads at 1 and 3, the answer is 3.
size_t GlRenderer::CoveringQuad(const std::vector<gui::Command>& commands) const {
  const glm::ivec4 area = ScreenArea();
  // The test comes before the decrement, so three commands are visited as 2, 1, 0 and the unsigned
  // index never wraps inside the loop.
  for (size_t i = commands.size(); i-- > 0;) {
    const gui::Command& c = commands[i];
    if (c.kind != gui::Command::Kind::Quad || !OpaqueQuad(c)) continue;
    const gui::Rect& r = c.rect;
    if (r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(area.z) && r.y + r.height >= static_cast<float>(area.w))
      return i;
  }
  return commands.size();
}

// The alpha is tested after conversion to bytes, the form in which it is drawn. A quad without a
// texture counts as opaque because BatchUse gives it the white one.
bool GlRenderer::OpaqueQuad(const gui::Command& c) {
  return ToColor8(c.color).a == 255 && (!c.texture || c.texture->IsOpaque());
}

// Collects the scene once and plans it anew for each camera. lighting_ and atmosphere_ must be set
// before the loop, since the drawing methods read them from the members and not from the plan.
void GlRenderer::DrawCameras(Scene& scene) {
  const glm::ivec4 area = ScreenArea();
  const std::vector<Camera*> cameras = CamerasInDrawOrder(scene);
  // Every frame starts black: around the game's area nothing of an older
  // frame (or of the window before a resize) may show. A first camera that
  // clears all of it already sees to that.
  if (!FirstCameraFillsFrame(cameras)) ClearFrame();

  const ScenePlan scenePlan = CollectScene(scene);
  lighting_ = scenePlan.lighting;
  atmosphere_ = scenePlan.atmosphere;
  PlanOptions options;
  options.shadows = quality_ == Quality::High;
  options.shadowMapSize = kShadowMapSize;
  // Needed for reusing a map: the box stays put while the view moves a little, and takes in
  // casters whose shadows are not in view yet. In FitShadow a view sphere of 40 units gets a
  // radius of 45; with 1024 texels one texel is 90 / 1024, about 0.088, and the box moves 56
  // texels or about 4.92 units at a time.
  options.keptShadows = true;
  const double now = scene.GetTime().time;
  for (Camera* camera : cameras) {
    const CameraPlan plan = PlanCamera(scenePlan, *camera, looks_, options);
    // A camera without any area shows nothing, and glViewport takes a negative size as an error.
    if (plan.pixelRect.z <= 0 || plan.pixelRect.w <= 0) continue;
    DrawCamera(plan, {area.x, area.y}, now);
    ++stats_.cameras;
  }
}

// Normally the frame is drawn one to one as a texture; a blit is used only when the sizes differ.
// Either way target_ ends up bound again, as the rest of the renderer expects.
void GlRenderer::CopyToWindow() {
  const glm::ivec2 out = window_.DrawableSize();
  if (out != targetSize_) {
    // Resized since the frame began: stretched onto the window this once.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit obeys the scissor test of the framebuffer it writes to, so this relies on DrawCamera
    // and DrawGui having switched the test off.
    glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, out.x, out.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  SetBlend(Blend::Opaque);
  glUseProgram(presentProgram_.program.Get());
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, targetColor_.Get());
  glBindVertexArray(emptyVao_.Get());
  // Three vertices without any attributes: the vertex shader has to place them by their index, in
  // one triangle that covers the window.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
}

// Clears whichever framebuffer is bound, so callers bind target_ first. The scissor test or a
// closed depth mask would hold back part of the clear.
void GlRenderer::ClearFrame() {
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, targetSize_.x, targetSize_.y);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The order matters. The runs hold positions in instances_, so everything is gathered before the
// single upload and drawn after it. Shadows come before the meshes that look them up, and the sky
// after the opaque meshes so that it shades only the pixels they left. The transparent pass must
// be last because it empties and refills runs_ and instances_.
void GlRenderer::DrawCamera(const CameraPlan& plan, glm::ivec2 origin, double now) {
  const Camera& cam = *plan.camera;
  MeshPass pass;
  // A fresh number for each camera. SetPassUniforms notes it in the program, which shows whether a
  // program already has this camera's values.
  pass.serial = ++passSerial_;
  pass.viewProjection = plan.viewProjection;
  pass.eye = plan.eye;
  pass.fog = cam.clearFlags == CameraClear::Sky && atmosphere_.HasFog();

  // The casters' instances share the opaque runs' upload.
  instances_.clear();
  const bool shadows = plan.shadow.enabled && EnsureShadowMap(keptMap_, keptTarget_);
  // casters_ is refreshed only here. Without shadows it may still hold an earlier camera's
  // casters, so the lines below test shadows before they read it.
  if (shadows) shadowCache_.Sort(plan.shadow, casters_);
  // The kept map's casters are drawn (and counted) only when it is drawn anew.
  const bool redraw = shadows && casters_.redraw;
  // An empty span is passed on purpose, as GatherRuns then still clears the old runs. With three
  // resting casters, two moving ones and some opaque meshes, the three lists start at instances 0,
  // 3 and 5.
  GatherRuns(redraw ? std::span<const DrawItem>(casters_.resting) : std::span<const DrawItem>(), true, restingRuns_);
  GatherRuns(shadows ? std::span<const DrawItem>(casters_.moving) : std::span<const DrawItem>(), true, movingRuns_);
  GatherRuns(plan.opaque, false, runs_);
  UploadInstances();
  if (shadows) pass.shadowMap = DrawShadows(plan.shadow);
  // A zero means that the map could not be drawn. pass.shadow is then left alone, and DrawMeshRuns
  // picks programs without shadows.
  if (pass.shadowMap) {
    pass.shadow = &plan.shadow;
    // From the light's clip space (-1 … 1) to the map's 0 … 1.
    const glm::mat4 toMap = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    pass.shadowMatrix = toMap * plan.shadow.viewProjection;
  }

  // The camera's rectangle is measured in the game's area.
  const glm::ivec4 r = plan.pixelRect + glm::ivec4(origin, 0, 0);
  glViewport(r.x, r.y, r.z, r.w);
  glScissor(r.x, r.y, r.z, r.w);
  // The viewport does not limit glClear but the scissor box does. It is on just for the clear, so
  // that a camera with a small rectangle does not wipe its neighbours.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (cam.clearFlags == CameraClear::Color) {
    const glm::vec4 c = cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClear::DepthOnly || cam.clearFlags == CameraClear::Sky) {
    // The sky fills whatever the opaque things leave, so no colour is cleared.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  // The sky lies at the far plane, where the cleared depth is 1 as well; with GL_LESS it would
  // fail against the empty background.
  glDepthFunc(GL_LEQUAL);
  DrawOpaque(pass);
  if (cam.clearFlags == CameraClear::Sky) DrawSky(plan);
  DrawTransparent(plan, pass, now);
  glDepthMask(GL_TRUE);
}

// Normals take the inverse transpose so that they stay at right angles to the surface under uneven
// scale: a scale of (2, 1, 1) gives normals a factor of (0.5, 1, 1). The members are filled column
// by column, the layout BindRun describes to GL.
void GlRenderer::AddInstance(const glm::mat4& model, const glm::vec4& tint) {
  Instance inst;
  std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
  std::memcpy(inst.tint, glm::value_ptr(tint), sizeof inst.tint);
  instances_.push_back(inst);
}

// Joins neighbouring items that can share one instanced draw. Only neighbours are compared, so the
// order is kept and the grouping depends on the plan's sorting: meshes A A B A give three runs of
// 2, 1 and 1. For shadows the texture and material are left out of the comparison, since only the
// outline counts.
void GlRenderer::GatherRuns(std::span<const DrawItem> items, bool forShadow, std::vector<MeshRun>& runs) {
  runs.clear();
  for (const DrawItem& item : items) {
    // The kind is not checked. Items passed in must come from mesh renderers, which holds for the
    // plan's opaque items and casters and for the transparent items of kind Mesh.
    const auto* mr = static_cast<const MeshRenderer*>(item.source);
    const glm::mat4& model = mr->GetTransform().LocalToWorld();
    // A negative determinant, such as -1 for a scale of (-1, 1, 1), turns the winding of the
    // triangles round. glFrontFace is set per draw, so mirrored meshes need runs of their own.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const Texture* tex = forShadow ? nullptr : mr->ResolvedTexture(item.submesh);
    const Material* material = forShadow ? nullptr : item.material;
    const bool receives = !forShadow && ReceivesShadows(item);
    const Transform* mask = mr->maskVolume.Get();
    const bool keepsInside = mr->maskKeepsInside;
    // Compares just the material values a draw sets as uniforms or uses to choose a program. The
    // colour is missing on purpose: it travels with each instance, so materials that differ only
    // in colour share a run.
    auto sameMaterial = [&](const Material* m) {
      if (m == material) return true;
      if (!m || !material) return false;
      return m->lit == material->lit && m->detail == material->detail && m->detailScale == material->detailScale &&
             m->detailStrength == material->detailStrength;
    };
    if (runs.empty() || runs.back().mesh != item.mesh || runs.back().submesh != item.submesh ||
        runs.back().texture != tex || !sameMaterial(runs.back().material) ||
        runs.back().receivesShadows != receives || runs.back().mirrored != mirrored || runs.back().mask != mask ||
        runs.back().maskKeepsInside != keepsInside)
      runs.push_back({item.mesh, item.submesh, tex, material, receives, mirrored, instances_.size(), 0, mask,
                      keepsInside});
    // Must follow the push of a new run, which takes instances_.size() as its first instance
    // before this one is added.
    AddInstance(model, forShadow ? glm::vec4(1) : mr->ResolvedColor(item.submesh));
    ++runs.back().count;
    ++(forShadow ? stats_.shadowCasters : stats_.meshes);
  }
}

// Replaces the whole buffer. glBufferData gives it new contents without disturbing draws already
// issued, so DrawTransparent can call this again in the middle of a frame. With no instances there
// are no runs to read the old contents.
void GlRenderer::UploadInstances() {
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
}

// Expects BindRun to have been called for the same run. The index offset is in bytes: a submesh
// starting at index 300 begins at byte 1200. A submesh of 36 indices drawn 10 times counts as 36 /
// 3 * 10 = 120 triangles.
void GlRenderer::DrawRun(const MeshRun& run, const SubMesh& sub) {
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                          Offset(sub.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(run.count));
  ++stats_.drawCalls;
  const size_t triangles = sub.indexCount / 3 * run.count;
  stats_.triangles += static_cast<int64_t>(triangles);
  // A software driver starts drawing only what has been flushed: handed
  // over in pieces, its threads fill pixels while this one goes on.
  trianglesUnflushed_ += triangles;
  // The count carries on from run to run and from pass to pass, so many small runs together also
  // lead to a flush.
  if (trianglesUnflushed_ >= kFlushEveryTriangles) {
    glFlush();
    trianglesUnflushed_ = 0;
  }
}

// Points the mesh attributes at one mesh and at the run's first instance. Moving the pointers
// stands in for a draw call with a base instance, which OpenGL ES 3 does not have. Each pointer
// call captures the buffer bound at that moment, so the vertex pointers must be set before the
// instance buffer is bound.
void GlRenderer::BindRun(const MeshRun& run, const GpuCache::MeshBuffers& buffers) {
  glBindVertexArray(meshVao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
  const size_t base = run.first * sizeof(Instance);
  // A matrix attribute takes one location per column. Model columns are four floats, so column 2
  // starts 32 bytes into the matrix; the normal matrix below has columns of three floats, 12 bytes
  // apart.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          Offset(base + offsetof(Instance, model) + c * 16));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(kNormal0 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          Offset(base + offsetof(Instance, normal) + c * 12));
  glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + offsetof(Instance, tint)));
  // The index buffer's binding belongs to the vertex array, so it has to be bound while meshVao_
  // is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
}

// Returns the map to look shadows up in, or 0 for none. The kept map holds the resting casters
// alone. When something moves, that map is copied and the moving casters are drawn into the copy,
// so the kept one stays usable: with 200 resting casters and 3 moving ones, a frame without a
// redraw draws just the 3.
GLuint GlRenderer::DrawShadows(const ShadowPlan& shadow) {
  if (casters_.redraw && !DrawShadowMap(shadow, restingRuns_, keptTarget_, nullptr)) {
    shadowCache_.Forget();
    return 0;
  }
  if (casters_.moving.empty()) return keptMap_.Get();
  // The work map is made only once something moves; a scene at rest needs the kept map alone.
  if (!EnsureShadowMap(workMap_, workTarget_) || !DrawShadowMap(shadow, movingRuns_, workTarget_, &keptTarget_))
    return 0;
  return workMap_.Get();
}

// Draws the runs' depths into a map that starts either cleared or as a copy of another map. False
// means that the plain shadow program is missing, which is found out before the map is touched. A
// single run that cannot be drawn is skipped and does not make the call fail.
bool GlRenderer::DrawShadowMap(const ShadowPlan& shadow, const std::vector<MeshRun>& runs, const Framebuffer& into,
                               const Framebuffer* copyOf) {
  if (!ShadowProgram(false)) return false;
  // Both the blit and the clear below obey the scissor test and would otherwise miss part of the
  // map.
  glDisable(GL_SCISSOR_TEST);
  if (copyOf) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyOf->Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into.Get());
    // Copying depth requires GL_NEAREST and the same depth format on both sides. Both maps come
    // from EnsureShadowMap, so a change of format there keeps them equal.
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, into.Get());
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDepthMask(GL_TRUE);
  if (!copyOf) glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  SetBlend(Blend::Opaque);
  // The faces turned away from the light cast: a lit face then never
  // shades itself, and flat things lying on the ground cast nothing.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, by 1.5 times the face's depth slope plus two of
  // the smallest depth steps, so that rounding does not darken surfaces that nearly touch a
  // caster.
  glPolygonOffset(1.5f, 2.0f);
  // Starts empty on each call, so the matrix is always set again: the same programs serve both
  // maps and all cameras, whose boxes differ.
  const DepthProgram* current = nullptr;
  for (const MeshRun& run : runs) {
    const GpuCache::MeshBuffers* buffers = cache_.MeshFor(*run.mesh);
    if (!buffers) continue;
    const SubMesh sub = run.mesh->GetSubMesh(run.submesh);
    if (sub.indexCount == 0) continue;
    // Only a run with a mask pays for the shader that can cut.
    const DepthProgram* program = ShadowProgram(run.mask != nullptr);
    if (!program) continue;
    if (program != current) {
      glUseProgram(program->program.Get());
      glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(shadow.viewProjection));
      current = program;
    }
    // UseMask writes uniforms, so the run's program must already be in use. All means that nothing
    // of the mesh would remain.
    if (run.mask && UseMask(run, program->mask) == MaskCut::All) continue;
    BindRun(run, *buffers);
    // The light's view does not mirror as the cameras' does: front faces
    // wind the other way round in it.
    glFrontFace(run.mirrored ? GL_CW : GL_CCW);
    DrawRun(run, sub);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  return true;
}

// Writes to the program in use. The sky and the fogged meshes both get their colours here, so
// distant meshes fade into the same colours as the sky behind them.
void GlRenderer::SetSkyColors(const SkyUniforms& uniforms) const {
  glUniform3fv(uniforms.sky, 1, glm::value_ptr(atmosphere_.sky));
  glUniform3fv(uniforms.horizon, 1, glm::value_ptr(atmosphere_.horizon));
  glUniform3fv(uniforms.ground, 1, glm::value_ptr(atmosphere_.ground));
}

// The inverse matrix and the eye are what the shader needs to get from a place on the screen to a
// direction in the world. The depth test left on by DrawCamera keeps the sky off pixels already
// covered, and the viewport keeps it within the camera's rectangle.
void GlRenderer::DrawSky(const CameraPlan& plan) {
  glUseProgram(skyProgram_.program.Get());
  const glm::mat4 inverse = glm::inverse(plan.viewProjection);
  glUniformMatrix4fv(skyProgram_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(skyProgram_.eye, 1, glm::value_ptr(plan.eye));
  SetSkyColors(skyProgram_.skyColors);
  SetBlend(Blend::Opaque);
  glDisable(GL_CULL_FACE);
  // At the far plane, behind everything drawn: only where nothing stands.
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_.Get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

// Blending and depth writes are set here and not in DrawMeshRuns, because DrawTransparent calls
// that method too and needs other settings.
void GlRenderer::DrawOpaque(const MeshPass& pass) {
  if (runs_.empty()) return;
  SetBlend(Blend::Opaque);
  glDepthMask(GL_TRUE);
  DrawMeshRuns(runs_, pass);
}

// Sets what stays the same for a whole camera, in the program in use. Fog and shadow values are
// sent only when the pass has them, as otherwise no program with those features is chosen.
void GlRenderer::SetPassUniforms(MeshProgram& p, const MeshPass& pass) {
  p.passSet = pass.serial;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(p.eye, 1, glm::value_ptr(pass.eye));
  glUniform3fv(p.toLight, 1, glm::value_ptr(lighting_.toLight));
  glUniform3fv(p.lightColor, 1, glm::value_ptr(lighting_.color));
  glUniform3fv(p.ambientSky, 1, glm::value_ptr(atmosphere_.ambientSky));
  glUniform3fv(p.ambientGround, 1, glm::value_ptr(atmosphere_.ambientGround));
  if (pass.fog) {
    glUniform2f(p.fogRange, atmosphere_.fogStart, atmosphere_.fogEnd);
    SetSkyColors(p.skyColors);
  }
  if (pass.shadow) {
    const ShadowPlan& s = *pass.shadow;
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(pass.shadowMatrix));
    // Looked up a texel and a half off the surface, along its normal.
    glUniform1f(p.shadowOffset, 1.5f * s.texel);
    glUniform2f(p.shadowTexel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    glUniform1f(p.shadowStrength, lighting_.shadowStrength);
    // The last fifth of the distance fades out.
    const float fadeFrom = s.distance * 0.8f;
    // Passed as a start and an inverse length. For a distance of 50 the fade starts at 40 with a
    // factor of 0.1, so at 45 it is (45 - 40) * 0.1 = 0.5. The lower limit avoids a division by
    // zero when the distance is 0.
    glUniform2f(p.shadowFade, fadeFrom, 1.0f / std::max(s.distance - fadeFrom, 1e-3f));
  }
}

// Chooses the program for each run from what the run and the pass need, and skips state that is
// already set. Blending and depth writes are the caller's to set, and the instances must have been
// uploaded.
void GlRenderer::DrawMeshRuns(const std::vector<MeshRun>& runs, const MeshPass& pass) {
  if (pass.shadow) {
    glActiveTexture(GL_TEXTURE0 + kUnitShadow);
    glBindTexture(GL_TEXTURE_2D, pass.shadowMap);
  }
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glCullFace(GL_BACK);
  const MeshProgram* current = nullptr;
  const Texture* boundDetail = nullptr;
  for (const MeshRun& run : runs) {
    const GpuCache::MeshBuffers* buffers = cache_.MeshFor(*run.mesh);
    if (!buffers) continue;
    const SubMesh sub = run.mesh->GetSubMesh(run.submesh);
    if (sub.indexCount == 0) continue;
    const Material& m = *run.material;
    // A detail texture of zero strength counts as none, so such a run gets the program without it.
    const bool detailed = m.detail && m.detailStrength > 0;
    unsigned features = 0;
    if (m.lit) features |= kLit;
    if (run.texture) features |= kTextured;
    // All three must hold: the pass has a map, the material is lit, and the run is not wholly past
    // the shadows. Other runs avoid the lookups.
    if (pass.shadow && m.lit && run.receivesShadows) features |= kShadowed;
    if (pass.fog) features |= kFogged;
    if (detailed) features |= kDetailed;
    if (run.mask) features |= kMasked;
    MeshProgram* program = MeshProgramFor(features);
    if (!program) continue;
    if (program != current) {
      glUseProgram(program->program.Get());
      // Uniforms stay in their program, so in a sequence A, B, A the second A needs nothing. This
      // also holds across calls, as when DrawTransparent comes here once for each mesh of the same
      // pass.
      if (program->passSet != pass.serial) SetPassUniforms(*program, pass);
      current = program;
    }
    const MaskCut cut = run.mask ? UseMask(run, program->mask) : MaskCut::None;
    if (cut == MaskCut::All) continue;
    BindRun(run, *buffers);
    if (run.texture) glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(run.texture));
    if (detailed) {
      if (boundDetail != m.detail.get()) {
        // Unit kUnitMain has to be active again afterwards, because the run's main texture is
        // bound without choosing a unit.
        glActiveTexture(GL_TEXTURE0 + kUnitDetail);
        glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(m.detail.get()));
        glActiveTexture(GL_TEXTURE0 + kUnitMain);
        boundDetail = m.detail.get();
      }
      // Sent for every detailed run, even with the texture unchanged, as materials sharing a
      // texture can differ in scale or strength. A detailScale of 4 is sent as 0.25.
      glUniform2f(program->detailScale, 1.0f / m.detailScale, m.detailStrength);
    }
    // A mesh the mask cuts open shows its inside too.
    if (cut == MaskCut::HideBox) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // Front faces wind clockwise on screen; a mirroring transform turns them round.
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    DrawRun(run, sub);
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

// Sets the mask for one run and tells the caller how the mesh is cut. For a flat box, such as one
// scaled by (1, 0, 1), there is no inverse: a mesh kept inside it vanishes (All), and one hidden
// inside it is drawn whole (None). All returns before any uniform is set, so the caller must skip
// the run. The result is sent as a number, so the order of MaskCut's values matters.
GlRenderer::MaskCut GlRenderer::UseMask(const MeshRun& run, const MaskUniforms& uniforms) {
  MaskCut cut = MaskCut::None;
  glm::mat4 fromWorld(1);
  if (run.mask) {
    const glm::mat4& toWorld = run.mask->LocalToWorld();
    // A box squashed flat holds nothing.
    if (std::abs(glm::determinant(toWorld)) > 1e-12f) {
      fromWorld = glm::inverse(toWorld);
      cut = run.maskKeepsInside ? MaskCut::KeepBox : MaskCut::HideBox;
    } else if (run.maskKeepsInside) {
      return MaskCut::All;
    }
  }
  // The shaders' uMasked: 0 none, 1 hide the box, 2 keep only the box.
  glUniform1i(uniforms.masked, static_cast<int>(cut));
  glUniformMatrix4fv(uniforms.maskFromWorld, 1, GL_FALSE, glm::value_ptr(fromWorld));
  return cut;
}

// Draws in the plan's order, far to near within a sorting order. Depth writes are off: opaque
// meshes still hide these things, but they do not hide one another. Neighbours with the same
// texture and blend share a draw.
void GlRenderer::DrawTransparent(const CameraPlan& plan, const MeshPass& pass, double now) {
  if (plan.transparent.empty()) return;
  const glm::mat4 viewInverse = glm::inverse(plan.view);
  ViewInfo view;
  view.eye = plan.eye;
  view.forward = plan.forward;
  // The first two columns of the inverse view are the camera's right and up in the world;
  // normalising removes any scale.
  view.right = glm::normalize(glm::vec3(viewInverse[0]));
  view.up = glm::normalize(glm::vec3(viewInverse[1]));
  view.orthographic = plan.orthographic;

  glDepthMask(GL_FALSE);
  BatchBegin(plan.viewProjection);
  for (const DrawItem& item : plan.transparent) {
    const Blend blend = item.material->additive ? Blend::Additive : Blend::Alpha;
    switch (item.kind) {
      case ItemKind::Mesh: {
        // What has been collected so far comes earlier in the order and must reach the screen
        // before this mesh does.
        BatchFlush();
        // The opaque runs have been drawn by now, so their vector and the instance buffer are free
        // to hold this one item.
        instances_.clear();
        GatherRuns({&item, 1}, false, runs_);
        UploadInstances();
        SetBlend(blend);
        DrawMeshRuns(runs_, pass);
        break;
      }
      case ItemKind::Sprite: {
        const auto* sr = static_cast<const SpriteRenderer*>(item.source);
        BatchUse(sr->DrawTexture(), blend);
        AppendSprite(batch_, *sr);
        ++stats_.sprites;
        break;
      }
      case ItemKind::Text: {
        const auto* tl = static_cast<const TextLabel*>(item.source);
        const TextLayout& layout = tl->Layout();
        const auto& pages = Font::Default()->Pages();
        // Glyphs of one label may sit on several atlas pages.
        std::vector<bool> used(pages.size(), false);
        // Marks the pages in use so that each is drawn in one go instead of changing texture at
        // every glyph: quads on pages 0, 2, 0 take two batches, not three. Quads with a page
        // outside the list are left out.
        for (const TextQuad& q : layout.quads)
          if (q.page >= 0 && static_cast<size_t>(q.page) < used.size()) used[q.page] = true;
        for (size_t p = 0; p < used.size(); ++p) {
          if (!used[p]) continue;
          BatchUse(pages[p].get(), blend);
          AppendText(batch_, *tl, static_cast<int>(p));
        }
        ++stats_.sprites;
        break;
      }
      case ItemKind::Line: {
        const auto* lr = static_cast<const LineRenderer*>(item.source);
        BatchUse(lr->ResolvedTexture(0), blend);
        AppendLine(batch_, *lr, view);
        ++stats_.sprites;
        break;
      }
      case ItemKind::Trail: {
        const auto* tr = static_cast<const TrailRenderer*>(item.source);
        BatchUse(tr->ResolvedTexture(0), blend);
        AppendTrail(batch_, *tr, now, view);
        ++stats_.sprites;
        break;
      }
      case ItemKind::Particles: {
        const auto* ps = static_cast<const ParticleSystem*>(item.source);
        BatchUse(item.material->texture.get(), blend);
        const auto& parts = ps->Particles();
        AppendParticles(batch_, parts, item.material->color, view);
        stats_.particles += static_cast<int>(parts.size());
        break;
      }
    }
  }
  // The last batch must go out before blending and depth writes are set back.
  BatchFlush();
  SetBlend(Blend::Opaque);
  glDepthMask(GL_TRUE);
}

// A null texture matches nothing BatchUse can ask for, as that method replaces null with the white
// texture. The first use therefore always sets both texture and blend.
void GlRenderer::BatchBegin(const glm::mat4& viewProjection) {
  batch_.Clear();
  batchViewProjection_ = viewProjection;
  batchTexture_ = nullptr;
}

// Must be called before appending geometry, since it first draws what was collected under the old
// texture or blend. Only neighbours are joined, which keeps the drawing order: textures A A B A
// make three draws.
void GlRenderer::BatchUse(const Texture* texture, Blend blend) {
  if (!texture) texture = WhiteTexture().get();
  if (texture == batchTexture_ && blend == batchBlend_) return;
  BatchFlush();
  batchTexture_ = texture;
  batchBlend_ = blend;
}

// Draws the collected geometry and empties the batch, but keeps the texture and blend, so more can
// be appended without another BatchUse. It sets its own program, blend and culling, and takes the
// depth test and depth writes as the caller left them.
void GlRenderer::BatchFlush() {
  if (batch_.Empty()) return;
  const GLuint texture = cache_.TextureFor(batchTexture_);
  glUseProgram(dynamicProgram_.program.Get());
  glUniformMatrix4fv(dynamicProgram_.viewProjection, 1, GL_FALSE, glm::value_ptr(batchViewProjection_));
  glBindVertexArray(dynamicVao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices.size() * sizeof(DynamicVertex)),
               batch_.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices_.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.indices.size() * sizeof(uint32_t)),
               batch_.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  SetBlend(batchBlend_);
  glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_.indices.size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  glBindVertexArray(0);
  batch_.Clear();
}

// Draws the commands in list order, later ones on top, with no depth test. An empty list returns
// before any state is changed.
void GlRenderer::DrawGui(const std::vector<gui::Command>& commands) {
  stats_.guiCommands = static_cast<int>(commands.size());
  if (commands.empty()) return;
  // Pixels of the game's area, y down from its top-left corner; nothing
  // drawn past its edges shows.
  const glm::ivec4 area = ScreenArea();
  glViewport(area.x, area.y, area.z, area.w);
  glScissor(area.x, area.y, area.z, area.w);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Bottom and top are swapped so that y runs down: in an area 720 high, y = 0 lands at clip 1 and
  // y = 720 at -1.
  BatchBegin(glm::ortho(0.0f, static_cast<float>(area.z), static_cast<float>(area.w), 0.0f, -1.0f, 1.0f));
  Font& font = *Font::Default();
  for (const gui::Command& c : commands) {
    const glm::u8vec4 color = ToColor8(c.color);
    const gui::Rect& r = c.rect;
    if (c.kind == gui::Command::Kind::Quad) {
      BatchUse(c.texture, OpaqueQuad(c) ? Blend::Opaque : Blend::Alpha);
      // Texture rows run bottom first: the rect's top edge samples v = 1.
      batch_.AddQuad({{r.x, r.y, 0}, {0, 1}, color}, {{r.x + r.width, r.y, 0}, {1, 1}, color},
                     {{r.x + r.width, r.y + r.height, 0}, {1, 0}, color}, {{r.x, r.y + r.height, 0}, {0, 0}, color});
      continue;
    }
    TextOptions o;
    o.size = c.style.fontSize;
    o.anchor = c.style.align;
    // The nine alignments are read as a grid of three by three: a % 3 is the column, a / 3 the
    // row. For a rect at (100, 50) of 200 x 40, a value of 5 is column 2, row 1, and the anchor
    // falls at (300, 70). The clamp keeps other values within the grid.
    const int a = std::clamp(static_cast<int>(c.style.align), 0, 8);
    o.alignment = static_cast<TextAlignment>(a % 3);
    if (c.style.wordWrap) o.wrapWidth = r.width;
    const TextLayout layout = LayoutText(font, c.text, o);
    // The anchor is rounded to whole pixels so that centring in an odd width does not shift the
    // glyphs by half a pixel and blur them.
    const float ax = std::round(r.x + r.width * 0.5f * static_cast<float>(a % 3));
    const float ay = std::round(r.y + r.height * 0.5f * static_cast<float>(a / 3));
    for (const TextQuad& q : layout.quads) {
      if (q.page < 0 || static_cast<size_t>(q.page) >= font.Pages().size()) continue;
      BatchUse(font.Pages()[q.page].get(), Blend::Alpha);
      // The layout's y runs up and the GUI's runs down, so heights are subtracted and the ends
      // swap: with the anchor at 70, a glyph from -4 to 10 covers 60 to 74.
      const float x0 = ax + q.min.x, x1 = ax + q.max.x, y0 = ay - q.max.y, y1 = ay - q.min.y;
      batch_.AddQuad({{x0, y0, 0}, {q.uvMin.x, q.uvMax.y}, color}, {{x1, y0, 0}, {q.uvMax.x, q.uvMax.y}, color},
                     {{x1, y1, 0}, {q.uvMax.x, q.uvMin.y}, color}, {{x0, y1, 0}, {q.uvMin.x, q.uvMin.y}, color});
    }
  }
  BatchFlush();
  SetBlend(Blend::Opaque);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

// Does the drawing of the frame that Render opened, and ends it. target_ is bound first because
// the clears and draws below go to whatever is bound.
void GlRenderer::RenderOverlay(Scene& scene) {
  window_.MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  std::vector<gui::Command> commands = gui::Current().TakeDrawList();
  // A picture over the whole screen (the title at boot) hides the world:
  // neither it nor what the GUI drew before the picture is drawn at all.
  const size_t cover = CoveringQuad(commands);
  if (cover == commands.size()) {
    DrawCameras(scene);
  } else {
    // Still needed under a covering picture, which covers the game's area but not the bars that
    // may lie around it.
    ClearFrame();
    // Leaves the covering picture as the first command: a cover of 3 among 5 commands keeps the
    // last two.
    commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(cover));
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  DrawGui(commands);
  gui::Current().EndFrame();
  // Set only after the GUI is drawn, so ReadPixels returns whole pictures.
  haveFrame_ = true;

  CopyToWindow();
  window_.Present();

  // Reported once, as an error that comes back every frame would flood the log.
  if (const GLenum err = glGetError(); err != GL_NO_ERROR && !reportedError_) {
    log::Error("GL error " + std::to_string(err) + " during a frame");
    reportedError_ = true;
  }
  if (++frames_ % kSweepEveryFrames == 0) cache_.Sweep();
}

// Reads the last finished frame from the off-screen target and not from the window, whose back
// buffer is undefined after a present. Without a finished frame, for instance just after a resize,
// the image comes back empty.
Image GlRenderer::ReadPixels() {
  Image img;
  if (!haveFrame_ || !target_) return img;
  window_.MakeCurrent();
  img.width = targetSize_.x;
  img.height = targetSize_.y;
  // The cast comes first so that the whole product is worked out in size_t and not in int.
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.Get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(img.rgba.size());
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  // GL rows run bottom first; pictures run top first. The screen has no alpha.
  const size_t stride = static_cast<size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y) {
    // With 720 rows, picture row 0 comes from GL row 719.
    std::memcpy(&img.rgba[y * stride], &rows[static_cast<size_t>(img.height - 1 - y) * stride], stride);
    for (size_t x = 3; x < stride; x += 4) img.rgba[y * stride + x] = 255;
  }
  return img;
}

}  // namespace platform::render::gl
