// The frame order the game relies on, shown with a small template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

// One log for the whole process, filled by the probes and by Marker, so their calls land in one
// sequence. It outlives each test's scene, so a test that reads it clears it first.
std::vector<std::string> gLog;

class OrderProbe : public platform::Component {
 public:
  std::string label = "?";
  platform::Handle<platform::Object> other;
  bool spawnOnUpdate = false;

  void Awake() override { gLog.push_back(label + ".Awake"); }
  void OnEnable() override { gLog.push_back(label + ".OnEnable"); }
  void Start() override { gLog.push_back(label + ".Start"); }
  void FixedUpdate() override { gLog.push_back(label + ".FixedUpdate"); }
  void Update() override {
    gLog.push_back(label + ".Update");
    // Cleared before spawning, so one setting gives one object; the spawned probe has its own
    // flag, which starts false.
    if (spawnOnUpdate) {
      spawnOnUpdate = false;
      // AddComponent runs Awake and OnEnable before it returns, so those two log "?"; the label
      // set on the next line is in time for Start.
      auto* p = GetScene().CreateObject("spawned").AddComponent<OrderProbe>();
      p->label = "spawned";
      // Ping is called by the name registered with b.Handler below. A delay of 0 does not call it
      // here: it waits until the Updates of this frame are done.
      Invoke("Ping", 0);
    }
  }
  void LateUpdate() override { gLog.push_back(label + ".LateUpdate"); }
  void OnDisable() override { gLog.push_back(label + ".OnDisable"); }
  void OnDestroy() override { gLog.push_back(label + ".OnDestroy"); }
  void Ping() { gLog.push_back(label + ".Ping"); }
};

// These names are the keys a template uses. "other" is written there as a path and arrives as a
// handle to the object found, so "Child/Leaf" ends up pointing at Leaf.
PLATFORM_COMPONENT(OrderProbe) {
  b.Field("label", &OrderProbe::label);
  b.Field("other", &OrderProbe::other);
  b.Handler("Ping", &OrderProbe::Ping);
}

// Records when the scene calls its systems, so a test can see where physics, animation and
// rendering fall between the component hooks.
class Marker : public platform::SceneSystem {
 public:
  void PhysicsStep(platform::Scene&, float) override { gLog.push_back("physics"); }
  void Animate(platform::Scene&, float) override { gLog.push_back("animate"); }
  void Render(platform::Scene&) override { gLog.push_back("render"); }
  void EndFrame(platform::Scene&) override { gLog.push_back("endframe"); }
};

// Root refers to an object two levels down, so the path can be resolved only once that part of the
// tree exists. Child has no component and must not stop the walk to Leaf.
const char* kTemplate = R"({
  "name": "Root",
  "components": [ { "type": "OrderProbe", "label": "root", "other": "Child/Leaf" } ],
  "children": [
    { "name": "Child", "children": [
      { "name": "Leaf", "components": [ { "type": "OrderProbe", "label": "leaf" } ] } ] },
    { "name": "Off", "active": false, "components": [ { "type": "OrderProbe", "label": "off" } ] }
  ]
})";

// Empties the log as it reads it, so each expectation covers just what happened since the last
// call.
std::vector<std::string> Take() {
  auto out = gLog;
  gLog.clear();
  return out;
}

}  // namespace

TEST(FrameOrder, TemplateBuildsThenWakesInTreeOrderAndFrameRunsPhasesInOrder) {
  gLog.clear();
  platform::Scene scene;
  Marker marker;
  scene.AddSystem(&marker);
  auto t = platform::templates::Parse(kTemplate, "Test/Order");
  ASSERT_TRUE(t);
  platform::Object* root = platform::templates::Instantiate(scene, t);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "Root");
  // Creation hooks run at once, after the whole tree (and its fields) exist;
  // the inactive child is not woken.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
  auto* probe = root->GetComponent<OrderProbe>();
  ASSERT_TRUE(probe->other);
  EXPECT_EQ(probe->other->Name(), "Leaf");

  // One frame at exactly one fixed step.
  scene.Frame(0.02f);
  // Physics steps with no FixedUpdate before it because neither probe has started yet. Both Starts
  // come before the first Update, not each just before its own.
  EXPECT_EQ(Take(), (std::vector<std::string>{"physics", "root.Start", "leaf.Start", "root.Update", "leaf.Update",
                                              "animate", "root.LateUpdate", "leaf.LateUpdate", "render",
                                              "endframe"}));
  // Started components take part in fixed steps from the next frame on.
  scene.Frame(0.02f);
  auto second = Take();
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(second[0], "root.FixedUpdate");
  EXPECT_EQ(second[1], "leaf.FixedUpdate");
  EXPECT_EQ(second[2], "physics");
}

TEST(FrameOrder, ObjectsMadeDuringAFrameStartNextFrameAndTimedCallsRunAfterUpdate) {
  gLog.clear();
  platform::Scene scene;
  // Three frames of 0.016 add up to 0.048, far short of a step of 100.
  scene.GetTime().fixedDeltaTime = 100;  // keep fixed steps out of this log
  auto* a = scene.CreateObject("a").AddComponent<OrderProbe>();
  a->label = "a";
  scene.Frame(0.016f);
  a->spawnOnUpdate = true;
  Take();
  scene.Frame(0.016f);
  // The spawned probe wakes at once (before its label is set), gets no
  // Update this frame; the timed
  // call with no delay runs after every Update of the frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "?.Awake", "?.OnEnable", "a.Ping",
                                              "a.LateUpdate"}));
  scene.Frame(0.016f);
  auto next = Take();
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next[0], "spawned.Start");
  EXPECT_EQ(next[1], "a.Update");
}

TEST(FrameOrder, DestroyWaitsForEndOfFrameDelayedAndImmediateDestroysToo) {
  gLog.clear();
  platform::Scene scene;
  platform::Object& o = scene.CreateObject("victim");
  auto* p = o.AddComponent<OrderProbe>();
  p->label = "v";
  platform::Handle<platform::Object> h(&o);
  scene.Frame(0.016f);
  Take();
  scene.Destroy(&o);
  EXPECT_TRUE(h);  // still there until the frame ends
  scene.RunEndOfFrame();
  EXPECT_FALSE(h);
  EXPECT_EQ(Take(), (std::vector<std::string>{"v.OnDisable", "v.OnDestroy"}));

  platform::Object& later = scene.CreateObject("later");
  platform::Handle<platform::Object> hl(&later);
  // The delay counts frame time: 0.02 and 0.04 are short of 0.05, so the object is still there
  // after two frames, and 0.06 takes it in the third.
  scene.Destroy(&later, 0.05f);
  scene.Frame(0.02f);
  scene.Frame(0.02f);
  EXPECT_TRUE(hl);
  scene.Frame(0.02f);
  EXPECT_FALSE(hl);

  platform::Object& now = scene.CreateObject("now");
  platform::Object& child = scene.CreateObject("child", &now.GetTransform());
  platform::Handle<platform::Object> hc(&child);
  // No frame is run after this: the child goes with its parent inside the call, and the name is no
  // longer found.
  scene.DestroyImmediate(&now);
  EXPECT_FALSE(hc);
  EXPECT_EQ(scene.Find("now"), nullptr);
}

TEST(FrameOrder, DeactivatingRunsDisableAtOnceAndStartWaitsUntilActive) {
  gLog.clear();
  platform::Scene scene;
  platform::Object& parent = scene.CreateObject("parent");
  platform::Object& kid = scene.CreateObject("kid", &parent.GetTransform());
  // Off before the component is added: the kid's own switch stays on, but an inactive parent is
  // enough to hold back Awake and OnEnable. The label is therefore set before they run, and they
  // log "k" rather than "?".
  parent.SetActive(false);
  auto* p = kid.AddComponent<OrderProbe>();
  p->label = "k";
  EXPECT_TRUE(Take().empty());
  scene.Frame(0.016f);
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"k.Awake", "k.OnEnable"}));
  scene.Frame(0.016f);
  EXPECT_EQ(Take().front(), "k.Start");
  parent.SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"k.OnDisable"}));
}

TEST(Scene, FindsByNameAndPathAndHandlesReportLostTargets) {
  platform::Scene scene;
  platform::Object& loader = scene.CreateObject("Loader");
  platform::Object& inner = scene.CreateObject("Inner", &loader.GetTransform());
  // A leading slash starts at the top level and follows the path, so "/Inner" finds nothing; a
  // bare name matches below the top level too, but an inactive object is not found.
  EXPECT_EQ(scene.Find("/Loader"), &loader);
  EXPECT_EQ(scene.Find("/Loader/Inner"), &inner);
  EXPECT_EQ(scene.Find("Inner"), &inner);
  EXPECT_EQ(scene.Find("/Inner"), nullptr);
  inner.SetActive(false);
  EXPECT_EQ(scene.Find("Inner"), nullptr);

  platform::Handle<platform::Object> h(&inner);
  platform::Handle<platform::Transform> ht(&inner.GetTransform());
  scene.DestroyImmediate(&loader);
  EXPECT_FALSE(h);
  EXPECT_FALSE(ht);
  EXPECT_TRUE(h.Lost());
}

TEST(Scene, FindWithTagListsTheActiveTaggedObjectsDepthFirst) {
  platform::Scene scene;
  auto tagged = [&](const char* name, const char* tag, platform::Object* parent = nullptr) -> platform::Object& {
    platform::Object& o = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.SetTag(tag);
    return o;
  };
  // a holds a1, which holds a11, and hidden, which holds underHidden. The Rock a1 does not end the
  // descent, so a11 is listed ahead of b; underHidden has the tag but is left out because its
  // parent is off.
  platform::Object& a = tagged("a", "Coin");
  platform::Object& a1 = tagged("a1", "Rock", &a);
  platform::Object& a11 = tagged("a11", "Coin", &a1);
  platform::Object& hidden = tagged("hidden", "Rock", &a);
  tagged("underHidden", "Coin", &hidden);
  hidden.SetActive(false);
  platform::Object& b = tagged("b", "Coin");
  tagged("c", "Rock");
  EXPECT_EQ(scene.FindWithTag("Coin"), (std::vector<platform::Object*>{&a, &a11, &b}));
  EXPECT_TRUE(scene.FindWithTag("Tree").empty());
}

TEST(Templates, BadReferencesAndUnknownTypesAreLoggedAndTheRestBuilds) {
  platform::log::Capture cap;
  platform::Scene scene;
  // Three faults in one template: a number for a string field, a path to no object, and a type
  // nobody registered. Each gets its own warning with the template's name, and the probe is still
  // added.
  auto t = platform::templates::Parse(R"({"name":"R","components":[
      {"type":"OrderProbe","label":5,"other":"Nowhere"},{"type":"NoSuchType"}]})",
                                      "Test/Bad");
  ASSERT_TRUE(t);
  platform::Object* r = platform::templates::Instantiate(scene, t);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->GetComponent<OrderProbe>(), nullptr);
  EXPECT_TRUE(cap.Contains("WARNING: bad value for OrderProbe.label in Test/Bad"));
  EXPECT_TRUE(cap.Contains("WARNING: bad value for OrderProbe.other in Test/Bad"));
  EXPECT_TRUE(cap.Contains("WARNING: unknown component type NoSuchType in Test/Bad"));
  EXPECT_EQ(platform::templates::Parse("{not json", "Test/Broken"), nullptr);
  EXPECT_EQ(platform::templates::Load("../../etc/passwd"), nullptr);
}
