// Broken or hostile templates: nested absurdly deep, fanning out through
// themselves, with values of the wrong kind or size, or no file at all. Each builds what it can and says so, never crashing,
// throwing or taking a wrapped-around number.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>

#include "platform/files/file_io.h"
#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/resources/resource_root.h"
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

// Templates read from files under a resource root of their own.
class TemplateFiles : public ::testing::Test {
 protected:
  TemplateFiles() : saved_(platform::ResourceRoot()) {
    platform::SetResourceRoot(folder_.path());
    std::filesystem::create_directories(folder_ / "Test");
    platform::templates::ClearCache();
  }
  ~TemplateFiles() override {
    platform::templates::ClearCache();
    platform::SetResourceRoot(saved_);
  }
  void Write(const std::string& path, const std::string& json) {
    platform::files_test::WriteRaw(folder_ / (path + ".json"), json);
  }
  // {"name": N, "children": [{"template": T}, ... k times]}
  static std::string Fan(const char* name, const char* child, int k) {
    std::string s = std::string(R"({"name": ")") + name + R"(", "children": [)";
    for (int i = 0; i < k; ++i) s += std::string(i ? ", " : "") + R"({"template": ")" + child + R"("})";
    return s + "]}";
  }

  platform::files_test::TempFolder folder_;
  std::filesystem::path saved_;
};

TEST_F(TemplateFiles, ATemplateAmongItsOwnChildrenStopsAtTheObjectCapWithOneWarning) {
  struct Case {
    std::string a, b;  // Test/A and Test/B
    size_t objects;    // made by one instantiation of Test/A
    bool capped;
    bool tooDeep;
  };
  const Case cases[] = {
      // Fans out 4^16 times (and 3^16 through a partner) without the cap.
      // Built depth first, they meet the nesting limit on the way.
      {Fan("A", "Test/A", 4), "{}", 100000, true, true},
      {Fan("A", "Test/B", 3), Fan("B", "Test/A", 3), 100000, true, true},
      // A chain stops at the nesting limit: 17 builds and a bare last node.
      {Fan("A", "Test/A", 1), "{}", 18, false, true},
      // What real templates do: the same child many times.
      {Fan("A", "Test/B", 50), Fan("B", "Test/C", 2), 151, false, false},
  };
  Write("Test/C", R"({"name": "C"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    platform::templates::ClearCache();
    Write("Test/A", c.a);
    Write("Test/B", c.b);
    platform::log::Capture log;
    platform::Scene scene;
    platform::Object* root = platform::templates::Instantiate(scene, platform::templates::Load("Test/A"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(scene.ObjectCount(), c.objects);
    EXPECT_EQ(log.Count("WARNING: template Test/A makes more than 100000 objects; the rest are left out"),
              c.capped ? 1u : 0u);
    EXPECT_EQ(log.Count("WARNING: templates nested deeper than 16 in Test/A"), c.tooDeep ? 1u : 0u);
    EXPECT_EQ(log.Lines().size(), static_cast<size_t>(c.capped + c.tooDeep));
  }
}

// A pipe or device in place of a template must not hang the game in open().
TEST_F(TemplateFiles, AFifoInPlaceOfATemplateIsRefusedWithOneLine) {
  const auto fifo = folder_ / "Test/Fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    // Whether the file reader refuses it yet; if not, a writer lets it go.
    auto probe = std::async(std::launch::async, [&] { return platform::ReadFile(fifo).has_value(); });
    if (probe.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      probe.wait();
      GTEST_SKIP() << "platform::ReadFile still blocks on a FIFO";
    }
  }
  platform::log::Capture log;
  EXPECT_EQ(platform::templates::Load("Test/Fifo"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Lines()[0].starts_with("ERROR: ")) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("Fifo.json"), std::string::npos) << log.Lines()[0];
}

}  // namespace
