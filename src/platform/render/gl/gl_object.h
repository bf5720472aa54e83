#pragma once
// Owning handles for GL objects: deleted when the handle goes, moved never
// copied. They must die while their context is current (the renderer
// makes sure of that).
#include <utility>

#include <epoxy/gl.h>

namespace platform::render::gl {

template <void (*Delete)(GLuint)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint id) : id_(id) {}
  ~Handle() { Reset(); }
  Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      Reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  GLuint Get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

inline void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
inline void DeleteProgram(GLuint id) { glDeleteProgram(id); }
inline void DeleteShader(GLuint id) { glDeleteShader(id); }

using Buffer = Handle<DeleteBuffer>;
using VertexArray = Handle<DeleteVertexArray>;
using TextureObject = Handle<DeleteTexture>;
using Framebuffer = Handle<DeleteFramebuffer>;
using Renderbuffer = Handle<DeleteRenderbuffer>;
using Program = Handle<DeleteProgram>;
using Shader = Handle<DeleteShader>;

// A new object of one kind from its glGen* call (a pointer epoxy resolves).
template <class H>
H Generate(void (*gen)(GLsizei, GLuint*)) {
  GLuint id = 0;
  gen(1, &id);
  return H(id);
}

inline Buffer MakeBuffer() { return Generate<Buffer>(glGenBuffers); }
inline VertexArray MakeVertexArray() { return Generate<VertexArray>(glGenVertexArrays); }
inline TextureObject MakeTexture() { return Generate<TextureObject>(glGenTextures); }
inline Framebuffer MakeFramebuffer() { return Generate<Framebuffer>(glGenFramebuffers); }
inline Renderbuffer MakeRenderbuffer() { return Generate<Renderbuffer>(glGenRenderbuffers); }

}  // namespace platform::render::gl
