#pragma once
// GPU copies of textures and meshes, keyed by their ids. A copy is made on
// first use, refreshed when the source's version moves, and freed by Sweep
// once the source is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl/gl_object.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace platform::render::gl {

class GpuCache {
 public:
  // Bound-ready texture name; null draws white.
  GLuint TextureFor(const Texture* texture);

  struct MeshBuffers {
    GLuint vertices = 0;
    GLuint indices = 0;
  };
  // Null for a mesh whose indices point outside its vertices (it is not drawn).
  const MeshBuffers* MeshFor(const Mesh& mesh);

  void Sweep();

 private:
  struct TextureEntry {
    std::weak_ptr<char> alive;
    uint64_t version = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    bool mipmaps = false;
    TextureObject texture;
  };
  struct MeshEntry {
    std::weak_ptr<char> alive;
    uint64_t version = 0;
    bool valid = false;
    Buffer vertices, indices;
    MeshBuffers buffers;
  };
  void Upload(const Texture& t, TextureEntry& e);

  std::unordered_map<uint64_t, TextureEntry> textures_;
  std::unordered_map<uint64_t, MeshEntry> meshes_;
};

}  // namespace platform::render::gl
