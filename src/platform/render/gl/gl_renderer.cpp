#include "platform/render/gl/gl_renderer.h"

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

constexpr uint64_t kSweepEveryFrames = 120;

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(window::Window& window) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(window));
  if (!r->Init()) return nullptr;
  return r;
}

GlRenderer::GlRenderer(window::Window& window) : window_(window), gles_(window.IsGles()) {}

GlRenderer::~GlRenderer() {
  // Every GL object below is freed with this context current.
  window_.MakeCurrent();
}

bool GlRenderer::Init() {
  window_.MakeCurrent();
  if (!BuildMeshProgram(gles_, meshProgram_) || !BuildDynamicProgram(gles_, dynamicProgram_)) {
    log::Error("ERROR: the renderer's shaders could not be built");
    return false;
  }
  meshVao_ = MakeVertexArray();
  dynamicVao_ = MakeVertexArray();
  instanceBuffer_ = MakeBuffer();
  dynamicVertices_ = MakeBuffer();
  dynamicIndices_ = MakeBuffer();

  // The per-frame geometry keeps one layout.
  glBindVertexArray(dynamicVao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_.Get());
  glEnableVertexAttribArray(kDynPosition);
  glVertexAttribPointer(kDynPosition, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                        Offset(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(kDynUv);
  glVertexAttribPointer(kDynUv, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), Offset(offsetof(DynamicVertex, uv)));
  glEnableVertexAttribArray(kDynColor);
  glVertexAttribPointer(kDynColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex),
                        Offset(offsetof(DynamicVertex, color)));
  glBindVertexArray(meshVao_.Get());
  for (GLuint a = kPosition; a <= kTint; ++a) glEnableVertexAttribArray(a);
  for (GLuint a = kModel0; a <= kTint; ++a) glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);

  glUseProgram(meshProgram_.program.Get());
  glUniform1i(meshProgram_.texture, 0);
  glUseProgram(dynamicProgram_.program.Get());
  glUniform1i(dynamicProgram_.texture, 0);
  glUseProgram(0);

  if (!EnsureTarget()) {
    log::Error("ERROR: the renderer's frame target could not be made");
    return false;
  }
  return glGetError() == GL_NO_ERROR;
}

glm::ivec2 GlRenderer::FrameSize() const {
  if (targetSize_.x > 0) return targetSize_;
  return glm::max(window_.DrawableSize(), glm::ivec2(1));
}

bool GlRenderer::EnsureTarget() {
  const glm::ivec2 size = glm::max(window_.DrawableSize(), glm::ivec2(1));
  if (size == targetSize_ && target_) return true;
  target_ = MakeFramebuffer();
  targetColor_ = MakeRenderbuffer();
  targetDepth_ = MakeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, targetColor_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_.Get());
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  targetSize_ = size;
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  haveFrame_ = false;
  return complete;
}

void GlRenderer::SetBlend(Blend blend) {
  if (blend == Blend::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (blend == Blend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::Render(Scene& scene) {
  window_.MakeCurrent();
  stats_ = {};
  EnsureTarget();
  const glm::ivec4 area = ScreenArea();
  gui::Current().BeginFrame(glm::vec2(area.z, area.w));
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  // Every frame starts black: around the game's area nothing of an older
  // frame (or of the window before a resize) may show.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, targetSize_.x, targetSize_.y);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const ScenePlan scenePlan = CollectScene(scene);
  lighting_ = scenePlan.lighting;
  const double now = scene.GetTime().time;
  for (Camera* camera : CamerasInDrawOrder(scene)) {
    const CameraPlan plan = PlanCamera(scenePlan, *camera, looks_);
    if (plan.pixelRect.z <= 0 || plan.pixelRect.w <= 0) continue;
    DrawCamera(plan, {area.x, area.y}, now);
    ++stats_.cameras;
  }
}

void GlRenderer::DrawCamera(const CameraPlan& plan, glm::ivec2 origin, double now) {
  // The camera's rectangle is measured in the game's area.
  const glm::ivec4 r = plan.pixelRect + glm::ivec4(origin, 0, 0);
  glViewport(r.x, r.y, r.z, r.w);
  glScissor(r.x, r.y, r.z, r.w);
  glEnable(GL_SCISSOR_TEST);
  const Camera& cam = *plan.camera;
  glDepthMask(GL_TRUE);
  if (cam.clearFlags == CameraClear::Color) {
    const glm::vec4 c = cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  DrawOpaque(plan);
  DrawTransparent(plan, now);
  glDepthMask(GL_TRUE);
}

void GlRenderer::AddInstance(const glm::mat4& model, const glm::vec4& tint) {
  Instance inst;
  std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
  std::memcpy(inst.tint, glm::value_ptr(tint), sizeof inst.tint);
  instances_.push_back(inst);
}

void GlRenderer::DrawOpaque(const CameraPlan& plan) {
  instances_.clear();
  runs_.clear();
  for (const DrawItem& item : plan.opaque) {
    const auto* mr = static_cast<const MeshRenderer*>(item.source);
    const glm::mat4& model = mr->GetTransform().LocalToWorld();
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const Texture* tex = mr->ResolvedTexture(item.submesh);
    const bool lit = item.material->lit;
    const Mesh* mesh = mr->mesh.get();
    const Transform* mask = mr->maskVolume.Get();
    const bool keepsInside = mr->maskKeepsInside;
    if (runs_.empty() || runs_.back().mesh != mesh || runs_.back().submesh != item.submesh ||
        runs_.back().texture != tex || runs_.back().lit != lit || runs_.back().mirrored != mirrored ||
        runs_.back().mask != mask || runs_.back().maskKeepsInside != keepsInside)
      runs_.push_back({mesh, item.submesh, tex, lit, mirrored, instances_.size(), 0, mask, keepsInside});
    AddInstance(model, mr->ResolvedColor(item.submesh));
    ++runs_.back().count;
    ++stats_.meshes;
  }
  if (runs_.empty()) return;
  SetBlend(Blend::Opaque);
  glDepthMask(GL_TRUE);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
  DrawMeshRuns(runs_, plan.viewProjection);
}

void GlRenderer::DrawMeshRuns(const std::vector<MeshRun>& runs, const glm::mat4& viewProjection) {
  glUseProgram(meshProgram_.program.Get());
  glUniformMatrix4fv(meshProgram_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(meshProgram_.toLight, 1, glm::value_ptr(lighting_.toLight));
  glUniform3fv(meshProgram_.lightColor, 1, glm::value_ptr(lighting_.color));
  glUniform3fv(meshProgram_.ambient, 1, glm::value_ptr(lighting_.ambient));
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  for (const MeshRun& run : runs) {
    const GpuCache::MeshBuffers* buffers = cache_.MeshFor(*run.mesh);
    if (!buffers) continue;
    const SubMesh sub = run.mesh->GetSubMesh(run.submesh);
    if (sub.indexCount == 0) continue;
    const GLuint texture = cache_.TextureFor(run.texture);
    glBindVertexArray(meshVao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, buffers->vertices);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
    const size_t base = run.first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(base + offsetof(Instance, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
      glVertexAttribPointer(kNormal0 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(base + offsetof(Instance, normal) + c * 12));
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + offsetof(Instance, tint)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indices);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(meshProgram_.lit, run.lit ? 1 : 0);
    const MaskCut cut = UseMask(run);
    if (cut == MaskCut::All) continue;
    // A mesh the mask cuts open shows its inside too.
    if (cut == MaskCut::HideBox) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // Front faces wind clockwise on screen; a mirroring transform turns them round.
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            Offset(sub.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

GlRenderer::MaskCut GlRenderer::UseMask(const MeshRun& run) {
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
  // The shader's uMasked: 0 none, 1 hide the box, 2 keep only the box.
  glUniform1i(meshProgram_.masked, static_cast<int>(cut));
  glUniformMatrix4fv(meshProgram_.maskFromWorld, 1, GL_FALSE, glm::value_ptr(fromWorld));
  return cut;
}

void GlRenderer::DrawTransparent(const CameraPlan& plan, double now) {
  if (plan.transparent.empty()) return;
  const glm::mat4 viewInverse = glm::inverse(plan.view);
  ViewInfo view;
  view.eye = plan.eye;
  view.forward = plan.forward;
  view.right = glm::normalize(glm::vec3(viewInverse[0]));
  view.up = glm::normalize(glm::vec3(viewInverse[1]));
  view.orthographic = plan.orthographic;

  glDepthMask(GL_FALSE);
  BatchBegin(plan.viewProjection);
  for (const DrawItem& item : plan.transparent) {
    const Blend blend = item.material->additive ? Blend::Additive : Blend::Alpha;
    switch (item.kind) {
      case ItemKind::Mesh: {
        BatchFlush();
        const auto* mr = static_cast<const MeshRenderer*>(item.source);
        instances_.clear();
        AddInstance(mr->GetTransform().LocalToWorld(), mr->ResolvedColor(item.submesh));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Get());
        glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), instances_.data(), GL_STREAM_DRAW);
        const bool mirrored = glm::determinant(glm::mat3(mr->GetTransform().LocalToWorld())) < 0;
        SetBlend(blend);
        DrawMeshRuns({{mr->mesh.get(), item.submesh, mr->ResolvedTexture(item.submesh), item.material->lit, mirrored,
                       0, 1, mr->maskVolume.Get(), mr->maskKeepsInside}},
                     plan.viewProjection);
        ++stats_.meshes;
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
  BatchFlush();
  SetBlend(Blend::Opaque);
  glDepthMask(GL_TRUE);
}

void GlRenderer::BatchBegin(const glm::mat4& viewProjection) {
  batch_.Clear();
  batchViewProjection_ = viewProjection;
  batchTexture_ = nullptr;
}

void GlRenderer::BatchUse(const Texture* texture, Blend blend) {
  if (!texture) texture = WhiteTexture().get();
  if (texture == batchTexture_ && blend == batchBlend_) return;
  BatchFlush();
  batchTexture_ = texture;
  batchBlend_ = blend;
}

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
  BatchBegin(glm::ortho(0.0f, static_cast<float>(area.z), static_cast<float>(area.w), 0.0f, -1.0f, 1.0f));
  Font& font = *Font::Default();
  for (const gui::Command& c : commands) {
    const glm::u8vec4 color = ToColor8(c.color);
    const gui::Rect& r = c.rect;
    if (c.kind == gui::Command::Kind::Quad) {
      BatchUse(c.texture, Blend::Alpha);
      // Texture rows run bottom first: the rect's top edge samples v = 1.
      batch_.AddQuad({{r.x, r.y, 0}, {0, 1}, color}, {{r.x + r.width, r.y, 0}, {1, 1}, color},
                     {{r.x + r.width, r.y + r.height, 0}, {1, 0}, color}, {{r.x, r.y + r.height, 0}, {0, 0}, color});
      continue;
    }
    TextOptions o;
    o.size = c.style.fontSize;
    o.anchor = c.style.align;
    const int a = std::clamp(static_cast<int>(c.style.align), 0, 8);
    o.alignment = static_cast<TextAlignment>(a % 3);
    if (c.style.wordWrap) o.wrapWidth = r.width;
    const TextLayout layout = LayoutText(font, c.text, o);
    const float ax = std::round(r.x + r.width * 0.5f * static_cast<float>(a % 3));
    const float ay = std::round(r.y + r.height * 0.5f * static_cast<float>(a / 3));
    for (const TextQuad& q : layout.quads) {
      if (q.page < 0 || static_cast<size_t>(q.page) >= font.Pages().size()) continue;
      BatchUse(font.Pages()[q.page].get(), Blend::Alpha);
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

void GlRenderer::RenderOverlay(Scene&) {
  window_.MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  DrawGui(gui::Current().TakeDrawList());
  gui::Current().EndFrame();
  haveFrame_ = true;

  const glm::ivec2 out = window_.DrawableSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  if (present_) window_.Present();

  if (const GLenum err = glGetError(); err != GL_NO_ERROR && !reportedError_) {
    log::Error("ERROR: GL error " + std::to_string(err) + " during a frame");
    reportedError_ = true;
  }
  if (++frames_ % kSweepEveryFrames == 0) cache_.Sweep();
}

Image GlRenderer::ReadPixels() {
  Image img;
  if (!haveFrame_ || !target_) return img;
  window_.MakeCurrent();
  img.width = targetSize_.x;
  img.height = targetSize_.y;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.Get());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(img.rgba.size());
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Get());
  // GL rows run bottom first; pictures run top first. The screen has no alpha.
  const size_t stride = static_cast<size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y) {
    std::memcpy(&img.rgba[y * stride], &rows[static_cast<size_t>(img.height - 1 - y) * stride], stride);
    for (size_t x = 3; x < stride; x += 4) img.rgba[y * stride + x] = 255;
  }
  return img;
}

}  // namespace platform::render::gl
