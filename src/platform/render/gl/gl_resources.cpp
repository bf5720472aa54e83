/*
 * Keeps texture and mesh data on the GPU in step with the CPU objects it comes from. A lookup
 * finds or makes the entry for the source's id, compares versions and uploads only when they
 * differ. Each upload also stores the source's lifetime token, which Sweep tests later to drop
 * dead entries. GL calls run inside the lookups, so a context must be current.
 */
#include "platform/render/gl/gl_resources.h"

#include "platform/log/log.h"
#include "platform/render/mip_chain.h"

namespace platform::render::gl {

void GpuCache::Upload(const Texture& t, TextureEntry& e) {
  if (!e.texture) e.texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, e.texture.Get());
  // Rows are packed tightly: a 565 row 3 pixels wide is 6 bytes, where GL's default alignment of 4
  // would step 8 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool rgba = t.Format() == TextureFormat::RGBA8;
  const GLenum format = rgba ? GL_RGBA : GL_RGB;
  const GLenum type = rgba ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
  // Storage is refilled in place only if size, format and mipmaps are unchanged; version 0 counts
  // as no storage yet.
  const bool sameShape = e.width == t.Width() && e.height == t.Height() && e.format == t.Format() &&
                         e.mipmaps == t.Mipmaps() && e.version != 0;
  auto level = [&](int index, glm::ivec2 size, const uint8_t* pixels) {
    if (sameShape) glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, size.x, size.y, format, type, pixels);
    else glTexImage2D(GL_TEXTURE_2D, index, rgba ? GL_RGBA8 : GL_RGB, size.x, size.y, 0, format, type, pixels);
  };
  glm::ivec2 size(t.Width(), t.Height());
  level(0, size, t.Data().data());
  int levels = 1;
  if (t.Mipmaps()) {
    // Made here rather than by glGenerateMipmap, which the software driver
    // does tens of times more slowly.
    std::vector<uint8_t> pixels;
    while (size != glm::ivec2(1)) {
      // HalfLevel takes the size of the level it reads, so size is halved only afterwards. A 4 x 4
      // texture adds 2 x 2 and 1 x 1: levels ends at 3 and the maximum level at 2.
      pixels = HalfLevel(levels == 1 ? t.Data() : std::span<const uint8_t>(pixels), size, t.Format());
      size = HalfSize(size);
      level(levels++, size, pixels.data());
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  const bool point = t.Filter() == FilterMode::Point;
  const GLint mag = point ? GL_NEAREST : GL_LINEAR;
  const GLint min = t.Mipmaps() ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = t.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.width = t.Width();
  e.height = t.Height();
  e.format = t.Format();
  e.mipmaps = t.Mipmaps();
  e.version = t.Version();
}

GLuint GpuCache::TextureFor(const Texture* texture) {
  const Texture& t = texture ? *texture : *WhiteTexture();
  TextureEntry& e = textures_[t.Id()];
  if (e.version != t.Version() || !e.texture) {
    e.alive = t.LifetimeToken();
    Upload(t, e);
  }
  return e.texture.Get();
}

const GpuCache::MeshBuffers* GpuCache::MeshFor(const Mesh& mesh) {
  MeshEntry& e = meshes_[mesh.Id()];
  if (e.version != mesh.Version()) {
    e.alive = mesh.LifetimeToken();
    // Recorded before the check, so a bad mesh warns once per version and not at every draw.
    e.version = mesh.Version();
    // An empty index list also makes the mesh undrawable.
    e.valid = mesh.Valid() && !mesh.indices.empty();
    if (!e.valid) {
      log::Warning("mesh " + mesh.name + " has indices outside its vertices; not drawn");
    } else {
      if (!e.vertices) e.vertices = MakeBuffer();
      if (!e.indices) e.indices = MakeBuffer();
      glBindBuffer(GL_ARRAY_BUFFER, e.vertices.Get());
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices.Get());
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
      e.buffers = {e.vertices.Get(), e.indices.Get()};
    }
  }
  // The pointer stays good until Sweep erases the entry, as unordered_map does not move its
  // elements.
  return e.valid ? &e.buffers : nullptr;
}

void GpuCache::Sweep() {
  std::erase_if(textures_, [](const auto& kv) { return kv.second.alive.expired(); });
  std::erase_if(meshes_, [](const auto& kv) { return kv.second.alive.expired(); });
}

}  // namespace platform::render::gl
