/*
 * Holds the GLSL sources as pieces of text and builds the renderer's programs from them. A Build
 * function picks the pieces and #defines, Link compiles both stages through Compile and joins
 * them, and uniform locations are then looked up by name into the caller's struct. Both stages get
 * the same defines, which keeps their in and out variables matched. A failure is logged, comes
 * back as an empty handle and then as false, with the struct's locations left as they were.
 */
#include "platform/render/gl/gl_shaders.h"

#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace platform::render::gl {
namespace {

// GLES gives fragment shaders no default float precision, so one that declares floats without this
// line does not compile.
const char* kFloatPrecision = "precision highp float;\n";

// The mesh's instance attributes and the model matrix they make.
const char* kInstanceInputs = R"(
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
)";

// uMasked: 1 hides what lies inside the mask's box, 2 all the rest.
const char* kMask = R"(
#ifdef MASKED
uniform int uMasked;
uniform mat4 uMaskFromWorld;
void ApplyMask(vec3 world) {
  if (uMasked != 0) {
    vec3 m = (uMaskFromWorld * vec4(world, 1.0)).xyz;
    bool within = all(lessThanEqual(abs(m), vec3(0.5)));
    if (within == (uMasked == 1)) discard;
  }
}
#endif
)";

// The sky's colour in a direction: the horizon's at eye level, towards the
// zenith's above and quickly into the ground's haze below.
const char* kSky = R"(
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
vec3 SkyColor(vec3 direction) {
  float e = normalize(direction).y;
  if (e >= 0.0) return mix(uHorizon, uSky, smoothstep(0.0, 0.65, e));
  return mix(uHorizon, uGround, smoothstep(0.0, 0.3, -e));
}
)";

// Without a mask the light is worked out per vertex: the meshes are lit
// by direction only, which varies too little across a face to show, and
// the ground fills most of the view. A cut-open mesh flips its normal per
// fragment, so it keeps the light there. With nothing else to look up
// per fragment the lit colour itself goes per vertex: one value fewer for
// the software rasteriser to set up per triangle.
const char* kLight = R"(
#ifdef LIT
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#ifndef MASKED
#define LIT_PER_VERTEX
#if !defined(SHADOWED) && !defined(TEXTURED) && !defined(DETAILED)
#define COLOR_PER_VERTEX
#endif
#endif
#endif
)";

// vTint is flat while it is a plain per-instance colour, but must be interpolated once light is
// multiplied into it; the fragment stage repeats the same test, as the qualifiers have to agree.
// The 1e-12 floor keeps a zero normal from dividing by zero. Ambient runs from ground to sky with
// the normal's height: y of -1, 0 and 1 gives 0, 0.5 and 1. An uShadowFade of (24, 0.25) keeps
// shadows whole up to 24 units, half faded at 26 and gone at 28. Fog must start below its end, or
// smoothstep is undefined.
const char* kMeshVertex = R"(
uniform mat4 uViewProjection;
#ifdef COLOR_PER_VERTEX
out vec4 vTint;
#else
flat out vec4 vTint;
#endif
#if defined(LIT_PER_VERTEX) && !defined(COLOR_PER_VERTEX)
out vec4 vLight;              // the ambient light, and how squarely the sun falls
#elif defined(LIT)
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef MASKED
out vec3 vWorld;
#endif
#ifdef DETAILED
uniform vec2 uDetailScale;    // repeats per world unit, strength
out vec2 vDetailUv;
#endif
#if defined(SHADOWED) || defined(FOGGED)
uniform vec3 uEye;
#endif
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
uniform vec2 uShadowFade;     // eye distance where shadows start to fade, 1 / its length
out vec4 vShadow;             // the map's coordinates, and how far faded out
#endif
#ifdef FOGGED
uniform vec2 uFogRange;       // eye distances: fog starts, fog is whole
out vec4 vFog;                // the sky behind, and how much of it
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vTint = iTint;
  vec4 world = model * vec4(aPosition, 1.0);
#if defined(LIT_PER_VERTEX) || defined(SHADOWED)
  vec3 unit = n * inversesqrt(max(dot(n, n), 1e-12));
#endif
#ifdef COLOR_PER_VERTEX
  vTint.rgb *= mix(uAmbientGround, uAmbientSky, unit.y * 0.5 + 0.5) + uLightColor * max(dot(unit, uToLight), 0.0);
#elif defined(LIT_PER_VERTEX)
  vLight = vec4(mix(uAmbientGround, uAmbientSky, unit.y * 0.5 + 0.5), max(dot(unit, uToLight), 0.0));
#elif defined(LIT)
  vNormal = n;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifdef MASKED
  vWorld = world.xyz;
#endif
#ifdef DETAILED
  vDetailUv = world.xz * uDetailScale.x;
#endif
#if defined(SHADOWED) || defined(FOGGED)
  vec3 fromEye = world.xyz - uEye;
  float dist = length(fromEye);
#endif
#ifdef SHADOWED
  // Looked up a little off the surface, so a face does not shade itself.
  vec3 lifted = world.xyz + unit * uShadowOffset;
  vShadow = vec4((uShadowMatrix * vec4(lifted, 1.0)).xyz, clamp((dist - uShadowFade.x) * uShadowFade.y, 0.0, 1.0));
#endif
#ifdef FOGGED
  vFog = vec4(SkyColor(fromEye), smoothstep(uFogRange.x, uFogRange.y, dist));
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(
#ifdef COLOR_PER_VERTEX
in vec4 vTint;
#else
flat in vec4 vTint;
#endif
#if defined(LIT_PER_VERTEX) && !defined(COLOR_PER_VERTEX)
in vec4 vLight;
#elif defined(LIT)
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef MASKED
in vec3 vWorld;
#endif
#ifdef DETAILED
in vec2 vDetailUv;
uniform sampler2D uDetail;
uniform vec2 uDetailScale;
#endif
#ifdef SHADOWED
precision highp sampler2DShadow;
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
// Two filtered looks a little apart, each blending four texels' verdicts:
// edges soft over a few texels, at half the cost of four looks. Beyond the
// map the fade is whole, so its edges need no test.
float Sunlit(vec3 p) {
  vec2 o = uShadowTexel * vec2(0.6, 0.35);
  return 0.5 * (texture(uShadowMap, vec3(p.xy + o, p.z)) + texture(uShadowMap, vec3(p.xy - o, p.z)));
}
#endif
#ifdef FOGGED
in vec4 vFog;
#endif
out vec4 oColor;

void main() {
#ifdef MASKED
  ApplyMask(vWorld);
  // Cut open, a mesh shows its inside, in shade.
  bool inside = uMasked == 1 && !gl_FrontFacing;
#endif
#ifdef TEXTURED
  vec4 c = texture(uTexture, vUv) * vTint;
#else
  vec4 c = vTint;
#endif
#ifdef DETAILED
  c.rgb *= 1.0 + (texture(uDetail, vDetailUv).r - 0.5) * 2.0 * uDetailScale.y;
#endif
#if defined(LIT) && !defined(COLOR_PER_VERTEX)
#ifdef LIT_PER_VERTEX
  vec3 ambient = vLight.rgb;
  float direct = vLight.a;
#else
  vec3 n = normalize(vNormal);
  if (inside) n = -n;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float direct = max(dot(n, uToLight), 0.0);
#endif
#ifdef SHADOWED
  direct *= 1.0 - uShadowStrength * (1.0 - max(Sunlit(vShadow.xyz), vShadow.w));
#endif
  c.rgb *= ambient + uLightColor * direct;
#endif
#ifdef MASKED
  if (inside) c.rgb *= 0.6;
#endif
#ifdef FOGGED
  c.rgb = mix(c.rgb, vFog.rgb, vFog.a);
#endif
  oColor = c;
}
)";

// Positions go through the same matrices as in the mesh program. Only the masked variant passes
// the world position on, for ApplyMask.
const char* kDepthVertex = R"(
uniform mat4 uViewProjection;
#ifdef MASKED
out vec3 vWorld;
#endif
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
#ifdef MASKED
  vWorld = world.xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

// There is no colour output; depth is written without the shader's help. With a mask, discarding
// keeps the cut part out of the depth too, so it casts no shadow.
const char* kDepthFragment = R"(
#ifdef MASKED
in vec3 vWorld;
#endif
void main() {
#ifdef MASKED
  ApplyMask(vWorld);
#endif
}
)";

// One triangle over the whole view at the far plane; each corner carries
// its view direction, which varies linearly across the screen.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = far.xyz - uEye * far.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vDirection;
out vec4 oColor;
void main() {
  oColor = vec4(SkyColor(vDirection), 1.0);
}
)";

// There is no model matrix: positions must already be in the space uViewProjection starts from.
// Locations must stay equal to DynamicAttrib.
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

// Geometry without a picture needs a white texture bound, which leaves vColor unchanged;
// GpuCache::TextureFor gives one for null.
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

// Corners come from the vertex number alone: 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one
// triangle that covers the whole view. Draw three vertices; core GL still wants a vertex array
// bound.
const char* kPresentVertex = R"(
void main() {
  gl_Position = vec4(vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord lies at pixel centres, so (10.5, 4.5) truncates to texel (10, 4) and nothing is
// filtered. Frame and viewport must match in size, with the viewport at the origin.
const char* kPresentFragment = R"(
precision highp float;
uniform sampler2D uFrame;
out vec4 oColor;
void main() {
  oColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";

// The reported length counts the closing zero. With no log it is 0, and the one zeroed byte kept
// here makes an empty string.
std::string InfoLog(GLuint id, bool program) {
  GLint len = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &len);
  std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1), '\0');
  program ? glGetProgramInfoLog(id, len, nullptr, text.data()) : glGetShaderInfoLog(id, len, nullptr, text.data());
  return text.data();
}

Shader Compile(GLenum kind, bool gles, const std::string& defines, std::initializer_list<const char*> parts,
               const char* label) {
  // #version has to come first, and the defines before the parts that test them. Parts are joined
  // in the order given, so one that declares a function must precede those that call it.
  std::string source = gles ? "#version 300 es\n" : "#version 330 core\n";
  source += defines;
  for (const char* part : parts) source += part;
  Shader s(glCreateShader(kind));
  const char* src = source.c_str();
  glShaderSource(s.Get(), 1, &src, nullptr);
  glCompileShader(s.Get());
  GLint ok = 0;
  glGetShaderiv(s.Get(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::Error(std::string("shader ") + label + " does not compile: " + InfoLog(s.Get(), false));
    return Shader();
  }
  return s;
}

Program Link(bool gles, const std::string& defines, std::initializer_list<const char*> vs,
             std::initializer_list<const char*> fs, const char* label) {
  // Both stages are compiled before either is tested, so one run logs the errors of both.
  Shader v = Compile(GL_VERTEX_SHADER, gles, defines, vs, label);
  Shader f = Compile(GL_FRAGMENT_SHADER, gles, defines, fs, label);
  if (!v || !f) return Program();
  Program p(glCreateProgram());
  glAttachShader(p.Get(), v.Get());
  glAttachShader(p.Get(), f.Get());
  glLinkProgram(p.Get());
  GLint ok = 0;
  glGetProgramiv(p.Get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    log::Error(std::string("shader ") + label + " does not link: " + InfoLog(p.Get(), true));
    return Program();
  }
  // The linked program no longer needs its shaders, and GL does not free a deleted shader while it
  // is still attached.
  glDetachShader(p.Get(), v.Get());
  glDetachShader(p.Get(), f.Get());
  return p;
}

// Values follow the order of SkyUniforms' members; all are GLint, so a swap would still compile.
SkyUniforms FindSky(GLuint p) {
  return {glGetUniformLocation(p, "uSky"), glGetUniformLocation(p, "uHorizon"), glGetUniformLocation(p, "uGround")};
}
MaskUniforms FindMask(GLuint p) {
  return {glGetUniformLocation(p, "uMasked"), glGetUniformLocation(p, "uMaskFromWorld")};
}

}  // namespace

// features is a mix of MeshFeature bits: 11 is kLit, kTextured and kFogged, giving three defines.
// A new bit needs an entry in this table.
bool BuildMeshProgram(bool gles, unsigned features, MeshProgram& out) {
  std::string defines;
  const std::pair<unsigned, const char*> names[] = {{kLit, "LIT"},        {kTextured, "TEXTURED"},
                                                    {kShadowed, "SHADOWED"}, {kFogged, "FOGGED"},
                                                    {kDetailed, "DETAILED"}, {kMasked, "MASKED"}};
  for (const auto& [bit, name] : names)
    if (features & bit) defines += std::string("#define ") + name + "\n";
  // kLight goes to both stages because it decides where light is worked out; with it in one only,
  // their varyings would differ. kSky is in the vertex stage because the fog's colour is found
  // there.
  out.program = Link(gles, defines, {kFloatPrecision, kInstanceInputs, kSky, kLight, kMeshVertex},
                     {kFloatPrecision, kMask, kLight, kMeshFragment}, "mesh");
  if (!out.program) return false;
  const GLuint p = out.program.Get();
  // A uniform the variant does not use gets location -1, which glUniform calls ignore.
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  out.viewProjection = at("uViewProjection");
  out.texture = at("uTexture");
  out.toLight = at("uToLight");
  out.lightColor = at("uLightColor");
  out.ambientSky = at("uAmbientSky");
  out.ambientGround = at("uAmbientGround");
  out.eye = at("uEye");
  out.detail = at("uDetail");
  out.detailScale = at("uDetailScale");
  // Samplers start at unit 0. A variant with both a shadow map and a plain texture needs separate
  // units set before drawing, as GL refuses two sampler types on one unit.
  out.shadowMap = at("uShadowMap");
  out.shadowMatrix = at("uShadowMatrix");
  out.shadowOffset = at("uShadowOffset");
  out.shadowStrength = at("uShadowStrength");
  out.shadowFade = at("uShadowFade");
  out.shadowTexel = at("uShadowTexel");
  out.fogRange = at("uFogRange");
  out.skyColors = FindSky(p);
  out.mask = FindMask(p);
  return true;
}

bool BuildDepthProgram(bool gles, bool masked, DepthProgram& out) {
  // Vertex shaders have highp floats by default, so only the fragment stage takes kFloatPrecision.
  out.program = Link(gles, masked ? "#define MASKED\n" : "", {kInstanceInputs, kDepthVertex},
                     {kFloatPrecision, kMask, kDepthFragment}, "depth");
  if (!out.program) return false;
  out.viewProjection = glGetUniformLocation(out.program.Get(), "uViewProjection");
  out.mask = FindMask(out.program.Get());
  return true;
}

bool BuildSkyProgram(bool gles, SkyProgram& out) {
  // kSky sits in the fragment stage here, unlike for meshes: one triangle has too few corners to
  // carry the gradient.
  out.program = Link(gles, "", {kSkyVertex}, {kFloatPrecision, kSky, kSkyFragment}, "sky");
  if (!out.program) return false;
  out.inverseViewProjection = glGetUniformLocation(out.program.Get(), "uInverseViewProjection");
  out.eye = glGetUniformLocation(out.program.Get(), "uEye");
  out.skyColors = FindSky(out.program.Get());
  return true;
}

bool BuildDynamicProgram(bool gles, DynamicProgram& out) {
  out.program = Link(gles, "", {kDynamicVertex}, {kDynamicFragment}, "dynamic");
  if (!out.program) return false;
  out.viewProjection = glGetUniformLocation(out.program.Get(), "uViewProjection");
  out.texture = glGetUniformLocation(out.program.Get(), "uTexture");
  return true;
}

// No matrix or attribute feeds this program; the frame's sampler is its one uniform.
bool BuildPresentProgram(bool gles, PresentProgram& out) {
  out.program = Link(gles, "", {kPresentVertex}, {kPresentFragment}, "present");
  if (!out.program) return false;
  out.frame = glGetUniformLocation(out.program.Get(), "uFrame");
  return true;
}

}  // namespace platform::render::gl
