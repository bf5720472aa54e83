// Enumeration fields set from templates: only the numbers of enumerators
// are taken, since code indexes tables with them; any other number leaves
// the field at its default with a warning that names it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/clConstructGenerator.h"
#include "platform/log/log.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

struct EnumFieldProbe : platform::Component {
  // The values have holes: 2 lies between -1 and 333 but is no enumerator, so a check of lowest
  // and highest would let it through.
  enum class Gap : int32_t { NONE = -1, A = 0, B = 1, DEAD = 333 };
  // 456 also becomes 200 when cut to a byte (456 - 256), so a number has to be checked before it
  // is narrowed.
  enum class Small : uint8_t { X = 0, Y = 200 };
  Gap pGap = Gap::A;
  // The default is 200 itself, so a wrongly cut -56 or 456 would leave the same value; only the
  // expected warning tells the two apart.
  Small pSmall = Small::Y;
  std::vector<Gap> pList;
  std::array<Gap, 2> pPair{Gap::A, Gap::B};
};
using Gap = EnumFieldProbe::Gap;
using Small = EnumFieldProbe::Small;

}  // namespace

PLATFORM_COMPONENT(EnumFieldProbe) {
  b.Field("pGap", &EnumFieldProbe::pGap);
  b.Field("pSmall", &EnumFieldProbe::pSmall);
  b.Field("pList", &EnumFieldProbe::pList);
  b.Field("pPair", &EnumFieldProbe::pPair);
}

namespace {

// Ends the warning for a whole number that no enumerator has. 1.5 is refused with a warning too,
// but the expected text stops at the value.
constexpr const char* kKept = "; not a value of the enumeration, the field keeps its default";

TEST(TemplateEnums, OnlyTheNumbersOfEnumeratorsAreTaken) {
  struct Case {
    const char* fields;
    Gap gap;
    Small small;
    std::vector<Gap> list;
    std::array<Gap, 2> pair;
    std::string warning;  // empty: none
  };
  // The expected line is this, the field, the template's name and the value as JSON, for example
  // "WARNING: bad value for EnumFieldProbe.pGap in Test/Enum: 2" and then kKept. 4294967296 is 2
  // to the power 32, which cut to 32 bits would be 0, a valid Gap, so the check must see the uncut
  // number.
  const std::string bad = "WARNING: bad value for EnumFieldProbe.";
  const Case cases[] = {
      {R"("pGap": 1, "pSmall": 0)", Gap::B, Small::X, {}, {Gap::A, Gap::B}, ""},
      {R"("pGap": 333)", Gap::DEAD, Small::Y, {}, {Gap::A, Gap::B}, ""},
      {R"("pGap": -1, "pList": [333, 0, -1])", Gap::NONE, Small::Y, {Gap::DEAD, Gap::A, Gap::NONE}, {Gap::A, Gap::B},
       ""},
      {R"("pGap": 2)", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pGap in Test/Enum: 2" + kKept},
      {R"("pGap": -2)", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pGap in Test/Enum: -2" + kKept},
      {R"("pGap": 4294967296)", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pGap in Test/Enum: 4294967296" + kKept},
      {R"("pGap": 1.5)", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pGap in Test/Enum: 1.5"},
      // -56 is 200 once cut to a byte.
      {R"("pSmall": -56)", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pSmall in Test/Enum: -56" + kKept},
      {R"("pSmall": 456)", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pSmall in Test/Enum: 456" + kKept},
      {R"("pList": [0, 7])", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pList in Test/Enum: [0,7]" + kKept},
      {R"("pPair": [333, -1])", Gap::A, Small::Y, {}, {Gap::DEAD, Gap::NONE}, ""},
      // All or nothing: the good first item is not kept either.
      {R"("pPair": [-1, 9])", Gap::A, Small::Y, {}, {Gap::A, Gap::B}, bad + "pPair in Test/Enum: [-1,9]" + kKept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // A new log and scene for each case, so no warning carries over; the log is made before Parse
    // to catch what both steps write.
    platform::log::Capture log;
    platform::Scene scene;
    // The fields follow the comma after the type, so each case must give at least one, without
    // braces.
    auto t = platform::templates::Parse(
        std::string(R"({"components": [{"type": "EnumFieldProbe", )") + c.fields + "}]}", "Test/Enum");
    ASSERT_NE(t, nullptr);
    platform::Object* root = platform::templates::Instantiate(scene, t);
    ASSERT_NE(root, nullptr);
    auto* probe = root->GetComponent<EnumFieldProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->pGap, c.gap);
    EXPECT_EQ(probe->pSmall, c.small);
    EXPECT_EQ(probe->pList, c.list);
    EXPECT_EQ(probe->pPair, c.pair);
    if (c.warning.empty()) {
      EXPECT_EQ(log.Count("WARNING: "), 0u);
    } else {
      // Exactly one line and its whole text: a bad list gives one warning, not one per item.
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Lines()[0], c.warning);
    }
  }
}

// Fields of the game and the engine whose values index tables.
TEST(TemplateEnums, GameFieldsPastTheirLastValueKeepTheirDefault) {
  struct Case {
    const char* component;
    const char* fields;
    const char* warning;  // nullptr: taken
  };
  // The numbers sit at the edges: generatedThing 14 is taken and 15 is not, anchor 8 is taken and
  // 9 is not, alignment 2 is taken and -1 is not.
  const Case cases[] = {
      {"clConstructGenerator", R"("generatedThing": 14)", nullptr},
      {"clConstructGenerator", R"("generatedThing": 15)", "bad value for clConstructGenerator.generatedThing"},
      {"TextLabel", R"("anchor": 8, "alignment": 2)", nullptr},
      {"TextLabel", R"("anchor": 9)", "bad value for TextLabel.anchor"},
      {"TextLabel", R"("alignment": -1)", "bad value for TextLabel.alignment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " " + c.fields);
    platform::log::Capture log;
    platform::Scene scene;
    auto t = platform::templates::Parse(
        std::string(R"({"components": [{"type": ")") + c.component + "\", " + c.fields + "}]}", "Test/GameEnum");
    ASSERT_NE(t, nullptr);
    platform::Object* root = platform::templates::Instantiate(scene, t);
    ASSERT_NE(root, nullptr);
    if (auto* g = root->GetComponent<clConstructGenerator>()) {
      // The default is read from a new object, so the test still holds if that default changes.
      EXPECT_EQ(g->generatedThing, c.warning ? clConstructGenerator().generatedThing
                                             : clScavengingThing::eThing::WEP_BATON);
    }
    if (auto* l = root->GetComponent<platform::TextLabel>()) {
      const platform::TextLabel defaults;
      // A refused case sets just one of the two fields, and the other must be at its default as
      // well.
      if (c.warning) {
        EXPECT_EQ(l->anchor, defaults.anchor);
        EXPECT_EQ(l->alignment, defaults.alignment);
      } else {
        EXPECT_EQ(l->anchor, platform::render::TextAnchor::LowerRight);
        EXPECT_EQ(l->alignment, platform::render::TextAlignment::Right);
      }
    }
    if (c.warning) {
      EXPECT_EQ(log.Count(c.warning), 1u);
      EXPECT_EQ(log.Count(kKept), 1u);
    } else {
      EXPECT_EQ(log.Count("WARNING: "), 0u);
    }
  }
}

}  // namespace
