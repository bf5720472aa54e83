// The notification bus: registration rules, delivery order, destroyed
// observers, and lists changed from inside a delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

namespace {

// Registers small probe components with the notification center, posts to them and compares the
// calls that arrive. A post looks up the observers of a name and runs the handlers registered
// under that name, and each handler appends a line to gCalls, so the tests can check both who was
// called and in what order. gCalls is shared by all probes and outlives a test, so the fixture
// clears it before each one. Refused or unobserved posts show up in the captured log instead.
std::vector<std::string> gCalls;

// Records every notification it handles as "label:what".
class FrameNtfProbe : public platform::Component {
 public:
  std::string label = "?";
  // Set to make NTF_TEST_PING also register this observer for the name.
  platform::Component* registerOnPing = nullptr;
  // Unregisters this observer while the post that called it is still working through the list.
  bool removeSelfOnPing = false;
  int lastResult = -1;
  platform::Component* lastSender = nullptr;

  void NTF_TEST_PING(const clNotification& n) {
    gCalls.push_back(label + ":" + n.pName);
    lastSender = n.pSender.Get();
    // mGet gives a null pointer when the data holds no such int, and lastResult then keeps its old
    // value.
    if (const int* r = n.mGet<int>("result")) lastResult = *r;
    if (removeSelfOnPing) clNotificationCenter::RemoveObserver(this, "NTF_TEST_PING");
    if (registerOnPing) clNotificationCenter::AddObserver(registerOnPing, "NTF_TEST_PING");
  }
  void NTF_TEST_BARE() { gCalls.push_back(label + ":bare"); }
  // The begin and end lines bracket the nested post, so the place of the inner line in gCalls
  // tells when it was delivered.
  void NTF_TEST_OUTER(const clNotification&) {
    gCalls.push_back(label + ":outer-begin");
    clNotificationCenter::PostNotification(this, "NTF_TEST_INNER");
    gCalls.push_back(label + ":outer-end");
  }
  void NTF_TEST_INNER(const clNotification& n) {
    // The suffix marks a post without a sender. NTF_TEST_OUTER passes itself, so its test expects
    // the plain form.
    gCalls.push_back(label + ":inner" + (n.pSender.Get() ? "" : "-nosender"));
  }
};

// A post finds a handler by the string given here, so the string has to match the name used in
// AddObserver and PostNotification.
PLATFORM_COMPONENT(FrameNtfProbe) {
  b.Handler("NTF_TEST_PING", &FrameNtfProbe::NTF_TEST_PING);
  b.Handler("NTF_TEST_BARE", &FrameNtfProbe::NTF_TEST_BARE);
  b.Handler("NTF_TEST_OUTER", &FrameNtfProbe::NTF_TEST_OUTER);
  b.Handler("NTF_TEST_INNER", &FrameNtfProbe::NTF_TEST_INNER);
}

// A second script type with the same handler, for two scripts on one object.
class FrameNtfSecondScript : public platform::Component {
 public:
  void NTF_TEST_PING(const clNotification&) { gCalls.push_back("second:NTF_TEST_PING"); }
};

PLATFORM_COMPONENT(FrameNtfSecondScript) { b.Handler("NTF_TEST_PING", &FrameNtfSecondScript::NTF_TEST_PING); }

// A script with no handlers at all.
class FrameNtfSilent : public platform::Component {};

PLATFORM_COMPONENT(FrameNtfSilent) {}

class GameFrameNotifications : public ::testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }

  // Only creates the probe; the test has to call AddObserver itself, in the order it wants to
  // check.
  FrameNtfProbe* MakeProbe(const std::string& label) {
    auto* p = scene.CreateObject("Observer " + label).AddComponent<FrameNtfProbe>();
    p->label = label;
    return p;
  }
  // Returns 0 both for an unknown name and for a known name with an empty list; HasList tells the
  // two apart. Neither uses operator[], which would add the name to the table.
  size_t ListSize(const std::string& name) {
    auto& table = clNotificationCenter::mGetInstance()->pNotifications;
    auto it = table.find(name);
    return it == table.end() ? 0 : it->second.size();
  }
  bool HasList(const std::string& name) {
    return clNotificationCenter::mGetInstance()->pNotifications.contains(name);
  }

  platform::Scene scene;
  platform::log::Capture log;
};

TEST_F(GameFrameNotifications, CenterLivesOnItsOwnObjectAndIsRemadeWhenDestroyed) {
  clNotificationCenter* center = clNotificationCenter::mGetInstance();
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->GetObject().Name(), "Notification Center");
  EXPECT_EQ(clNotificationCenter::mGetInstance(), center);
  EXPECT_EQ(scene.Find("Notification Center"), &center->GetObject());

  FrameNtfProbe* a = MakeProbe("a");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  // Destroying the object takes the registrations with it. The next mGetInstance builds a new
  // center with an empty table, so a would have to register again to get posts.
  scene.DestroyImmediate(&center->GetObject());
  clNotificationCenter* fresh = clNotificationCenter::mGetInstance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->pNotifications.empty());
  EXPECT_EQ(fresh->GetObject().Name(), "Notification Center");
}

TEST_F(GameFrameNotifications, DeliversInRegistrationOrderWithSenderAndData) {
  FrameNtfProbe* a = MakeProbe("a");
  FrameNtfProbe* b = MakeProbe("b");
  FrameNtfProbe* sender = MakeProbe("sender");
  // b registers first although a was created first, so creation order cannot produce the expected
  // result.
  clNotificationCenter::AddObserver(b, "NTF_TEST_PING");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::PostNotification(sender, "NTF_TEST_PING", {{"result", 2}});
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b:NTF_TEST_PING", "a:NTF_TEST_PING"}));
  EXPECT_EQ(a->lastResult, 2);
  EXPECT_EQ(a->lastSender, sender);
  EXPECT_EQ(b->lastSender, sender);
}

TEST_F(GameFrameNotifications, HandlerTakingNothingIsCalled) {
  FrameNtfProbe* a = MakeProbe("a");
  clNotificationCenter::AddObserver(a, "NTF_TEST_BARE");
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_BARE");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:bare"}));
}

TEST_F(GameFrameNotifications, RegisteringTwiceDeliversOnce) {
  FrameNtfProbe* a = MakeProbe("a");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  // The repeat is dropped when it is registered, not at delivery: the list itself holds one entry.
  EXPECT_EQ(ListSize("NTF_TEST_PING"), 1u);
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING"}));
}

TEST_F(GameFrameNotifications, RemovingWhatWasNeverRegisteredChangesNothing) {
  FrameNtfProbe* a = MakeProbe("a");
  FrameNtfProbe* stranger = MakeProbe("stranger");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::RemoveObserver(stranger, "NTF_TEST_PING");
  clNotificationCenter::RemoveObserver(a, "NTF_TEST_NOBODY");
  // Removing from an unknown name must not create a list for it, or a later post would no longer
  // log the name as not found.
  EXPECT_FALSE(HasList("NTF_TEST_NOBODY"));
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameFrameNotifications, RemovingTheLastObserverForgetsTheName) {
  FrameNtfProbe* a = MakeProbe("a");
  FrameNtfProbe* b = MakeProbe("b");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::AddObserver(b, "NTF_TEST_PING");
  clNotificationCenter::RemoveObserver(a, "NTF_TEST_PING");
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b:NTF_TEST_PING"}));

  // Removing the last observer takes the name out of the table too, which is why the post below
  // logs it as not found instead of finding an empty list.
  clNotificationCenter::RemoveObserver(b, "NTF_TEST_PING");
  EXPECT_FALSE(HasList("NTF_TEST_PING"));
  gCalls.clear();
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: NTF_TEST_PING"));
}

TEST_F(GameFrameNotifications, DestroyedObserverIsSkippedAndDroppedWhileTheRestAreCalledInOrder) {
  FrameNtfProbe* a = MakeProbe("a");
  FrameNtfProbe* b = MakeProbe("b");
  FrameNtfProbe* c = MakeProbe("c");
  for (auto* p : {a, b, c}) clNotificationCenter::AddObserver(p, "NTF_TEST_PING");
  // b dies without a call to RemoveObserver. By the end of the post its entry is gone, 3 entries
  // down to 2, with nothing logged.
  scene.DestroyImmediate(&b->GetObject());

  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING", "c:NTF_TEST_PING"}));
  EXPECT_EQ(ListSize("NTF_TEST_PING"), 2u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameFrameNotifications, ListEmptiedByDestroyedObserversStaysKnown) {
  FrameNtfProbe* a = MakeProbe("a");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  scene.DestroyImmediate(&a->GetObject());
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  // Unlike RemoveObserver, dropping destroyed observers keeps the name in the table with an empty
  // list.
  EXPECT_TRUE(HasList("NTF_TEST_PING"));
  EXPECT_EQ(ListSize("NTF_TEST_PING"), 0u);
  // Known but empty: posting again calls nobody and is not "not found".
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_TRUE(gCalls.empty());
  EXPECT_FALSE(log.Contains("Notify list not found in PostNotification: NTF_TEST_PING"));
}

TEST_F(GameFrameNotifications, EveryScriptOnTheObserversObjectWithTheHandlerIsCalled) {
  FrameNtfProbe* a = MakeProbe("a");
  a->GetObject().AddComponent<FrameNtfSilent>();
  a->GetObject().AddComponent<FrameNtfSecondScript>();
  // Only a is registered, yet the post reaches each script on its object that has the handler, in
  // the order the scripts were added. FrameNtfSilent sits between them and is passed over.
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING", "second:NTF_TEST_PING"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameFrameNotifications, ObserverWithoutTheHandlerReceivesNothingQuietly) {
  auto* silent = scene.CreateObject("Silent").AddComponent<FrameNtfSilent>();
  FrameNtfProbe* a = MakeProbe("a");
  // AddObserver accepts a component without the handler and the post passes over it, so a missing
  // handler shows up neither as a call nor in the log.
  clNotificationCenter::AddObserver(silent, "NTF_TEST_PING");
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameFrameNotifications, EmptyNamesAreRefusedWithTheirLogLines) {
  FrameNtfProbe* a = MakeProbe("a");
  clNotificationCenter::AddObserver(a, "");
  EXPECT_TRUE(log.Contains("Null name specificed for notification in AddObserver."));
  // A refused registration leaves no list under the empty name.
  EXPECT_FALSE(HasList(""));

  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::PostNotification(a, "");
  clNotificationCenter::PostNotification(clNotification(a, ""));
  // Both PostNotification overloads refuse an empty name, with one log line each, hence 2.
  EXPECT_EQ(log.Count("Null name sent to PostNotification."), 2u);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(GameFrameNotifications, HandlerMayUnregisterItselfDuringDelivery) {
  FrameNtfProbe* a = MakeProbe("a");
  FrameNtfProbe* b = MakeProbe("b");
  a->removeSelfOnPing = true;
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::AddObserver(b, "NTF_TEST_PING");
  // a leaves the list while it is being delivered; b must not be skipped because it moves up into
  // a's place.
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING", "b:NTF_TEST_PING"}));
  gCalls.clear();
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b:NTF_TEST_PING"}));
}

TEST_F(GameFrameNotifications, LastObserverUnregisteringItselfDuringDeliveryEndsTheList) {
  FrameNtfProbe* a = MakeProbe("a");
  a->removeSelfOnPing = true;
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING"}));
  // The handler takes the name out of the table in the middle of the post, and the post must not
  // put it back when it finishes.
  EXPECT_FALSE(HasList("NTF_TEST_PING"));
}

TEST_F(GameFrameNotifications, ObserverAddedDuringDeliveryGetsTheNextPost) {
  FrameNtfProbe* a = MakeProbe("a");
  FrameNtfProbe* late = MakeProbe("late");
  a->registerOnPing = late;
  clNotificationCenter::AddObserver(a, "NTF_TEST_PING");
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING"}));
  gCalls.clear();
  // The first post called only the observer present when it began. On this one a registers late
  // again, which is ignored as a duplicate, so late is called once.
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_PING");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a:NTF_TEST_PING", "late:NTF_TEST_PING"}));
}

TEST_F(GameFrameNotifications, PostFromAHandlerIsDeliveredAtOnceInsideTheFirst) {
  FrameNtfProbe* outer = MakeProbe("outer");
  FrameNtfProbe* inner = MakeProbe("inner");
  clNotificationCenter::AddObserver(outer, "NTF_TEST_OUTER");
  clNotificationCenter::AddObserver(inner, "NTF_TEST_INNER");
  clNotificationCenter::PostNotification(nullptr, "NTF_TEST_OUTER");
  // A queued delivery would put inner:inner after outer:outer-end. A handler must therefore expect
  // other handlers to run before its own PostNotification returns.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"outer:outer-begin", "inner:inner", "outer:outer-end"}));
}

// A name nobody observes: normal for a listed one (its screen is not up, or
// nothing handles it on purpose), a fault for one the list does not know.
TEST_F(GameFrameNotifications, UnobservedNameWarnsOnlyWhenTheListDoesNotKnowIt) {
  const struct {
    std::string name;
    std::string line;
  } cases[] = {
      {clNotificationNames::NTF_GLB_PAUSE_ANIMATIONS,
       "Notify list not found in PostNotification: NTF_GLB_PAUSE_ANIMATIONS"},
      {clNotificationNames::NTF_HIGH_SCORE_SHARE_COMPLETE,
       "Notify list not found in PostNotification: NTF_HIGH_SCORE_SHARE_COMPLETE"},
      {"NTF_BTN_PLAYY", "WARNING: Notify list not found in PostNotification: NTF_BTN_PLAYY"},
      {"BTN_PLAY", "WARNING: Notify list not found in PostNotification: BTN_PLAY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    clNotificationCenter::PostNotification(nullptr, c.name);
    // The whole log must be this one line, so an unlisted name gets the text with the WARNING
    // prefix and not both forms.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
  }
}

}  // namespace
