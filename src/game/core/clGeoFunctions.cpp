/*
 * Stateless plane tests and rotations, all in plain floats. The vector overloads unpack their
 * arguments and forward to the float ones, so each rule about edges is decided in one place. The
 * triangle test is built on mOrientation and depends on its 0 for points lying on a line.
 */
#include "game/core/clGeoFunctions.h"

#include <cmath>

#include <glm/trigonometric.hpp>

// Inputs are taken by value, so a caller may pass the same variables as input and output. Turning
// (1, 0) by 90 degrees gives about (0, 1).
void clGeoFunctions::mRotate(float aAngle, float x, float y, float& Nx, float& Ny) {
  const float r = glm::radians(aAngle);
  const float c = std::cos(r);
  const float s = std::sin(r);
  Nx = x * c - y * s;
  Ny = x * s + y * c;
}

// Shifts the pivot to the origin, rotates, then shifts back: (3, 2) about (2, 2) by 90 degrees
// becomes (1, 0), then (0, 1), then (2, 3).
void clGeoFunctions::mRotate(float aAngle, float x, float y, float ox, float oy, float& Nx, float& Ny) {
  mRotate(aAngle, x - ox, y - oy, Nx, Ny);
  Nx += ox;
  Ny += oy;
}

bool clGeoFunctions::mPointInRect(const glm::vec2& aPoint, const stRect& aRect) {
  return mPointInRect(aPoint.x, aPoint.y, aRect.x, aRect.y, aRect.width, aRect.height);
}

// A zero or negative width or height contains no point.
bool clGeoFunctions::mPointInRect(float px, float py, float x, float y, float w, float h) {
  return px > x && px < x + w && py > y && py < y + h;
}

bool clGeoFunctions::mPointInCircle(const glm::vec2& aPoint, const glm::vec2& aCenter, float aRadius) {
  return mPointInCircle(aPoint.x, aPoint.y, aCenter.x, aCenter.y, aRadius);
}

// Compares squares to avoid a root: offset (3, 4) with radius 5 gives 25 <= 25, inside.
bool clGeoFunctions::mPointInCircle(float px, float py, float cx, float cy, float aRadius) {
  const float dx = px - cx;
  const float dy = py - cy;
  return dx * dx + dy * dy <= aRadius * aRadius;
}

int clGeoFunctions::mOrientation(float x1, float y1, float x2, float y2, float px, float py) {
  const float cross = (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
  return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

bool clGeoFunctions::mPointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3,
                                      float y3) {
  const int a = mOrientation(x1, y1, x2, y2, px, py);
  const int b = mOrientation(x2, y2, x3, y3, px, py);
  const int c = mOrientation(x3, y3, x1, y1, px, py);
  // A point is outside only when it lies left of one edge and right of another. Zeros count for
  // neither side, which admits the edges, and a reversed winding merely flips all the signs.
  const bool anyLeft = a > 0 || b > 0 || c > 0;
  const bool anyRight = a < 0 || b < 0 || c < 0;
  return !(anyLeft && anyRight);
}
