// Broken or hostile templates: nested absurdly deep, or with values of the
// wrong kind or size. Each builds what it can and says so, never crashing,
// throwing or taking a wrapped-around number.
#include <gtest/gtest.h>

#include <string>

#include <cstdint>

#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

// Holds a 64-bit field to test the ends of the integer range. It starts at 7, a value no case
// writes, so finding 7 afterwards shows that a refused value left the field alone.
struct WideFieldProbe : platform::Component {
  int64_t pLong = 7;
};

}  // namespace

// Lets templates name this type and set its field under the key "pLong".
PLATFORM_COMPONENT(WideFieldProbe) { b.Field("pLong", &WideFieldProbe::pLong); }

namespace {

// Each level adds one parent around the innermost empty object, giving levels + 1 objects in all.
// The loops keep the helper itself from recursing.
std::string NestedChildren(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
  s += "{}";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}

// Walks down the first child of each object, starting the count at 1 for the object passed in. A
// loop keeps the stack flat however long the chain is.
int Depth(platform::Object& o) {
  int d = 1;
  for (platform::Transform* t = &o.GetTransform(); !t->Children().empty(); t = t->Children().front()) ++d;
  return d;
}

TEST(TemplateHostile, ObjectsNestedPastTheLimitAreLeftOutWithOneWarning) {
  struct Case {
    int levels;
    int built;  // objects along the chain
    bool warned;
  };
  // The cases sit on both sides of the limit of 64 objects: 63 levels fill it exactly and 64 go
  // one over. The last case shows that the built depth and the number of warnings stop growing
  // with the input.
  for (const Case c : {Case{10, 11, false}, Case{63, 64, false}, Case{64, 64, true}, Case{100000, 64, true}}) {
    SCOPED_TRACE(c.levels);
    platform::log::Capture log;
    platform::Scene scene;
    auto t = platform::templates::Parse(NestedChildren(c.levels), "Test/Deep");
    ASSERT_NE(t, nullptr);
    platform::Object* root = platform::templates::Instantiate(scene, t);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Depth(*root), c.built);
    EXPECT_EQ(log.Count("nested deeper than 64 in Test/Deep"), c.warned ? 1u : 0u);
  }
}

TEST(TemplateHostile, DeeplyNestedFieldValuesAreRejectedAndLoggedShort) {
  const int n = 100000;
  // Opening and closing brackets match, so Parse accepts the text and the depth is dealt with per
  // value.
  const std::string deep = std::string(n, '[') + std::string(n, ']');
  platform::log::Capture log;
  platform::Scene scene;
  std::string record;
  for (int i = 0; i < 40; ++i) record += R"({"r": )";
  record += "1";
  record += std::string(40, '}');
  // The deep value goes where a layer and a volume belong, so each use must be refused on its own
  // while the object is still built. The warnings show a short note in place of the 200000
  // brackets.
  auto t = platform::templates::Parse(R"({"name": "A", "layer": )" + deep +
                                     R"(, "components": [{"type": "AudioSource", "volume": )" + deep +
                                     R"(, "deep": )" + record + "}]}",
                                 "Test/DeepValue");
  ASSERT_NE(t, nullptr);
  platform::Object* root = platform::templates::Instantiate(scene, t);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Layer(), 0);
  EXPECT_TRUE(log.Contains("WARNING: unknown layer (a value nested too deep to show) in Test/DeepValue"));
  EXPECT_TRUE(log.Contains("WARNING: bad value for AudioSource.volume in Test/DeepValue: (a value nested too deep to show)"));
  // The record's members are followed 16 levels down, then named as they are.
  EXPECT_EQ(log.Count("WARNING: unknown field AudioSource.deep"), 1u);
}

TEST(TemplateHostile, ValuesOfTheWrongKindOrSizeAreRefusedWithAWarning) {
  struct Case {
    const char* json;
    // A name that is missing or not a string falls back to "Hostile", the last part of the
    // template name "Test/Hostile".
    const char* name;   // the root's name afterwards
    int layer;          // and its layer
    int64_t pLong;      // and the probe's field
    // Null means the case must log no warning whatever.
    const char* warning;
  };
  // The large numbers are picked to expose wrap-around. 4294967296 is 2^32 and would become layer
  // 0 in 32 bits, which only the warning tells apart from a refusal. 18446744073709551615 is 2^64
  // - 1 and would become -1. 9223372036854775808.0 is 2^63, one past the largest int64_t, while
  // its negative is INT64_MIN and fits. A number written with a fraction or exponent is taken if
  // it is whole: -4.0e3 gives -4000, but 2.5 is refused.
  const Case cases[] = {
      {R"({"name": 5})", "Hostile", 0, 7, nullptr},
      {R"({"name": [1, {"a": null}]})", "Hostile", 0, 7, nullptr},
      {R"({"name": null, "children": [{"name": {}}]})", "Hostile", 0, 7, nullptr},
      {R"({"layer": 4294967296})", "Hostile", 0, 7, "WARNING: unknown layer 4294967296"},
      {R"({"layer": 18446744073709551615})", "Hostile", 0, 7, "WARNING: unknown layer 18446744073709551615"},
      {R"({"layer": -1})", "Hostile", 0, 7, "WARNING: unknown layer -1"},
      {R"({"layer": 31})", "Hostile", 31, 7, nullptr},
      {R"({"components": [{"type": "WideFieldProbe", "pLong": 18446744073709551615}]})", "Hostile", 0, 7,
       "WARNING: bad value for WideFieldProbe.pLong"},
      {R"({"components": [{"type": "WideFieldProbe", "pLong": -9223372036854775808}]})", "Hostile", 0, INT64_MIN,
       nullptr},
      {R"({"components": [{"type": "WideFieldProbe", "pLong": 255e38}]})", "Hostile", 0, 7,
       "WARNING: bad value for WideFieldProbe.pLong"},
      {R"({"components": [{"type": "WideFieldProbe", "pLong": 9223372036854775808.0}]})", "Hostile", 0, 7,
       "WARNING: bad value for WideFieldProbe.pLong"},
      {R"({"components": [{"type": "WideFieldProbe", "pLong": 2.5}]})", "Hostile", 0, 7,
       "WARNING: bad value for WideFieldProbe.pLong"},
      {R"({"components": [{"type": "WideFieldProbe", "pLong": -4.0e3}]})", "Hostile", 0, -4000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    platform::log::Capture log;
    platform::Scene scene;
    auto t = platform::templates::Parse(c.json, "Test/Hostile");
    ASSERT_NE(t, nullptr);
    platform::Object* root = platform::templates::Instantiate(scene, t);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), c.name);
    EXPECT_EQ(root->Layer(), c.layer);
    // Cases without components have no probe, so their pLong column isn't compared.
    if (auto* probe = root->GetComponent<WideFieldProbe>()) {
      EXPECT_EQ(probe->pLong, c.pLong);
    }
    if (c.warning) {
      // Exactly one, so a value that is refused twice or reported twice fails too.
      EXPECT_EQ(log.Count(c.warning), 1u);
    } else {
      // Matches the prefix shared by the warnings, so an unexpected one of another kind also fails
      // the case.
      EXPECT_EQ(log.Count("WARNING: "), 0u);
    }
  }
}

}  // namespace
