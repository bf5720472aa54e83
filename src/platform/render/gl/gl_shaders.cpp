#include "platform/render/gl/gl_shaders.h"

#include <vector>

#include "platform/log/log.h"

namespace platform::render::gl {
namespace {

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec3 vWorld;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vUv = aUv;
  vTint = iTint;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uMasked;
uniform mat4 uMaskFromWorld;
out vec4 oColor;
void main() {
  // uMasked: 1 hides what lies inside the mask's box, 2 all the rest.
  if (uMasked != 0) {
    vec3 m = (uMaskFromWorld * vec4(vWorld, 1.0)).xyz;
    bool within = all(lessThanEqual(abs(m), vec3(0.5)));
    if (within == (uMasked == 1)) discard;
  }
  vec4 c = texture(uTexture, vUv) * vTint;
  // A masked mesh is cut open: its inside shows, in shade.
  bool inside = uMasked == 1 && !gl_FrontFacing;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    float d = max(dot(inside ? -n : n, uToLight), 0.0);
    c.rgb *= uAmbient + uLightColor * d;
  }
  if (inside) c.rgb *= 0.6;
  oColor = c;
}
)";

const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kDynamicFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  oColor = texture(uTexture, vUv) * vColor;
}
)";

std::string InfoLog(GLuint id, bool program) {
  GLint len = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &len);
  std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
  program ? glGetProgramInfoLog(id, len, nullptr, text.data()) : glGetShaderInfoLog(id, len, nullptr, text.data());
  return text.data();
}

Shader Compile(GLenum kind, bool gles, const char* body, const char* label) {
  const std::string source = std::string(gles ? "#version 300 es\n" : "#version 330 core\n") + body;
  Shader s(glCreateShader(kind));
  const char* src = source.c_str();
  glShaderSource(s.Get(), 1, &src, nullptr);
  glCompileShader(s.Get());
  GLint ok = 0;
  glGetShaderiv(s.Get(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::Error(std::string("ERROR: shader ") + label + " does not compile: " + InfoLog(s.Get(), false));
    return Shader();
  }
  return s;
}

Program Link(bool gles, const char* vs, const char* fs, const char* label) {
  Shader v = Compile(GL_VERTEX_SHADER, gles, vs, label);
  Shader f = Compile(GL_FRAGMENT_SHADER, gles, fs, label);
  if (!v || !f) return Program();
  Program p(glCreateProgram());
  glAttachShader(p.Get(), v.Get());
  glAttachShader(p.Get(), f.Get());
  glLinkProgram(p.Get());
  GLint ok = 0;
  glGetProgramiv(p.Get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    log::Error(std::string("ERROR: shader ") + label + " does not link: " + InfoLog(p.Get(), true));
    return Program();
  }
  glDetachShader(p.Get(), v.Get());
  glDetachShader(p.Get(), f.Get());
  return p;
}

}  // namespace

bool BuildMeshProgram(bool gles, MeshProgram& out) {
  out.program = Link(gles, kMeshVertex, kMeshFragment, "mesh");
  if (!out.program) return false;
  const GLuint p = out.program.Get();
  out.viewProjection = glGetUniformLocation(p, "uViewProjection");
  out.texture = glGetUniformLocation(p, "uTexture");
  out.lit = glGetUniformLocation(p, "uLit");
  out.toLight = glGetUniformLocation(p, "uToLight");
  out.lightColor = glGetUniformLocation(p, "uLightColor");
  out.ambient = glGetUniformLocation(p, "uAmbient");
  out.masked = glGetUniformLocation(p, "uMasked");
  out.maskFromWorld = glGetUniformLocation(p, "uMaskFromWorld");
  return true;
}

bool BuildDynamicProgram(bool gles, DynamicProgram& out) {
  out.program = Link(gles, kDynamicVertex, kDynamicFragment, "dynamic");
  if (!out.program) return false;
  out.viewProjection = glGetUniformLocation(out.program.Get(), "uViewProjection");
  out.texture = glGetUniformLocation(out.program.Get(), "uTexture");
  return true;
}

}  // namespace platform::render::gl
