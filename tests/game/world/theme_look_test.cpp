// Each level and location as shipped carries its theme's sky, ambient and
// fog, which the renderer picks up; one theme looks the same wherever it is
// used (its grounds one palette too), the themes differ from one another,
// and a location's look wins over the level built beside it. Grounds get a
// detail texture and throw no shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/clGameRefs.h"
#include "game/flow/flow_test_util.h"
#include "platform/log/log.h"
#include "platform/render/environment.h"
#include "platform/render/frame_plan.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"
#include "game/world/clMainCamera.h"

namespace {

using platform::render::Atmosphere;

bool Same(const Atmosphere& a, const Atmosphere& b) {
  return a.sky == b.sky && a.horizon == b.horizon && a.ground == b.ground && a.ambientSky == b.ambientSky &&
         a.ambientGround == b.ambientGround && a.fogStart == b.fogStart && a.fogEnd == b.fogEnd;
}

class ThemeLook : public flow_test::ShippedResourcesTest {
 protected:
  void SetUp() override {
    ShippedResourcesTest::SetUp();
    clGameRefs::pMainCamera.mAssign(scene.CreateObject("MainCamera"));  // the city culls from it
  }
  // The look the renderer takes from the theme's own template.
  Atmosphere ThemeOf(const std::string& theme) {
    platform::Scene alone;
    platform::Object* o = alone.Instantiate("Environments/" + theme);
    EXPECT_TRUE(o) << theme;
    return platform::render::AtmosphereOf(o ? o->GetComponent<platform::Environment>() : nullptr);
  }
};

TEST_F(ThemeLook, EveryLevelAndLocationDrawsWithItsThemesSkyAmbientAndFog) {
  const std::map<std::string, std::string> themes = {
      {"Levels/Level_00", "Meadow"}, {"Levels/Level_01", "Meadow"}, {"Levels/Level_02", "Meadow"},
      {"Levels/Level_03", "Spring"}, {"Levels/Level_04", "Meadow"}, {"Levels/Level_05", "Farm"},
      {"Levels/Level_06", "Blossom"}, {"Levels/Level_07", "Gravel"}, {"Levels/Level_08", "Bloom"},
      {"Levels/Level_09", "Snow"},   {"World/Shelter", "Shelter"},  {"World/Market", "Market"},
      {"World/City", "City"}};
  std::map<std::string, Atmosphere> byTheme;
  std::map<std::string, std::vector<glm::vec4>> groundByTheme;
  for (const auto& [path, theme] : themes) {
    SCOPED_TRACE(path);
    platform::log::Capture logs;
    platform::Object* root = scene.Instantiate(path);
    ASSERT_TRUE(root);
    EXPECT_EQ(logs.Count("WARNING"), 0u) << logs.Lines().front();
    root->SetActive(true);
    const Atmosphere seen = platform::render::CollectScene(scene).atmosphere;
    const Atmosphere want = ThemeOf(theme);
    EXPECT_TRUE(Same(seen, want)) << "drawn with " << theme << "'s look";
    EXPECT_FALSE(Same(seen, platform::render::AtmosphereOf(nullptr))) << "not the renderer's defaults";
    EXPECT_TRUE(seen.HasFog());
    EXPECT_GT(seen.fogStart, 15) << "the play area stays clear";
    byTheme.emplace(theme, seen);

    // The ground: detailed, and no caster of its own.
    platform::Object* ground = root->FindChild("Ground");
    ASSERT_TRUE(ground);
    std::vector<platform::MeshRenderer*> tiles = ground->GetComponentsInChildren<platform::MeshRenderer>();
    ASSERT_FALSE(tiles.empty());
    std::vector<glm::vec4> colors;
    for (const platform::MeshRenderer* tile : tiles) {
      const platform::render::Material* m = tile->SharedMaterial().get();
      ASSERT_TRUE(m);
      if (std::find(colors.begin(), colors.end(), m->color) == colors.end()) colors.push_back(m->color);
      EXPECT_TRUE(m->detail) << tile->GetObject().Name();
      EXPECT_GT(m->detailStrength, 0.1f);
      if (path != "World/City") {
        EXPECT_FALSE(tile->castShadows);  // the city switches its own off
      }
    }
    // One theme, one palette: its grounds are the colours of its first.
    std::sort(colors.begin(), colors.end(), [](const glm::vec4& a, const glm::vec4& b) {
      return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
    });
    const auto [first, isFirst] = groundByTheme.emplace(theme, colors);
    EXPECT_EQ(first->second, colors) << "a ground of another colour than the rest of " << theme << "'s";
    scene.Destroy(root);
    scene.Frame(1.0f / 60);
  }
  // Themes differ where the eye sees them: the horizon the fog melts into.
  for (const char* a : {"Meadow", "Snow", "Market", "City", "Shelter", "Blossom"})
    for (const char* b : {"Meadow", "Snow", "Market", "City", "Shelter", "Blossom"})
      if (std::string(a) < b) {
        EXPECT_NE(byTheme.at(a).horizon, byTheme.at(b).horizon) << a << " and " << b;
      }
}

TEST_F(ThemeLook, ALocationsLookWinsOverTheLevelBuiltBesideIt) {
  ASSERT_TRUE(scene.Instantiate("Levels/Level_09"));
  EXPECT_TRUE(Same(platform::render::CollectScene(scene).atmosphere, ThemeOf("Snow")));
  platform::Object* market = scene.Instantiate("World/Market");
  ASSERT_TRUE(market);
  market->SetActive(true);
  EXPECT_TRUE(Same(platform::render::CollectScene(scene).atmosphere, ThemeOf("Market")));
  market->SetActive(false);  // hidden when the player leaves
  EXPECT_TRUE(Same(platform::render::CollectScene(scene).atmosphere, ThemeOf("Snow")));
}

}  // namespace
