#pragma once
// The two programs: lit, instanced meshes; and unlit, vertex-coloured
// geometry (sprites, text, lines, particles, the GUI). The sources are
// shared by GL 3.3 core and GLES 3.0; only the #version line differs.
#include <string>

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

struct MeshProgram {
  Program program;
  GLint viewProjection = -1, texture = -1, lit = -1, toLight = -1, lightColor = -1, ambient = -1;
  GLint masked = -1, maskFromWorld = -1;  // a mask volume's world-to-box matrix
};
struct DynamicProgram {
  Program program;
  GLint viewProjection = -1, texture = -1;
};

// False (and an "ERROR: " line with the compiler's words) on failure.
bool BuildMeshProgram(bool gles, MeshProgram& out);
bool BuildDynamicProgram(bool gles, DynamicProgram& out);

}  // namespace platform::render::gl
