// The scene keeps a list of the live components of each type it is asked
// for, and walks only the components whose class has a per-frame hook.
// Whatever happens to the objects, a look-up must find what a walk over
// every component with dynamic_cast finds, in creation order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

namespace {

using platform::Component;
using platform::Handle;
using platform::Object;
using platform::Scene;

std::vector<std::string> gCalls;

// Not a component: found by a cross cast, at another offset in each class.
struct Labelled {
  virtual ~Labelled() = default;
  std::string label = "labelled";
};

class IndexAnimal : public Component {
 public:
  void Update() override { gCalls.push_back("animal.Update"); }
};
class IndexDog : public IndexAnimal {};  // Update only through its base
class IndexCat : public IndexAnimal {
 public:
  void LateUpdate() override { gCalls.push_back("cat.LateUpdate"); }
};
class IndexTag : public Component, public Labelled {};
class IndexLabelFirst : public Labelled, public IndexAnimal {
 private:
  void Update() override { gCalls.push_back("labelfirst.Update"); }  // private: still called
};
class IndexQuiet : public Component {};  // no hooks at all

PLATFORM_COMPONENT(IndexDog) { b.Base<IndexAnimal>(); }
PLATFORM_COMPONENT(IndexTag) {}

std::string Numbered(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

enum Kind { kDog, kCat, kTag, kLabelFirst, kQuiet };

class ComponentIndex : public ::testing::Test {
 public:  // the table of cases below drives it
  void SetUp() override { gCalls.clear(); }

  Object& Make(const std::string& name, std::vector<Kind> kinds, Object* parent = nullptr) {
    Object& o = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    for (Kind k : kinds) Add(o, k);
    return o;
  }
  Component* Add(Object& o, Kind k) {
    Component* c = nullptr;
    switch (k) {
      case kDog: c = o.AddComponent<IndexDog>(); break;
      case kCat: c = o.AddComponent<IndexCat>(); break;
      case kTag: c = o.AddComponent<IndexTag>(); break;
      case kLabelFirst: c = o.AddComponent<IndexLabelFirst>(); break;
      case kQuiet: c = o.AddComponent<IndexQuiet>(); break;
    }
    made.emplace_back(c);
    return c;
  }
  // Everything the scene holds, found the slow way, in creation order.
  template <class T>
  std::vector<T*> Truth(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& h : made)
      if (Component* c = h.Get(); c && !c->Destroying() && (includeInactive || c->GetObject().ActiveInHierarchy()))
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  void ExpectSame(const std::string& when) {
    for (bool inactive : {false, true}) {
      const std::vector<T*> truth = Truth<T>(inactive);
      EXPECT_EQ(scene.FindObjectsOfType<T>(inactive), truth) << when << ", includeInactive " << inactive;
      EXPECT_EQ(scene.FindObjectOfType<T>(inactive), truth.empty() ? nullptr : truth.front()) << when;
    }
  }
  void ExpectAllSame(const std::string& when) {
    ExpectSame<Component>(when);
    ExpectSame<IndexAnimal>(when);
    ExpectSame<IndexDog>(when);
    ExpectSame<IndexCat>(when);
    ExpectSame<IndexTag>(when);
    ExpectSame<IndexLabelFirst>(when);
    ExpectSame<Labelled>(when);
  }

  Scene scene;
  std::vector<Handle<Component>> made;
};

struct IndexCase {
  const char* name;
  std::function<void(ComponentIndex&)> act;
};

const IndexCase kCases[] = {
    {"made in turn",
     [](ComponentIndex& t) {
       t.Make("a", {kDog, kTag});
       t.Make("b", {kCat, kLabelFirst, kQuiet});
       t.Make("c", {kTag, kDog});
     }},
    {"destroyed at the end of the frame",
     [](ComponentIndex& t) {
       Object& a = t.Make("a", {kDog, kCat});
       t.Make("b", {kLabelFirst});
       t.scene.Destroy(a.GetComponent<IndexCat>());
       t.ExpectAllSame("marked for destruction");
       t.scene.Frame(1.0f / 60);
     }},
    {"destroyed at once with its children",
     [](ComponentIndex& t) {
       Object& a = t.Make("a", {kDog});
       t.Make("child", {kCat, kTag}, &a);
       t.Make("b", {kTag});
       t.scene.DestroyImmediate(&a);
     }},
    {"parent switched off and on",
     [](ComponentIndex& t) {
       Object& a = t.Make("a", {kDog});
       t.Make("child", {kCat, kLabelFirst}, &a);
       t.Make("b", {kCat});
       a.SetActive(false);
       t.ExpectAllSame("off");
       t.scene.Frame(1.0f / 60);
       a.SetActive(true);
     }},
    {"moved under an inactive parent",
     [](ComponentIndex& t) {
       Object& off = t.Make("off", {kTag});
       off.SetActive(false);
       Object& c = t.Make("c", {kDog, kLabelFirst});
       c.GetTransform().SetParent(&off.GetTransform());
       t.ExpectAllSame("under the inactive parent");
       c.GetTransform().SetParent(nullptr);
     }},
    {"component destroyed at once, another added after",
     [](ComponentIndex& t) {
       Object& a = t.Make("a", {kDog, kTag, kCat});
       t.scene.DestroyImmediate(a.GetComponent<IndexTag>());
       t.Add(a, kTag);
     }},
    {"many come and go (holes are closed later)",
     [](ComponentIndex& t) {
       std::vector<Object*> objs;
       for (int i = 0; i < 60; ++i) objs.push_back(&t.Make(Numbered("o", i), {i % 2 ? kDog : kCat, kTag}));
       for (int i = 0; i < 60; i += 2) t.scene.Destroy(objs[i]);
       t.scene.Frame(1.0f / 60);
       t.ExpectAllSame("half gone");
       for (int i = 0; i < 10; ++i) t.Make(Numbered("late", i), {kLabelFirst, kDog});
       for (int i = 1; i < 60; i += 4) t.scene.DestroyImmediate(objs[i]);
       t.scene.Frame(1.0f / 60);
     }},
    {"built from a template",
     [](ComponentIndex& t) {
       auto tpl = platform::templates::Parse(R"({"name": "Root", "components": [{"type": "IndexDog"}],
         "children": [{"name": "Kid", "active": false, "components": [{"type": "IndexTag"}]}]})",
                                             "index test");
       ASSERT_TRUE(tpl);
       Object* root = platform::templates::Instantiate(t.scene, tpl);
       ASSERT_NE(root, nullptr);
       for (auto& c : root->Components()) t.made.emplace_back(c.get());
       for (auto& c : root->FindChild("Kid")->Components()) t.made.emplace_back(c.get());
     }},
};

TEST_F(ComponentIndex, LookUpsMatchAWalkOverEverythingWhateverHappens) {
  // Once with the lists made before anything happens (kept in step from
  // then on), once with them made afterwards.
  for (const IndexCase& c : kCases) {
    for (bool askFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (askFirst ? ", asked first" : ", asked after"));
      scene.Clear();
      made.clear();
      if (askFirst) ExpectAllSame("empty");
      c.act(*this);
      ExpectAllSame("after");
      scene.Frame(1.0f / 60);
      ExpectAllSame("a frame later");
    }
  }
}

TEST_F(ComponentIndex, GetComponentCastsLikeDynamicCastAtEveryOffset) {
  Object& o = Make("o", {kQuiet, kLabelFirst, kTag, kDog});
  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first learnt
    EXPECT_EQ(o.GetComponent<Labelled>(), dynamic_cast<Labelled*>(o.Components()[1].get()));
    EXPECT_EQ(o.GetComponent<IndexAnimal>(), dynamic_cast<IndexAnimal*>(o.Components()[1].get()));
    EXPECT_EQ(o.GetComponent<IndexTag>(), dynamic_cast<IndexTag*>(o.Components()[2].get()));
    EXPECT_EQ(o.GetComponent<IndexCat>(), nullptr);
    const auto labelled = o.GetComponents<Labelled>();
    ASSERT_EQ(labelled.size(), 2u);
    EXPECT_EQ(labelled[1]->label, "labelled");
    EXPECT_EQ(labelled[1], static_cast<Labelled*>(dynamic_cast<IndexTag*>(o.Components()[2].get())));
    EXPECT_EQ(o.GetComponents<IndexAnimal>().size(), 2u);
  }
}

TEST_F(ComponentIndex, HooksRunForEveryClassThatHasThemHoweverItGotThem) {
  Make("dog", {kDog});                  // Update from its base
  Make("cat", {kCat});                  // Update from its base, LateUpdate its own
  Make("label", {kLabelFirst});         // a private Update
  Make("quiet", {kQuiet});              // none
  auto tpl = platform::templates::Parse(R"({"name": "T", "components": [{"type": "IndexDog"}]})", "hooks");
  ASSERT_TRUE(tpl);
  platform::templates::Instantiate(scene, tpl);  // made by the type's factory
  scene.Frame(1.0f / 60);
  gCalls.clear();
  scene.Frame(1.0f / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"animal.Update", "animal.Update", "labelfirst.Update", "animal.Update",
                                              "cat.LateUpdate"}));
}

// A component that waits for its Start while switched off is taken out of
// line; switched on it goes back to where it stood.
class StartProbe : public Component {
 public:
  std::string label;
  Handle<Object> wake;  // switched on from this one's Start
  void Start() override {
    gCalls.push_back(label + ".Start");
    if (Object* o = wake.Get()) o->SetActive(true);
  }
};

TEST_F(ComponentIndex, StartsOfSwitchedOnComponentsKeepCreationOrder) {
  auto make = [&](const std::string& label, bool active) {
    Object& o = scene.CreateObject(label);
    o.AddComponent<StartProbe>()->label = label;
    o.SetActive(active);
    return &o;
  };
  Object* early = make("early", false);
  Object* waker = make("waker", false);
  Object* woken = make("woken", false);
  waker->GetComponent<StartProbe>()->wake = Handle<Object>(woken);
  scene.Frame(1.0f / 60);
  scene.Frame(1.0f / 60);  // all three wait, switched off
  EXPECT_TRUE(gCalls.empty());

  // Switched on in the opposite order, with a newer one made in between:
  // they start in creation order, and one switched on by a Start further
  // up the line starts in the same frame.
  waker->SetActive(true);
  make("newer", true);
  early->SetActive(true);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"early.Start", "waker.Start", "woken.Start", "newer.Start"}));
}

}  // namespace
