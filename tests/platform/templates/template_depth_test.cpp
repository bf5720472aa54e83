// A template nested absurdly deep (a broken or hostile file) builds what a
// real one could hold and says so, instead of running out of stack.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

// Wraps an empty object in the given number of parents, so levels = 2 gives a chain of three
// objects. Built in a loop, since 100000 levels would be too deep for recursion.
std::string NestedChildren(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
  s += "{}";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}

// Counts the object itself and then follows first children down, which is enough for a chain with
// one child per level.
int Depth(platform::Object& o) {
  int d = 1;
  for (platform::Transform* t = &o.GetTransform(); !t->Children().empty(); t = t->Children().front()) ++d;
  return d;
}

TEST(TemplateDepth, ObjectsNestedPastTheLimitAreLeftOutWithOneWarning) {
  struct Case {
    int levels;
    int built;  // objects along the chain
    bool warned;
  };
  // The chain has levels + 1 objects. 63 levels make 64 and just fit; 64 make 65, so the innermost
  // is dropped with a warning. 100000 levels must still give a single warning, not one per lost
  // object.
  for (const Case c : {Case{10, 11, false}, Case{63, 64, false}, Case{64, 64, true}, Case{100000, 64, true}}) {
    SCOPED_TRACE(c.levels);
    // A new capture for each case keeps the warning counts apart.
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

TEST(TemplateDepth, DeeplyNestedFieldValuesAreRejectedAndLoggedShort) {
  const int n = 100000;
  // The brackets balance, so this is well-formed JSON whose only trouble is its depth.
  const std::string deep = std::string(n, '[') + std::string(n, ']');
  platform::log::Capture log;
  platform::Scene scene;
  std::string record;
  // Forty records inside one another around a 1, given below to a field that AudioSource doesn't
  // know.
  for (int i = 0; i < 40; ++i) record += R"({"r": )";
  record += "1";
  record += std::string(40, '}');
  auto t = platform::templates::Parse(R"({"name": "A", "layer": )" + deep +
                                     R"(, "components": [{"type": "AudioSource", "volume": )" + deep +
                                     R"(, "deep": )" + record + "}]}",
                                 "Test/DeepValue");
  ASSERT_NE(t, nullptr);
  platform::Object* root = platform::templates::Instantiate(scene, t);
  ASSERT_NE(root, nullptr);
  // The refused layer leaves the object on layer 0.
  EXPECT_EQ(root->Layer(), 0);
  EXPECT_TRUE(log.Contains("WARNING: unknown layer (a value nested too deep to show) in Test/DeepValue"));
  EXPECT_TRUE(log.Contains("WARNING: bad value for AudioSource.volume in Test/DeepValue: (a value nested too deep to show)"));
  // The record's members are followed 16 levels down, then named as they are.
  EXPECT_EQ(log.Count("WARNING: unknown field AudioSource.deep"), 1u);
}

}  // namespace
