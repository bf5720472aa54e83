// Number and text formatting, shuffling, hierarchy look-up, angles, the
// save path and the daily clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "game/core/clAuxFunctions.h"
#include "game/core/clGameDefs.h"
#include "platform/files/data_dir.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {

// Grouping counts digits only, so the sign never earns a separator: -999 stays "-999", not
// "-,999". The two int64_t limits are there because the size of the smallest value does not fit in
// int64_t, so a formatter that simply negated its input would overflow on that row.
TEST(GameFrameAux, FormatValueGroupsThousands) {
  const struct {
    int64_t value;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234, "1,234"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(clAuxFunctions::mFormatValue(c.value), c.expected) << c.value;
}

// The digit count is a minimum, not a width: 12345 with 4 still shows all five digits. Zeros are
// padded in first and take part in the grouping, so 7 with 4 becomes 0007 and then "0,007", and
// the sign comes on top of the count. Outside 2 to 11 the tested counts (0, 1 and 12) give neither
// padding nor separators.
TEST(GameFrameAux, FormatValueByDigitCountPadsWithZeros) {
  const struct {
    int64_t value;
    int digits;
    const char* expected;
  } cases[] = {
      {7, 2, "07"},
      {1234, 2, "1234"},  // "00" has no separator
      {7, 3, "007"},
      {1234, 4, "1,234"},
      {7, 4, "0,007"},
      {12345, 4, "12,345"},
      {7, 5, "00,007"},
      {7, 6, "000,007"},
      {7, 7, "0,000,007"},
      {1234567, 8, "01,234,567"},
      {7, 9, "000,000,007"},
      {7, 10, "0,000,000,007"},
      {7, 11, "00,000,000,007"},
      {-7, 4, "-0,007"},
      {1234, 1, "1234"},  // other counts: the plain number
      {1234, 0, "1234"},
      {1234, 12, "1234"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clAuxFunctions::mFormatValue(c.value, c.digits), c.expected) << c.value << " with " << c.digits;
}

// A line is only broken at a space, and only once the count is used up, so lines may run longer
// than the count. With 10, "CUT A TREE" fills the count and the space after it takes the break; in
// the rest the space after GET is only the 7th character, so the line runs on to the one after
// MORE. The space stays in front of the break.
TEST(GameFrameAux, BoxStringBreaksAfterTheSpacePastTheCount) {
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(10, "CUT A TREE TO GET MORE WOOD"),
            "CUT A TREE \nTO GET MORE \nWOOD\n");
  // Each input line is wrapped on its own and ended.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(10, "CUT A TREE TO GET\nMORE WOOD"),
            "CUT A TREE \nTO GET\nMORE WOOD\n");
  // A space that is a line's last character gets no break of its own.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(4, "ABCD "), "ABCD \n");
  // Empty text counts as one empty line, which is ended like the others.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(10, ""), "\n");
  // Words longer than the count are not split.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCount(3, "LUMBERJACK WINS"), "LUMBERJACK \nWINS\n");
}

TEST(GameFrameAux, BoxStringWithoutReturnsRunsTheInputLinesTogether) {
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(10, "CUT A TREE TO GET MORE WOOD"),
            "CUT A TREE \nTO GET MORE \nWOOD");
  // Breaks of the input vanish without leaving a space, so BUILD and THE fuse. Only breaks made by
  // the wrapping itself remain, as in the case above.
  EXPECT_EQ(clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(10, "BUILD\nTHE HUT"), "BUILDTHE HUT");
}

// A draw of exactly 1 is the dangerous end: scaled by the number of elements left it would point
// one past the last one. The expected order follows from swapping each position in turn with the
// last element: 0 and 4 give 4 1 2 3 0, then 4 0 2 3 1, then 4 0 1 3 2, then 4 0 1 2 3.
TEST(GameFrameAux, ShuffleStaysInsideTheArrayWhenTheDrawIsExactlyOne) {
  std::vector<int> a = {0, 1, 2, 3, 4};
  clAuxFunctions::mShuffle(a, [] { return 1.0f; });
  // Every pick lands on the last element.
  EXPECT_EQ(a, (std::vector<int>{4, 0, 1, 2, 3}));

  std::vector<int> b = {0, 1, 2, 3, 4};
  // A draw of 0 picks the first element not yet placed, so each one is swapped with itself and the
  // order stays. Picking from the whole array at each step would already move elements here.
  clAuxFunctions::mShuffle(b, [] { return 0.0f; });
  EXPECT_EQ(b, (std::vector<int>{0, 1, 2, 3, 4}));

  // Just below 1 picks the same as 1: the last element.
  std::vector<int> c = {0, 1, 2, 3, 4};
  clAuxFunctions::mShuffle(c, [] { return 0.9999f; });
  EXPECT_EQ(c, (std::vector<int>{4, 0, 1, 2, 3}));

  std::vector<int> none;
  // With no elements there is no last one to fall back on, so even a draw of 1 must not lead to an
  // access.
  clAuxFunctions::mShuffle(none, [] { return 1.0f; });
  EXPECT_TRUE(none.empty());
}

TEST(GameFrameAux, ShuffleWithTheGameRandomKeepsEveryElement) {
  // The fixed seed makes the check that the order changed repeatable; a free draw could, however
  // rarely, give the original order back.
  platform::random().Seed(12345);
  std::vector<int> a(50);
  std::iota(a.begin(), a.end(), 0);
  const std::vector<int> original = a;
  clAuxFunctions::mShuffle(a);
  EXPECT_NE(a, original);
  // Sorting undoes the order alone, so equality afterwards shows that no element was lost or
  // doubled.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, original);
}

// Zero has one digit, which a loop dividing by ten until nothing is left would miss. The last two
// rows sit at the top of the int range, where the next power of ten no longer fits in an int.
TEST(GameFrameAux, NumberCountCountsDecimalDigits) {
  const struct {
    int n;
    int digits;
  } cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {99999, 5}, {1000000000, 10}, {2147483647, 10}};
  for (const auto& c : cases) EXPECT_EQ(clAuxFunctions::mGetNumberCount(c.n), c.digits) << c.n;
}

TEST(GameFrameAux, ReverseStringKeepsMultiByteCharactersWhole) {
  EXPECT_EQ(clAuxFunctions::mReverseString("abc"), "cba");
  EXPECT_EQ(clAuxFunctions::mReverseString(""), "");
  // The ñ is the two bytes C3 B1, and reversing byte by byte would leave B1 C3, which is not valid
  // UTF-8. The literals are split because a hex escape swallows every hex digit that follows, and
  // both a and b are hex digits.
  EXPECT_EQ(clAuxFunctions::mReverseString("a\xC3\xB1" "b"), "b\xC3\xB1" "a");  // a ñ b
}

TEST(GameFrameAux, TransformParentByNameMatchesPrefixIgnoringCaseUpTo99Ancestors) {
  platform::Scene scene;
  platform::Object& building = scene.CreateObject("BuildingA");
  platform::Object& floor = scene.CreateObject("Floor", &building.GetTransform());
  platform::Object& door = scene.CreateObject("Door", &floor.GetTransform());
  platform::Transform* doorT = &door.GetTransform();
  // The search begins at the given transform itself and then climbs, so DOOR finds the door while
  // "building" passes Floor and matches the start of BuildingA.
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(doorT, "building"), &building.GetTransform());
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(doorT, "DOOR"), doorT);
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(doorT, "Window"), nullptr);
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(nullptr, "Door"), nullptr);

  // A chain of 100 links under FarRoot: from the last link FarRoot is the
  // 100th ancestor and out of reach; from the one above it, the 99th.
  platform::Object& far = scene.CreateObject("FarRoot");
  platform::Transform* t = &far.GetTransform();
  for (int i = 0; i < 100; ++i) t = &scene.CreateObject("Link", t).GetTransform();
  // Every link bears this name; the nearest match wins, which is the starting link.
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(t, "Link"), t);
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(t, "FarRoot"), nullptr);
  EXPECT_EQ(clAuxFunctions::mGetTransformParentByName(t->Parent(), "FarRoot"), &far.GetTransform());
}

TEST(GameFrameAux, SetLayerRecursivelyByNameAndIgnoresUnknownNames) {
  platform::Scene scene;
  platform::Object& root = scene.CreateObject("Root");
  platform::Object& child = scene.CreateObject("Child", &root.GetTransform());
  clAuxFunctions::mSetLayerRecursively(root, clGameDefs::cLAYERMASK_PLAYER);
  const int player = platform::LayerFromName(clGameDefs::cLAYERMASK_PLAYER);
  // The name has to resolve to a real layer first, or the comparisons below would say nothing
  // about the game's layer.
  ASSERT_GE(player, 0);
  EXPECT_EQ(root.Layer(), player);
  EXPECT_EQ(child.Layer(), player);
  // An unknown name must leave the whole tree as it was, not move it to some fallback layer.
  clAuxFunctions::mSetLayerRecursively(root, "NoSuchLayer");
  EXPECT_EQ(root.Layer(), player);
  EXPECT_EQ(child.Layer(), player);
}

TEST(GameFrameAux, RaycastHitsOnlyWithinReachAlongTheRayOnTheMaskedLayers) {
  platform::physics::PhysicsWorld world;  // outlives the scene and its colliders
  platform::Scene scene;
  // The mask -1 has every bit set, so no layer is filtered out and only the lack of physics can
  // explain the miss.
  EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, 1}, -1));  // no physics yet: nothing to hit
  scene.AddSystem(&world);
  // mRaycast is given no world, so it depends on the one entered in the services.
  scene.GetServices().physics = &world;
  platform::Object& wall = scene.CreateObject("Wall");
  wall.GetTransform().SetPosition({0, 0, 5});
  wall.SetLayer(platform::LayerFromName(clGameDefs::cLAYERMASK_COLLISION));
  wall.AddComponent<platform::BoxCollider>();

  // LayerMask yields one bit per named layer, not a layer number, and mRaycast takes that mask as
  // an int.
  const int collision = static_cast<int>(platform::LayerMask({clGameDefs::cLAYERMASK_COLLISION}));
  const int ground = static_cast<int>(platform::LayerMask({clGameDefs::cLAYERMASK_GROUND}));
  EXPECT_TRUE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, 1}, collision));
  EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 3, {0, 0, 1}, collision));   // stops short
  EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, -1}, collision));  // the other way
  EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, 1}, ground));      // not its layer
}

// The texture has to go into the renderer's own property block. Written to the material it would
// show on both sprites, since they share it, and a fresh block in place of the old one would drop
// the red tint set beforehand. The checks cover both mistakes.
TEST(GameFrameAux, TextureGoesOnOneRendererOnlyAndKeepsItsOtherOverrides) {
  platform::Scene scene;
  auto* sprite = scene.CreateObject("Icon").AddComponent<platform::SpriteRenderer>();
  auto* other = scene.CreateObject("Other").AddComponent<platform::SpriteRenderer>();
  auto shared = std::make_shared<platform::render::Material>();
  sprite->SetSharedMaterial(shared);
  other->SetSharedMaterial(shared);
  platform::render::PropertyBlock tint;
  tint.SetColor("_Color", {1, 0, 0, 1});
  sprite->SetPropertyBlock(tint);

  auto texture = std::make_shared<platform::render::Texture>(2, 2);
  clAuxFunctions::mSetTextureOnSpriteRenderer(texture, *sprite);
  // This must stop the test, because the next line dereferences the optional.
  ASSERT_TRUE(sprite->GetPropertyBlock().MainTexture().has_value());
  EXPECT_EQ(*sprite->GetPropertyBlock().MainTexture(), texture);
  EXPECT_EQ(sprite->GetPropertyBlock().MainColor(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(shared->texture, nullptr);
  EXPECT_FALSE(other->GetPropertyBlock().MainTexture().has_value());
}

TEST(GameFrameAux, UniqueIdentifiersAreWellFormedAndDiffer) {
  // The form of a random (version 4) UUID in lower case: the third group starts with 4, and the
  // fourth with 8, 9, a or b, which carry the variant bits.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::string a = clAuxFunctions::mGetUniqueIdentifier();
  const std::string b = clAuxFunctions::mGetUniqueIdentifier();
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  EXPECT_TRUE(std::regex_match(b, form)) << b;
  EXPECT_NE(a, b);
}

TEST(GameFrameAux, SavePathIsTheDataFolderWithOneTrailingSlash) {
  platform::SetDataDirOverride("/tmp/emberfall-frame-save");
  EXPECT_EQ(clAuxFunctions::mGetApplicationSavePath(), "/tmp/emberfall-frame-save/");
  platform::SetDataDirOverride("/tmp/emberfall-frame-save/");
  EXPECT_EQ(clAuxFunctions::mGetApplicationSavePath(), "/tmp/emberfall-frame-save/");
  // The override is set through a free function and outlives the test, so it is cleared here to
  // keep later tests off this folder.
  platform::SetDataDirOverride({});
}

TEST(GameFrameAux, DistancesAndAngles) {
  // Height is ignored: the points differ by 3 in x and 4 in z, which gives 5 although they are 12
  // apart in y.
  EXPECT_FLOAT_EQ(clAuxFunctions::FlatDistance({0, 5, 0}, {3, -7, 4}), 5.0f);
  EXPECT_TRUE(clAuxFunctions::mIsApproximately(1.0f, 1.5f, 1.0f));
  EXPECT_FALSE(clAuxFunctions::mIsApproximately(1.0f, 2.0f, 1.0f));  // strictly less than the tolerance
  EXPECT_FALSE(clAuxFunctions::mIsMobile());

  const glm::vec3 up(0, 1, 0);
  // The sign follows the right-hand rule about the axis: x cross -z is +y, the same way as up, so
  // the turn counts as positive.
  EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {0, 0, -1}, up), 90.0f, 1e-4f);
  EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {0, 0, 1}, up), -90.0f, 1e-4f);
  EXPECT_NEAR(clAuxFunctions::mAngleSigned({1, 0, 0}, {1, 0, 0}, up), 0.0f, 1e-4f);

  auto yaw = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); };
  const struct {
    // The result is the turn from a to b by the shorter way. From 170 to -170 the plain difference
    // is -340, and a full turn added makes it 20.
    float a, b, expected;
  } headings[] = {{0, 90, 90}, {90, 0, -90}, {170, -170, 20}, {-170, 170, -20}, {30, 30, 0}};
  for (const auto& h : headings)
    EXPECT_NEAR(clAuxFunctions::mGetSignedAngleOn2DPlane(yaw(h.a), yaw(h.b)), h.expected, 1e-3f)
        << h.a << " -> " << h.b;
}

// The moment judged is the start, less the second argument and plus the third, both in seconds.
// With 22:00, 1800 and 3600 it is 22:30, which leaves 5400 seconds to midnight. Once that moment
// leaves the day of the start, on either side, the result is 0.
TEST(GameFrameAux, Time24hCountsTicksToMidnightWhileTheDayLasts) {
  using namespace std::chrono;
  // One tick is 100 nanoseconds.
  constexpr int64_t kTicksPerSecond = 10'000'000;
  // The time is built as local time with no zone attached, so the expected values do not depend on
  // where the test runs.
  const clAuxFunctions::tLocalTime start =
      time_point_cast<clAuxFunctions::tTicks>(local_days{year{2024} / March / 10} + hours{22});
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, 0, 3600), 3600 * kTicksPerSecond);
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, 1800, 3600), 5400 * kTicksPerSecond);
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, 0, 0), 7200 * kTicksPerSecond);
  // Midnight itself belongs to the next day.
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, 0, 7200), 0);
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, 0, 7199), 1 * kTicksPerSecond);
  // Far enough back it is the day before.
  EXPECT_EQ(clAuxFunctions::mAvaliateTime24h(start, 23 * 3600, 0), 0);
}

}  // namespace
