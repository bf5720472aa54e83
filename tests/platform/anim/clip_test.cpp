// Clips on their own: which events a span of playing time passes, and how
// channels interpolate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/anim_test_util.h"
#include "platform/anim/clip.h"

namespace {

using namespace platform::anim;
using platform::anim_test::Ev;

std::vector<ClipEvent> ThreeEvents() {
  // Start, middle and very end of a one-second clip.
  return {Ev(0.0f, "A"), Ev(0.5f, "B"), Ev(1.0f, "C")};
}

// Each hit holds an index into the events and the playing time at which it was passed, which is
// not wrapped to the clip: the end of the second loop reads "C@2". %g drops trailing zeros, so the
// expected strings stay short.
std::vector<std::string> Hits(bool loop, double from, double to, bool includeFrom) {
  const auto events = ThreeEvents();
  std::vector<EventHit> hits;
  CollectEventHits(events, 1.0f, loop, from, to, includeFrom, hits);
  std::vector<std::string> out;
  for (const auto& h : hits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s@%g", events[h.event].name.c_str(), h.time);
    out.push_back(buf);
  }
  return out;
}

struct SpanCase {
  const char* label;
  bool loop;
  double from, to;
  // A span includes its end but normally not its start, so adjoining spans do not report a shared
  // boundary twice. Only the first span after entering a clip sets this, to catch an event at the
  // entry point.
  bool includeFrom;
  std::vector<std::string> expected;
};

TEST(AnimClipEvents, SpansPassEachEventOncePerPassInTimeOrder) {
  const SpanCase cases[] = {
      {"entry includes time 0", false, 0, 0.6, true, {"A@0", "B@0.5"}},
      {"later spans exclude their start", false, 0, 0.6, false, {"B@0.5"}},
      {"the end event fires on reaching the end", false, 0.5, 3, false, {"C@1"}},
      {"a finished clip holds and fires nothing", false, 1, 5, false, {}},
      {"an empty span fires nothing", false, 0.5, 0.5, false, {}},
      {"loop: end of a loop comes before the start of the next", true, 0.5, 1.0, false, {"C@1", "A@1"}},
      {"loop: a boundary already passed is not passed again", true, 1.0, 1.4, false, {}},
      {"loop: a long span plays every loop in order",
       true,
       0,
       2.5,
       true,
       {"A@0", "B@0.5", "C@1", "A@1", "B@1.5", "C@2", "A@2", "B@2.5"}},
      {"loop: starting mid-loop", true, 1.6, 2.2, false, {"C@2", "A@2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Hits(c.loop, c.from, c.to, c.includeFrom), c.expected) << c.label;
}

TEST(AnimClipEvents, ConsecutiveSpansNeverRepeatOrSkipAnEvent) {
  // Uneven frames over ten loops, one span after another, as an animator
  // plays them: each event once per loop; A also opens the eleventh loop
  // at exactly 10, where the last span ends.
  const auto events = ThreeEvents();
  std::map<std::string, int> seen;
  // Reused for each span; the counts below rely on CollectEventHits replacing the old contents and
  // not adding to them.
  std::vector<EventHit> hits;
  double t = 0;
  double last = -1;
  bool first = true;
  // Mixes a tiny step, one of exactly a loop and one longer than two loops, so spans both fall
  // between events and cross several boundaries.
  const double steps[] = {0.016, 0.3, 0.0001, 0.99, 1.0, 0.25, 2.37};
  for (int i = 0; t < 10; ++i) {
    // The cap makes the last span end exactly on the loop boundary at 10, where C closes the tenth
    // loop and A opens the next.
    const double next = std::min(10.0, t + steps[i % std::size(steps)]);
    CollectEventHits(events, 1.0f, true, t, next, first, hits);
    for (const auto& h : hits) {
      ++seen[events[h.event].name];
      // Equal times are allowed, because C and the following A share each boundary.
      EXPECT_GE(h.time, last);
      last = h.time;
    }
    first = false;
    t = next;
  }
  EXPECT_EQ(seen["A"], 11);
  EXPECT_EQ(seen["B"], 10);
  EXPECT_EQ(seen["C"], 10);
}

TEST(AnimClip, PrepareKeepsLengthPositiveAndTimesInsideTheClip) {
  Clip c;
  c.length = 0;
  // Both times lie outside the clip and are clamped to its ends, -1 to 0 and 5 to the minimum
  // length. They are also listed in the wrong order, so sorting is needed too.
  c.events = {Ev(5.0f, "Late"), Ev(-1.0f, "Early")};
  c.Prepare();
  EXPECT_FLOAT_EQ(c.length, kMinClipLength);
  ASSERT_EQ(c.events.size(), 2u);
  EXPECT_EQ(c.events[0].name, "Early");
  EXPECT_FLOAT_EQ(c.events[0].time, 0);
  EXPECT_FLOAT_EQ(c.events[1].time, kMinClipLength);

  Clip nan;
  // Comparisons with NaN are false, so a plain "shorter than the minimum" test would let it
  // through.
  nan.length = std::numeric_limits<float>::quiet_NaN();
  nan.Prepare();
  EXPECT_FLOAT_EQ(nan.length, kMinClipLength);
}

TEST(AnimClip, PrepareSortsEventsAndKeysByTimeKeepingTiesInOrder) {
  Clip c;
  c.length = 1;
  // Two events share 0.5 and must keep their listed order, which calls for a stable sort.
  c.events = {Ev(0.5f, "second"), Ev(0.2f, "first"), Ev(0.5f, "third")};
  Channel ch;
  ch.keys = {{1.0f, {3, 0, 0}}, {0.0f, {1, 0, 0}}, {0.5f, {2, 0, 0}}};
  c.channels = {ch};
  c.Prepare();
  EXPECT_EQ(c.events[0].name, "first");
  EXPECT_EQ(c.events[1].name, "second");
  EXPECT_EQ(c.events[2].name, "third");
  // After sorting, the middle key is the one at 0.5, whose x is 2.
  EXPECT_FLOAT_EQ(c.channels[0].keys[1].value.x, 2);
}

TEST(AnimChannel, SamplesLinearlyBetweenKeysAndHoldsOutside) {
  Channel ch;
  ch.keys = {{0.0f, {0, 0, 0}}, {0.5f, {90, 0, 0}}, {1.0f, {0, 0, 10}}};
  struct Case {
    float time;
    glm::vec3 expected;
  } cases[] = {{-1, {0, 0, 0}}, {0, {0, 0, 0}},     {0.25f, {45, 0, 0}},
               {0.5f, {90, 0, 0}}, {0.75f, {45, 0, 5}}, {3, {0, 0, 10}}};
  for (const auto& c : cases) {
    const glm::vec3 v = ch.Sample(c.time);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4) << "t=" << c.time;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4) << "t=" << c.time;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4) << "t=" << c.time;
  }
  Channel single;
  // A single key has no neighbour to interpolate with, so its value holds at all times.
  single.keys = {{0.3f, {1, 2, 3}}};
  EXPECT_EQ(single.Sample(0), glm::vec3(1, 2, 3));
  EXPECT_EQ(single.Sample(9), glm::vec3(1, 2, 3));
}

TEST(AnimClip, ClipTimeWrapsLoopsAndHoldsTheEndOtherwise) {
  // Two whole loops are taken off, 2.25 - 2 = 0.25; without looping, the same time stops at the
  // clip's length.
  EXPECT_NEAR(ClipTime(2.25, 1.0f, true), 0.25f, 1e-6);
  EXPECT_NEAR(ClipTime(2.25, 1.0f, false), 1.0f, 1e-6);
  EXPECT_NEAR(ClipTime(0.4, 1.0f, false), 0.4f, 1e-6);
}

}  // namespace
