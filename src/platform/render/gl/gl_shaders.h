#pragma once
// The programs: instanced meshes, in variants by what they need (light,
// texture, shadows, fog, detail, a mask); depth-only meshes for the shadow
// map; the sky behind everything; unlit, vertex-coloured geometry
// (sprites, text, lines, particles, the GUI); and the copy of the frame
// onto the window. Mesh variants rather than switches: the software driver
// runs both sides of every branch, so a switched-off feature would cost as
// much as a used one. The sources are shared by GL 3.3 core and GLES 3.0;
// only the #version line differs.
#include <cstdint>

#include "platform/render/gl/gl_object.h"

namespace platform::render::gl {

// Attribute locations.
enum MeshAttrib : GLuint {
  kPosition = 0,
  kNormal = 1,
  kUv = 2,
  kModel0 = 3,   // 3 … 6: model matrix columns, per instance
  kNormal0 = 7,  // 7 … 9: normal matrix columns, per instance
  kTint = 10,    // per instance
};
enum DynamicAttrib : GLuint { kDynPosition = 0, kDynUv = 1, kDynColor = 2 };

// Texture units.
enum TextureUnit : GLint { kUnitMain = 0, kUnitDetail = 1, kUnitShadow = 2 };

// The sky's colours, shared by the sky and the fog over meshes.
struct SkyUniforms {
  GLint sky = -1, horizon = -1, ground = -1;
};
struct MaskUniforms {
  GLint masked = -1, maskFromWorld = -1;  // a mask volume's world-to-box matrix
};

// What a mesh variant does, as bits.
enum MeshFeature : unsigned {
  kLit = 1,       // shaded by the light and the ambient
  kTextured = 2,  // samples its texture (else only the colour)
  kShadowed = 4,  // lit, and darkened where the shadow map says
  kFogged = 8,    // melts into the sky with distance
  kDetailed = 16, // the material's detail texture over it
  kMasked = 32,   // cut by a mask volume
  kMeshFeatureCount = 64,
};

struct MeshProgram {
  Program program;
  GLint viewProjection = -1, texture = -1, toLight = -1, lightColor = -1;
  GLint ambientSky = -1, ambientGround = -1, eye = -1;
  GLint detail = -1, detailScale = -1;
  GLint shadowMap = -1, shadowMatrix = -1, shadowOffset = -1, shadowStrength = -1, shadowFade = -1,
        shadowTexel = -1;
  GLint fogRange = -1;
  SkyUniforms skyColors;
  MaskUniforms mask;
  uint64_t passSet = 0;  // the renderer's pass whose uniforms it holds
};
// Depth only; the masked variant cuts by a mask volume. Without the cut
// the software rasteriser tests depth before running the shader at all.
struct DepthProgram {
  Program program;
  GLint viewProjection = -1;
  MaskUniforms mask;
};
struct SkyProgram {
  Program program;
  GLint inverseViewProjection = -1, eye = -1;
  SkyUniforms skyColors;
};
struct DynamicProgram {
  Program program;
  GLint viewProjection = -1, texture = -1;
};
// The finished frame onto the window, texel for texel. A draw of our own
// rather than a blit: the driver's blit builds its shaders anew in every
// process (a third of the boot on the software driver), ours come from
// its shader cache.
struct PresentProgram {
  Program program;
  GLint frame = -1;
};

// False (and an "ERROR: " line with the compiler's words) on failure.
bool BuildMeshProgram(bool gles, unsigned features, MeshProgram& out);
bool BuildDepthProgram(bool gles, bool masked, DepthProgram& out);
bool BuildSkyProgram(bool gles, SkyProgram& out);
bool BuildDynamicProgram(bool gles, DynamicProgram& out);
bool BuildPresentProgram(bool gles, PresentProgram& out);

}  // namespace platform::render::gl
