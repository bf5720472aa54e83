#pragma once
// Plane geometry for touch areas and layout: rotation, point in rectangle,
// circle and triangle.
#include <glm/vec2.hpp>

class clGeoFunctions {
 public:
  // x, y, width, height; y grows upward, so y is the bottom edge.
  struct stRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
  };

  // Rotates (x, y) by aAngle degrees counter-clockwise about the origin, or
  // about (ox, oy).
  static void mRotate(float aAngle, float x, float y, float& Nx, float& Ny);
  static void mRotate(float aAngle, float x, float y, float ox, float oy, float& Nx, float& Ny);
  // Strictly inside: a point on an edge is outside.
  static bool mPointInRect(const glm::vec2& aPoint, const stRect& aRect);
  static bool mPointInRect(float px, float py, float x, float y, float w, float h);
  // Inside or on the circle.
  static bool mPointInCircle(const glm::vec2& aPoint, const glm::vec2& aCenter, float aRadius);
  static bool mPointInCircle(float px, float py, float cx, float cy, float aRadius);
  // Which side of the line 1 -> 2 the point is on: +1 left, -1 right, 0 on it.
  static int mOrientation(float x1, float y1, float x2, float y2, float px, float py);
  // Inside or on an edge of the triangle 1, 2, 3 (either winding).
  static bool mPointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
};
