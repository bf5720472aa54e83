#pragma once
// A camera: perspective (vertical field of view) or orthographic (half
// height). Cameras draw in order of depth, lowest first; each clears what
// its clear flags say and draws the layers in its culling mask.
//
// Screen points are pixels from the bottom-left corner (as touches are),
// with z the distance in world units in front of the camera.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace platform {

enum class CameraClear {
  Color = 0,      // background colour and depth
  DepthOnly = 1,  // keeps what earlier cameras drew (the menu camera)
  Nothing = 2,
  Sky = 3,        // the environment's sky behind everything, and its fog over what is far
};

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  static constexpr int kDefaultWidth = 768;
  static constexpr int kDefaultHeight = 1024;

  float fieldOfView = 60;  // vertical, degrees
  float aspect = 0;        // width / height; 0 follows the viewport
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height, world units
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClear clearFlags = CameraClear::Color;
  float depth = 0;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws layer n
  glm::vec4 viewport{0, 0, 1, 1};      // x, y, width, height as fractions, from the bottom-left

  // The aspect in use: the field when set, else the viewport's.
  float Aspect() const;
  void ResetAspect() { aspect = 0; }
  // The frame it draws into: the renderer's screen, else 768 x 1024.
  glm::ivec2 ScreenSize() const;
  // The viewport in pixels: x, y (from the bottom-left), width, height.
  glm::ivec4 PixelRect() const;
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;

  // Layer names for templates: "cullingLayers": ["Default", "UI"].
  void SetCullingLayers(const std::vector<std::string>& names);
};

}  // namespace platform
