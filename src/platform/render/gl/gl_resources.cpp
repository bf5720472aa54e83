/*
 * Mirrors CPU textures and meshes as GL objects on demand. A lookup finds or creates the entry for
 * the source's id, compares the stored version with the source's, and uploads when they differ
 * before returning GL names. The weak token taken at upload is what later tells Sweep that the
 * source is gone. Uploads rebind GL buffers and textures, so callers cannot rely on earlier
 * bindings.
 */
#include "platform/render/gl/gl_resources.h"

#include "platform/log/log.h"

namespace platform::render::gl {

void GpuCache::Upload(const Texture& t, TextureEntry& e) {
  if (!e.texture) e.texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, e.texture.Get());
  // Rows are packed without padding. A 3-pixel 565 row is 6 bytes, which the default alignment of
  // 4 would read as 8 and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool rgba = t.Format() == TextureFormat::RGBA8;
  const GLenum format = rgba ? GL_RGBA : GL_RGB;
  const GLenum type = rgba ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
  // Unchanged size and format reuse the storage; version 0 is a fresh entry, which has none yet.
  if (e.width == t.Width() && e.height == t.Height() && e.format == t.Format() && e.version != 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.Width(), t.Height(), format, type, t.Data().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB, t.Width(), t.Height(), 0, format, type,
                 t.Data().data());
  }
  const bool point = t.Filter() == FilterMode::Point;
  const GLint mag = point ? GL_NEAREST : GL_LINEAR;
  const GLint min = t.Mipmaps() ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
  // Must follow the level 0 upload, as the smaller levels are computed from it.
  if (t.Mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = t.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.width = t.Width();
  e.height = t.Height();
  e.format = t.Format();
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
  // The version is stored even for a bad mesh, so it warns once per version, not on every lookup.
  if (e.version != mesh.Version()) {
    e.alive = mesh.LifetimeToken();
    e.version = mesh.Version();
    e.valid = mesh.Valid() && !mesh.indices.empty();
    if (!e.valid) {
      log::Warning("WARNING: mesh " + mesh.name + " has indices outside its vertices; not drawn");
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
  // Points into a map node: later insertions leave it valid, erasure by Sweep does not.
  return e.valid ? &e.buffers : nullptr;
}

void GpuCache::Sweep() {
  std::erase_if(textures_, [](const auto& kv) { return kv.second.alive.expired(); });
  std::erase_if(meshes_, [](const auto& kv) { return kv.second.alive.expired(); });
}

}  // namespace platform::render::gl
