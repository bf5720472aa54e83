// Menu hit-testing: which 2D collider is under a touch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/physics/physics2d.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

using namespace platform;
namespace p2 = platform::physics2d;

// Checks 2D box colliders against points, camera rays and rays within the plane. Menu builds
// overlapping boxes at different depths, and its At helper turns a point query into an object
// name, so that the table and the state test can compare plain text. Where boxes overlap, the one
// with the smaller z is expected, as the camera looks along +z. The last test uses its own scene
// with two boxes in a row, to check distances and edge normals.
constexpr int kUI = 5, kSwipe = 12;

// A menu: a full-width panel at z = 1, a button on it at z = 0 (nearer the
// camera at z = -10), a tilted-over badge, and a swipe strip.
struct Menu {
  Scene scene;
  // Returns the collider so that the constructor can go on to change its transform, as it does for
  // the badge.
  BoxCollider2D* Add(const std::string& name, const glm::vec3& at, const glm::vec2& size, int layer = kUI) {
    Object& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    auto* c = o.AddComponent<BoxCollider2D>();
    c->size = size;
    return c;
  }
  Menu() {
    Add("Panel", {0, 0, 1}, {10, 10});
    // Covers x 1 to 3 and y 1.5 to 2.5, wholly within the panel's -5 to 5, so a miss on the button
    // falls through to the panel.
    Add("Button", {2, 2, 0}, {2, 1});
    BoxCollider2D* badge = Add("Badge", {-3, 3, 0.5f}, {1, 1});
    badge->GetTransform().SetEulerAngles({0, 0, 45});  // a diamond, reaching 0.707 from its centre
    // Lies over the panel's lower part, y -4.5 to -3.5, but on another layer, which lets the masks
    // choose between the two.
    Add("Strip", {0, -4, 0.2f}, {10, 1}, kSwipe);
  }
  // Gives an empty string when nothing is hit, so a miss can be compared like any name.
  std::string At(const glm::vec2& p, uint32_t mask = physics::kDefaultRaycastLayers) {
    Collider2D* c = p2::OverlapPoint(scene, p, mask);
    return c ? c->GetObject().Name() : "";
  }
};

struct PointCase {
  const char* name;
  glm::vec2 point;
  uint32_t mask;
  const char* expect;
};

class Physics2DPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(Physics2DPoint, FindsTheColliderNearestTheCamera) {
  Menu m;
  EXPECT_EQ(m.At(GetParam().point, GetParam().mask), GetParam().expect);
}

const auto kDefault = physics::kDefaultRaycastLayers;

// The point (3, 2.5) is exactly the button's corner, so edges count as inside. The two diamond
// cases tell a turned box from an upright one: 0.65 above the centre is outside an upright half
// size of 0.5 but within 0.707, while an offset of (0.45, 0.45) fits the upright box but sums to
// 0.9, beyond the diamond's 0.707.
INSTANTIATE_TEST_SUITE_P(
    Physics, Physics2DPoint,
    ::testing::Values(PointCase{"button_over_panel", {2, 2}, kDefault, "Button"},
                      PointCase{"button_edge", {3, 2.5f}, kDefault, "Button"},
                      PointCase{"just_off_the_button", {3.05f, 2}, kDefault, "Panel"},
                      PointCase{"panel_alone", {-1, -1}, kDefault, "Panel"},
                      PointCase{"outside_everything", {6, 0}, kDefault, ""},
                      PointCase{"diamond_tip", {-3, 3.65f}, kDefault, "Badge"},
                      PointCase{"diamond_corner_cut_off", {-2.55f, 3.45f}, kDefault, "Panel"},
                      PointCase{"strip_nearer_than_panel", {4, -4}, kDefault, "Strip"},
                      PointCase{"mask_of_the_strip_only", {2, 2}, 1u << kSwipe, ""},
                      PointCase{"mask_finds_the_strip", {4, -4}, 1u << kSwipe, "Strip"},
                      PointCase{"mask_skips_the_strip", {4, -4}, 1u << kUI, "Panel"},
                      PointCase{"nan_point", {std::numeric_limits<float>::quiet_NaN(), 0}, kDefault, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics2D, DisabledInactiveAndDestroyedCollidersAreNotFound) {
  Menu m;
  Object* button = m.scene.Find("Button");
  auto* c = button->GetComponent<BoxCollider2D>();
  // Switches off the component alone; the object's own active flag is tried separately below.
  c->SetEnabled(false);
  EXPECT_EQ(m.At({2, 2}), "Panel");
  c->SetEnabled(true);
  EXPECT_EQ(m.At({2, 2}), "Button");
  button->SetActive(false);
  EXPECT_EQ(m.At({2, 2}), "Panel");
  // Made active again first, so that the panel showing through afterwards is due to the
  // destruction and not to the inactive state.
  button->SetActive(true);
  m.scene.DestroyImmediate(button);
  EXPECT_EQ(m.At({2, 2}), "Panel");
  // The offset and a scaled parent shape the outline.
  Object& holder = m.scene.CreateObject("Holder");
  holder.GetTransform().SetLocalScale({2, 2, 1});
  Object& knob = m.scene.CreateObject("Knob", &holder.GetTransform());
  knob.GetTransform().SetLocalPosition({0, 0, -1});
  auto* k = knob.AddComponent<BoxCollider2D>();
  // The parent's scale of 2 applies to the offset and to the default size of 1, giving x 5 to 7
  // and y -1 to 1. The points below lie just inside and just outside that, and all are beyond the
  // panel's edge at x = 5.
  k->offset = {3, 0};  // centre at world x = 6
  EXPECT_EQ(m.At({6.9f, 0.9f}), "Knob");
  EXPECT_EQ(m.At({5.1f, -0.9f}), "Knob");
  EXPECT_EQ(m.At({7.1f, 0}), "");
}

TEST(Physics2D, ACameraRayHitsTheNearestColliderInItsPlane) {
  Menu m;
  // Writes a hit as the name and the distance in rounded tenths, so 10.39 becomes "@104" and one
  // comparison covers both.
  auto name = [&](const physics::Ray& ray, float distance = physics::kInfinity) {
    auto hit = p2::GetRayIntersection(m.scene, ray, distance);
    return hit ? hit->object->Name() + "@" + std::to_string(static_cast<int>(std::lround(hit->distance * 10))) : "";
  };
  EXPECT_EQ(name({{2, 2, -10}, {0, 0, 1}}), "Button@100");
  EXPECT_EQ(name({{-1, -1, -10}, {0, 0, 1}}), "Panel@110");
  // A reach of 10.5 from z = -10 ends at z = 0.5, past the button at 0 but short of the panel at
  // 1.
  EXPECT_EQ(name({{2, 2, -10}, {0, 0, 1}}, 10.5f), "Button@100");
  EXPECT_EQ(name({{-1, -1, -10}, {0, 0, 1}}, 10.5f), "") << "the panel lies beyond the reach";
  EXPECT_EQ(name({{2, 2, -10}, {0, 0, -1}}), "") << "looking away";
  EXPECT_EQ(name({{2, 2, -10}, {0, 0, 0}}), "");
  // A slanted ray from a perspective camera meets the button where it points.
  EXPECT_EQ(name({{0, 0, -10}, glm::normalize(glm::vec3(2, 2, 10))}), "Button@104");
  // This direction is not of unit length. It meets z = 0 after ten times its length, at (2, 2),
  // and the reported point must not depend on that length.
  auto hit = p2::GetRayIntersection(m.scene, {{0, 0, -10}, {0.2f, 0.2f, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 2, 1e-4f);
  EXPECT_NEAR(hit->point.y, 2, 1e-4f);
}

TEST(Physics2D, RaysInThePlaneStopAtTheFirstEdge) {
  Scene s;
  // Boxes are centred on the given point, so Near covers x 2.5 to 3.5, Far x 7.5 to 8.5, and both
  // y -1 to 1.
  auto add = [&](const char* name, glm::vec2 at, glm::vec2 size) {
    Object& o = s.CreateObject(name);
    o.GetTransform().SetPosition({at, 0});
    o.AddComponent<BoxCollider2D>()->size = size;
  };
  add("Near", {3, 0}, {1, 2});
  add("Far", {8, 0}, {1, 2});
  auto hit = p2::Raycast(s, {0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Near");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
  // From the other side the far face is met, facing the other way.
  hit = p2::Raycast(s, {5.5f, 0.5f}, {-2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Near");
  EXPECT_NEAR(hit->distance, 2, 1e-4f);
  EXPECT_NEAR(hit->normal.x, 1, 1e-4f);
  // Entering through the top.
  hit = p2::Raycast(s, {8, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Far");
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
  EXPECT_NEAR(hit->distance, 4, 1e-4f);
  // Starting inside: met at once.
  hit = p2::Raycast(s, {3, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Near");
  EXPECT_EQ(hit->distance, 0);
  // The near face is 2.5 away, just beyond this reach.
  EXPECT_FALSE(p2::Raycast(s, {0, 0}, {1, 0}, 2.4f)) << "too short";
  EXPECT_FALSE(p2::Raycast(s, {0, 0}, {0, 0})) << "no direction";
  EXPECT_FALSE(p2::Raycast(s, {0, 5}, {1, 0})) << "passes above";
}

}  // namespace
