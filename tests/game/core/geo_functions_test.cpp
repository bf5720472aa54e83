// Plane geometry: rotation and the point-inside tests, borders included.
#include <gtest/gtest.h>

#include "game/core/clGeoFunctions.h"

namespace {

// Angles are in degrees, and the result comes back through the last two arguments.
TEST(GameFrameGeo, RotateCounterClockwiseAboutOriginOrAPoint) {
  float x = 0, y = 0;
  clGeoFunctions::mRotate(90, 1, 0, x, y);
  EXPECT_NEAR(x, 0, 1e-6f);
  EXPECT_NEAR(y, 1, 1e-6f);
  clGeoFunctions::mRotate(-90, 1, 0, x, y);
  EXPECT_NEAR(x, 0, 1e-6f);
  EXPECT_NEAR(y, -1, 1e-6f);
  // The point is turned by its offset from the centre: (2, 1) about (1, 1) has offset (1, 0),
  // which becomes (0, 1) and lands on (1, 2).
  clGeoFunctions::mRotate(90, 2, 1, 1, 1, x, y);
  EXPECT_NEAR(x, 1, 1e-6f);
  EXPECT_NEAR(y, 2, 1e-6f);
  clGeoFunctions::mRotate(180, 3, 5, 1, 1, x, y);
  EXPECT_NEAR(x, -1, 1e-5f);
  EXPECT_NEAR(y, -3, 1e-5f);
}

TEST(GameFrameGeo, PointInRectIsStrictlyInside) {
  const clGeoFunctions::stRect r{10, 20, 30, 40};  // x 10 ... 40, y 20 ... 60
  const struct {
    float px, py;
    bool inside;
    const char* what;
  } cases[] = {
      {25, 40, true, "centre"},     {10, 40, false, "left border"},  {40, 40, false, "right border"},
      {25, 20, false, "bottom border"}, {25, 60, false, "top border"}, {10, 20, false, "corner"},
      {10.001f, 40, true, "just inside left"}, {9, 40, false, "left of it"}, {25, 61, false, "above it"},
  };
  // Both overloads run on each row so that they cannot drift apart on the borders.
  for (const auto& c : cases) {
    EXPECT_EQ(clGeoFunctions::mPointInRect({c.px, c.py}, r), c.inside) << c.what;
    EXPECT_EQ(clGeoFunctions::mPointInRect(c.px, c.py, r.x, r.y, r.width, r.height), c.inside) << c.what;
  }
}

// Unlike the rectangle, the border counts as inside: (4, 1) is exactly 3 from the centre (1, 1).
// Off the axes, (3, 3) is about 2.83 away and (4, 4) about 4.24.
TEST(GameFrameGeo, PointInCircleIncludesTheCircleItself) {
  const struct {
    float px, py;
    bool inside;
    const char* what;
  } cases[] = {
      {1, 1, true, "centre"}, {4, 1, true, "on the circle"}, {1, -2, true, "on the circle below"},
      {4.01f, 1, false, "just outside"}, {3, 3, true, "inside off-axis"}, {4, 4, false, "outside off-axis"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clGeoFunctions::mPointInCircle(c.px, c.py, 1, 1, 3), c.inside) << c.what;
    EXPECT_EQ(clGeoFunctions::mPointInCircle({c.px, c.py}, {1, 1}, 3), c.inside) << c.what;
  }
}

TEST(GameFrameGeo, OrientationAndPointInTriangle) {
  // The sign tells on which side of the line from the first point to the second the third one
  // lies: 1 for left, -1 for right, 0 for on the line.
  EXPECT_EQ(clGeoFunctions::mOrientation(0, 0, 1, 0, 0.5f, 1), 1);
  EXPECT_EQ(clGeoFunctions::mOrientation(0, 0, 1, 0, 0.5f, -1), -1);
  EXPECT_EQ(clGeoFunctions::mOrientation(0, 0, 1, 0, 2, 0), 0);

  const struct {
    float px, py;
    bool inside;
    const char* what;
  } cases[] = {
      {1, 1, true, "inside"},   {2, 0, true, "on an edge"}, {0, 0, true, "a corner"},
      {4, 4, false, "outside"}, {-1, 1, false, "beside"},   {2, 4.01f, false, "just past the apex"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clGeoFunctions::mPointInTriangle(c.px, c.py, 0, 0, 4, 0, 2, 4), c.inside) << c.what << " (ccw)";
    // The same triangle with its corners in the opposite order, which flips every orientation
    // sign; the answer must not depend on the winding.
    EXPECT_EQ(clGeoFunctions::mPointInTriangle(c.px, c.py, 0, 0, 2, 4, 4, 0), c.inside) << c.what << " (cw)";
  }
}

}  // namespace
