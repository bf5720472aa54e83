// The popup manager: ids and depths, what each request fills in, button
// answers (posted before the popup goes), dismissal, auto-dismiss, and
// button data that cannot be read.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/menus/clFadeShadow.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "menus_test_util.h"
#include "platform/scene/component_type.h"

namespace {

// Records every setter the manager calls, with the id it had at the time.
class MenusProbePopup : public clPopup {
 public:
  // One entry per setter call, in call order, so comparing the whole vector checks both which
  // parts were filled in and their sequence.
  std::vector<std::string> calls;
  // Counts WillCleanup calls; an answered popup must end with exactly 1, which catches a removal
  // path that runs twice.
  int cleanups = 0;

  void SetCaption(const std::string& s) override { Note("caption", s); }
  void SetMessage(const std::string& s) override { Note("message", s); }
  void SetButtonAText(const std::string& s) override { Note("A", s); }
  void SetButtonBText(const std::string& s) override { Note("B", s); }
  void SetButtonCText(const std::string& s) override { Note("C", s); }
  void SetButtonDText(const std::string& s) override { Note("D", s); }
  void SetButtonANotification(const std::string& s) override { Note("A!", s); }
  void SetButtonBNotification(const std::string& s) override { Note("B!", s); }
  void SetButtonCNotification(const std::string& s) override { Note("C!", s); }
  void SetButtonDNotification(const std::string& s) override { Note("D!", s); }
  void WillCleanup() override { ++cleanups; }

 private:
  void Note(const char* what, const std::string& s) {
    // Reads popupID at the moment of the call, so SetCaption("Cap") on popup 1 gives
    // "caption=Cap@1". Had the id been assigned after the setters, the suffix would show the
    // earlier value instead.
    calls.push_back(std::string(what) + "=" + s + "@" + std::to_string(popupID));
  }
};

// The name given here is what the Probe template's "type" refers to. The template's "pivot"
// property is not declared here; it comes in through the clPopup base.
PLATFORM_COMPONENT(MenusProbePopup) { b.Base<clPopup>(); }

// Observes a popup's result notification.
class MenusResultObserver : public platform::Component {
 public:
  // Result codes in order of arrival; -1 marks a notification that carried no int under
  // HASH_RESULT.
  std::vector<int> results;
  // Runs parallel to results. It is sampled inside the handler, because the popup is already gone
  // by the time the press returns to the test.
  std::vector<bool> popupStillOpen;
  clPopupManager* manager = nullptr;
  // Must be set before the press: the handler looks this id up while the notification is being
  // posted.
  int watchedId = -1;
  // Optional hook run last in the handler, after the result is recorded, so a test can open or
  // close popups in the middle of the manager's answer handling.
  std::function<void()> onResult;

  void NTF_TEST_POPUP_RESULT(const clNotification& n) {
    // The pointer is null when the key holds no int, hence the check before it is dereferenced.
    const int* r = n.mGet<int>(clPopupManager::HASH_RESULT);
    results.push_back(r ? *r : -1);
    popupStillOpen.push_back(manager && manager->GetPopupInstanceByID(watchedId) != nullptr);
    EXPECT_EQ(n.pSender.Get(), manager);
    if (onResult) onResult();
  }
};

PLATFORM_COMPONENT(MenusResultObserver) {
  // Handlers are found by name, so this string has to match kResult, the name the fixture observes
  // and passes to its requests.
  b.Handler("NTF_TEST_POPUP_RESULT", &MenusResultObserver::NTF_TEST_POPUP_RESULT);
}

// These constants index pPopupDefinitions in the TestManager template below: entries 0 to 3 are
// Probe, 4 names a template that is never written, and 5 is one without a popup component.
// Reordering that list breaks them.
constexpr int kProbe = 0;
constexpr int kMissing = 4;
constexpr int kNoScript = 5;
const std::string kResult = "NTF_TEST_POPUP_RESULT";

class MenusPopupManager : public menus_test::MenuScene {
 protected:
  void SetUp() override {
    // The templates have to be on disk before the manager is instantiated and popups are
    // requested. The child named Pivot carries the position component whose depth the stacking
    // test reads.
    res.Write("Menus/Popups/Probe", R"({
      "name": "Probe", "components": [{"type": "MenusProbePopup", "pivot": "Pivot"}],
      "children": [{"name": "Pivot", "components": [{"type": "clSpring2D"}, {"type": "clMenuPositionComponent"}]}]})");
    res.Write("Menus/Popups/NoScript", R"({"name": "NoScriptPopup"})");
    // The root's z of 0.5 is deliberately not zero, so the depth check can tell that the
    // template's own offset is kept. The short 0.1 s fade lets a test watch the shadow disappear
    // within half a second.
    res.Write("Menus/Shadows/TestShadow", R"({
      "name": "Shadow", "position": [0, 0, 0.5],
      "components": [{"type": "SpriteRenderer", "sprite": {}, "color": [0, 0, 0, 0]},
                     {"type": "clMenuColorFader", "interpolationTime": 0.1, "fadedInColor": [0, 0, 0, 0.5],
                      "fadedOutColor": [0, 0, 0, 0]},
                     {"type": "clFadeShadow", "fader": "."}]})");
    res.Write("Menus/TestManager", R"({
      "name": "MenuManager",
      "components": [
        {"type": "clMenuManager", "pSubMenus": [], "pPopupManager": ".", "pMenuCameraObject": "MenuCamera"},
        {"type": "clPopupManager", "pPopupDefinitions": ["Probe", "Probe", "Probe", "Probe", "Missing", "NoScript"],
         "pShadowPrefab": "Menus/Shadows/TestShadow"}],
      "children": [{"name": "MenuCamera", "position": [0, 0, -50],
                    "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5.12}]}]})");
    platform::Object* o = scene.Instantiate("Menus/TestManager");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use popups without
    // checking it for null.
    ASSERT_NE(o, nullptr);
    popups = o->GetComponent<clPopupManager>();
    popups->Initialize();
    observer = scene.CreateObject("Observer").AddComponent<MenusResultObserver>();
    // Set before any popup is opened, since the handler compares each notification's sender with
    // it.
    observer->manager = popups;
    clNotificationCenter::AddObserver(observer, kResult);
  }

  // Gives null for an id that is not open, as dynamic_cast of a null pointer is null. Tests that
  // dereference the result directly rely on the popup being in the list.
  MenusProbePopup* Probe(int id) { return dynamic_cast<MenusProbePopup*>(popups->GetPopupInstanceByID(id)); }
  int OpenOk(const std::string& result = kResult, bool shadow = false) {
    return popups->RequestPopupOK(kProbe, "title", "text", "OK", result, shadow);
  }
  // Posts what a button would: the popup id travels as text under "dataStr". With nullopt the
  // notification has no data at all, which differs from an empty id text.
  void Press(const std::string& button, std::optional<std::string> idText) {
    if (idText)
      clNotificationCenter::PostNotification(nullptr, button, {{"dataStr", *idText}, {"dataStr2", std::string()}});
    else
      clNotificationCenter::PostNotification(nullptr, button);
  }

  // Constructed with the fixture, so the resource root already points at the private folder when
  // SetUp writes into it.
  menus_test::TempResources res;
  clPopupManager* popups = nullptr;
  MenusResultObserver* observer = nullptr;
};

// An empty list starts at depth -6, and each further popup takes the depth of the newest open one
// minus 1. Ids follow their own counter and are not reused when popups close.
TEST_F(MenusPopupManager, IdsCountUpAndEachNewPopupComesInFrontOfTheNewestOpenOne) {
  const int a = OpenOk();
  const int b = OpenOk();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_FLOAT_EQ(Probe(a)->zOrder, -6);
  EXPECT_FLOAT_EQ(Probe(b)->zOrder, -7);
  // The moving root sits at the popup's depth, hidden or shown.
  clMenuPositionComponent* pivot = Probe(b)->pivot.Get();
  ASSERT_NE(pivot, nullptr);
  EXPECT_FLOAT_EQ(pivot->GetTransform().LocalPosition().z, -7);
  EXPECT_FLOAT_EQ(pivot->showingPosition.z, -7);
  EXPECT_FLOAT_EQ(pivot->hiddenPosition.z, -7);
  // Popups are children of the popup manager's object.
  EXPECT_EQ(Probe(a)->GetTransform().Parent(), &popups->GetTransform());

  // Closing the older one leaves the newer as the one to stack on.
  EXPECT_TRUE(popups->RemovePopupByID(a));
  const int c = OpenOk();
  EXPECT_EQ(c, 3);
  // Popup b is still open at -7, so c goes to -8 although only two popups are open; deriving the
  // depth from the list size would collide with b.
  EXPECT_FLOAT_EQ(Probe(c)->zOrder, -8);

  EXPECT_TRUE(popups->RemovePopupByID(b));
  EXPECT_TRUE(popups->RemovePopupByID(c));
  const int d = OpenOk();
  EXPECT_EQ(d, 4);
  // With the list empty the depth returns to -6, while the id carries on to 4.
  EXPECT_FLOAT_EQ(Probe(d)->zOrder, -6);

  // Initialize starts the ids again and forgets the list.
  popups->Initialize();
  EXPECT_TRUE(popups->popupList.empty());
  EXPECT_EQ(OpenOk(), 1);
}

TEST_F(MenusPopupManager, AFailedRequestReturnsMinusOneAndUsesUpItsId) {
  const struct {
    int type;
    const char* logLine;
  } cases[] = {
      {kMissing, "ERROR: Unable to instantiate requested popup of type index: 4"},
      {kNoScript, "ERROR: Unable to get popup component out of prefab instance: NoScriptPopup"},
      {6, "ERROR: Unable to instantiate requested popup of type index: 6"},     // past the table
      {-1, "ERROR: Unable to instantiate requested popup of type index: -1"},   // before it
      {1000, "ERROR: Unable to instantiate requested popup of type index: 1000"},
  };
  // Mirrors the manager's id counter: the five failing requests use up ids 1 to 5, so the popup
  // opened afterwards gets 6.
  int lastId = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    log.Clear();
    // Asks for a shadow as well, so the failure path is run with that option on.
    EXPECT_EQ(popups->RequestPopupOK(c.type, "", "", "", kResult, true), -1);
    EXPECT_TRUE(log.Contains(c.logLine));
    EXPECT_EQ(popups->popupGUID_Generator, ++lastId);
    EXPECT_TRUE(popups->popupList.empty());
  }
  EXPECT_EQ(OpenOk(), lastId + 1);
  // The template without a popup script is left where it was built.
  EXPECT_NE(popups->GetObject().FindChild("NoScriptPopup"), nullptr);
}

TEST_F(MenusPopupManager, EachRequestFillsInItsPartsInOrderWithTheIdAlreadySet) {
  using Calls = std::vector<std::string>;
  const struct {
    const char* name;
    std::function<int(clPopupManager&)> open;
    Calls calls;
    bool shadow;
  } cases[] = {
      {"ok", [](clPopupManager& m) { return m.RequestPopupOK(kProbe, "Cap", "Msg", "Btn", kResult, false); },
       {"caption=Cap@1", "message=Msg@1", "A=Btn@1", "A!=NTF_POPUP_BTN_PRESSED_A@1"}, false},
      {"ok with shadow", [](clPopupManager& m) { return m.RequestPopupOK(kProbe, "Cap", "Msg", "Btn", kResult, true); },
       {"caption=Cap@1", "message=Msg@1", "A=Btn@1", "A!=NTF_POPUP_BTN_PRESSED_A@1"}, true},
      {"yes/no",
       [](clPopupManager& m) { return m.RequestPopupYesNo(kProbe, "Cap", "Msg", "Yes", "No", kResult, false); },
       {"caption=Cap@1", "message=Msg@1", "A=Yes@1", "A!=NTF_POPUP_BTN_PRESSED_A@1", "B=No@1",
        "B!=NTF_POPUP_BTN_PRESSED_B@1"},
       false},
      {"yes/no/cancel",
       [](clPopupManager& m) { return m.RequestPopupYesNoCancel(kProbe, "Cap", "Msg", "Y", "N", "C", kResult); },
       {"caption=Cap@1", "message=Msg@1", "A=Y@1", "A!=NTF_POPUP_BTN_PRESSED_A@1", "B=N@1",
        "B!=NTF_POPUP_BTN_PRESSED_B@1", "C=C@1", "C!=NTF_POPUP_BTN_PRESSED_C@1"},
       true},
      {"no buttons",
       [](clPopupManager& m) { return m.RequestPopupNoButtons(kProbe, "Cap", "Msg", kResult, true, 2.5f); },
       {"caption=Cap@1", "message=Msg@1"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarts the id counter, which is why the expected strings of every case can end in "@1".
    popups->Initialize();
    const int id = c.open(*popups);
    ASSERT_EQ(id, 1);
    MenusProbePopup* p = Probe(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->calls, c.calls);
    EXPECT_EQ(p->managerRef.Get(), popups);
    EXPECT_EQ(p->popupType, kProbe);
    EXPECT_EQ(p->resultNotificationName, kResult);
    // The yes/no/cancel request is called without a shadow argument, yet its case expects a
    // shadow.
    EXPECT_EQ(static_cast<bool>(p->shadowInstance), c.shadow);
    const bool noButtons = std::string(c.name) == "no buttons";
    EXPECT_EQ(p->autoDismiss, noButtons);
    // Requests other than the one without buttons must leave the time at 0 as well as the flag
    // off.
    EXPECT_FLOAT_EQ(p->autoDismissTime, noButtons ? 2.5f : 0.0f);
    if (p->shadowInstance) {
      // One unit behind the popup, from the shadow template's own place.
      EXPECT_FLOAT_EQ(p->shadowInstance->GetTransform().Position().z, 0.5f + p->zOrder + 1);
    }
    // Removal takes the popup off the manager and the following frame destroys it, so no probe is
    // carried into the next case.
    popups->RemovePopupByID(id);
    Frames(1);
  }
}

TEST_F(MenusPopupManager, AButtonPressPostsTheResultWhileThePopupIsStillOpenThenRemovesIt) {
  const struct {
    const std::string* button;
    // Buttons A to D answer 0 to 3 in order; cancel has the separate code 333.
    int result;
  } cases[] = {{&clPopupManager::NTF_BTN_A, 0},
               {&clPopupManager::NTF_BTN_B, 1},
               {&clPopupManager::NTF_BTN_C, 2},
               {&clPopupManager::NTF_BTN_D, 3},
               {&clPopupManager::NTF_BTN_CANCEL, 333}};
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.button);
    // The observer is shared by all cases, so its records are emptied to let each case expect
    // exactly one entry.
    observer->results.clear();
    observer->popupStillOpen.clear();
    const int id = OpenOk(kResult, true);
    observer->watchedId = id;
    // Handles turn empty when their target is destroyed. They are taken before the press because
    // Probe(id) returns null afterwards.
    platform::Handle<platform::Object> object(&Probe(id)->GetObject());
    platform::Handle<clFadeShadow> shadow = Probe(id)->shadowInstance;
    // A raw pointer is enough for the checks after the press, since destruction waits for the end
    // of the frame; it must not be used after Frames(1).
    MenusProbePopup* p = Probe(id);

    Press(*c.button, std::to_string(id));
    // No frame runs between the press and this check: the result is posted within the Press call
    // itself.
    EXPECT_EQ(observer->results, std::vector<int>{c.result});
    EXPECT_EQ(observer->popupStillOpen, std::vector<bool>{true});
    EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
    EXPECT_EQ(p->cleanups, 1);
    EXPECT_FALSE(p->managerRef);
    // The shadow outlives its popup, as it still has to fade out.
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->fadeOutWasRequested);
    // Taken off the manager at once, destroyed at the end of the frame.
    EXPECT_EQ(object->GetTransform().Parent(), nullptr);
    Frames(1);
    EXPECT_FALSE(object);
    // A second press for the same id finds nothing.
    Press(*c.button, std::to_string(id));
    // The count stays at the one entry from the first press.
    EXPECT_EQ(observer->results.size(), 1u);
  }
}

TEST_F(MenusPopupManager, APopupWithoutResultNotificationIsRemovedAndPostsNothing) {
  const int id = OpenOk("");
  log.Clear();
  Press(clPopupManager::NTF_BTN_B, std::to_string(id));
  EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
  EXPECT_TRUE(observer->results.empty());
  // The manager has to skip the post altogether; handing over the empty name would show up as this
  // log line.
  EXPECT_FALSE(log.Contains("Null name sent to PostNotification."));
}

TEST_F(MenusPopupManager, APressForAPopupThatIsNotOpenIsReportedAndChangesNothing) {
  const int open = OpenOk();
  const int dismissed = OpenOk();
  // Uses an id that was valid a moment ago, the case of a late press, while the other popup stays
  // open to show that it is not closed by mistake.
  ASSERT_TRUE(popups->RequestDismissPopUp(dismissed));
  const struct {
    const std::string* button;
    const char* label;
  } cases[] = {{&clPopupManager::NTF_BTN_A, "btn A"},
               {&clPopupManager::NTF_BTN_B, "btn B"},
               {&clPopupManager::NTF_BTN_C, "btn C"},
               {&clPopupManager::NTF_BTN_D, "btn D"},
               {&clPopupManager::NTF_BTN_CANCEL, "btn SELF CANCEL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    log.Clear();
    Press(*c.button, std::to_string(dismissed));
    EXPECT_TRUE(log.Contains(std::string("WARNING: Notification for ") + c.label +
                             " press on popup that was not found. id = " + std::to_string(dismissed)));
  }
  EXPECT_TRUE(observer->results.empty());
  EXPECT_NE(popups->GetPopupInstanceByID(open), nullptr);
  EXPECT_EQ(popups->popupList.size(), 1u);
}

// A button whose data was set up by hand may carry no id, or text that is
// not a number; such a press is reported like one for a popup not open.
TEST_F(MenusPopupManager, ButtonDataThatIsMissingOrNotANumberIsReportedAndIgnored) {
  const int id = OpenOk();
  // The id has to be 1 for the cases below to bite: a lenient parse would read "1x" and " 1" as 1
  // and close this very popup. The twenty-digit text is too large for a 64-bit integer.
  ASSERT_EQ(id, 1);
  const std::optional<std::string> cases[] = {std::nullopt, std::string(""), std::string("abc"), std::string("1x"),
                                              std::string(" 1"), std::string("99999999999999999999")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c ? "\"" + *c + "\"" : "no data");
    log.Clear();
    Press(clPopupManager::NTF_BTN_A, c);
    // Missing data and empty text produce the same line, ending right after "id = ".
    EXPECT_TRUE(log.Contains("WARNING: Notification for btn A press on popup that was not found. id = " +
                             c.value_or("")));
    EXPECT_NE(popups->GetPopupInstanceByID(id), nullptr);
  }
  // Data of the wrong kind under the key is no id either.
  clNotificationCenter::PostNotification(nullptr, clPopupManager::NTF_BTN_A, {{"dataStr", 1}});
  // The int 1 equals the open popup's id, so accepting it in place of text would have closed the
  // popup.
  EXPECT_NE(popups->GetPopupInstanceByID(id), nullptr);
  EXPECT_TRUE(observer->results.empty());
}

TEST_F(MenusPopupManager, DismissAndRemoveByIdCloseWithoutAnAnswer) {
  const int a = OpenOk(kResult, true);
  const int b = OpenOk();
  // Fetched while the popup is open; after the dismissal there is no popup to ask for its shadow.
  platform::Handle<clFadeShadow> shadow = Probe(a)->shadowInstance;
  EXPECT_TRUE(popups->RequestDismissPopUp(a));
  EXPECT_EQ(popups->GetPopupInstanceByID(a), nullptr);
  EXPECT_TRUE(shadow->fadeOutWasRequested);
  log.Clear();
  EXPECT_FALSE(popups->RequestDismissPopUp(a));
  EXPECT_TRUE(log.Contains("WARNING: Attempt to dismiss inexistent popup with id: " + std::to_string(a)));

  log.Clear();
  EXPECT_TRUE(popups->RemovePopupByID(b));
  EXPECT_FALSE(popups->RemovePopupByID(b));
  // RemovePopupByID tells of an unknown id only through its return value, unlike
  // RequestDismissPopUp, which also logs a warning.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(observer->results.empty());
  // The shadow fades out and goes.
  Seconds(0.5f);
  // Fading in and out takes 0.1 s each, which leaves the rest of the half second for the delay
  // before the shadow is destroyed.
  EXPECT_FALSE(shadow);
}

TEST_F(MenusPopupManager, AutoDismissRemovesThePopupOnTheFrameItsTimeIsReached) {
  const int id = popups->RequestPopupNoButtons(kProbe, "", "wait", kResult, true, 2.0f);
  platform::Handle<platform::Object> object(&Probe(id)->GetObject());
  for (int frame = 1; frame <= 7; ++frame) {
    // 0.25 is exact in binary, so the sum has no rounding error: seven frames make 1.75 s, still
    // short of 2, and the eighth lands on 2 exactly.
    scene.Frame(0.25f);
    ASSERT_NE(popups->GetPopupInstanceByID(id), nullptr) << frame;
  }
  scene.Frame(0.25f);  // 2 s counted
  EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
  // The object goes at the end of the same frame that dismissed it.
  EXPECT_FALSE(object);
  // Timing out is not an answer, so nothing is posted even though the request named a result
  // notification.
  EXPECT_TRUE(observer->results.empty());
}

// A popup that has already been removed (its manager reference cleared)
// but is still alive until the frame ends used to call through the empty
// reference when its auto-dismiss came due.
TEST_F(MenusPopupManager, AutoDismissAfterTheManagerReferenceWasClearedDoesNothing) {
  // 0.01 s is shorter than one frame, so the dismissal falls due on the first frame, while the
  // removed popup is still alive.
  const int removed = popups->RequestPopupNoButtons(kProbe, "", "", kResult, true, 0.01f);
  ASSERT_TRUE(popups->RemovePopupByID(removed));
  const int orphan = popups->RequestPopupNoButtons(kProbe, "", "", kResult, true, 0.01f);
  // The second variant: this popup stays in the manager's list and only its reference back is
  // cleared.
  Probe(orphan)->managerRef.Reset();
  log.Clear();
  Frames(2);
  EXPECT_FALSE(log.Contains("WARNING: Attempt to dismiss inexistent popup with id: " + std::to_string(removed)));
  // The flag is switched off when the time comes due, even with no manager to call, so the
  // countdown does not fire again on later frames.
  EXPECT_FALSE(Probe(orphan)->autoDismiss);
  // Without the reference the popup cannot ask to be removed, so it stays listed.
  EXPECT_NE(popups->GetPopupInstanceByID(orphan), nullptr);
}

TEST_F(MenusPopupManager, APopupOpenedFromTheResultHandlerComesInFront) {
  const int first = OpenOk();
  observer->watchedId = first;
  int second = -1;
  // Runs inside Press, while the first popup is still in the list. The empty result name means the
  // new popup has no notification of its own.
  observer->onResult = [&] { second = OpenOk(""); };
  Press(clPopupManager::NTF_BTN_A, std::to_string(first));
  ASSERT_EQ(second, 2);
  // The first popup still held -6 when this one was opened, so it stacks at -7.
  EXPECT_FLOAT_EQ(Probe(second)->zOrder, -7);
  // Once the handler returns, the manager must remove the answered popup by its id; taking the
  // newest entry would close the one just opened.
  EXPECT_EQ(popups->popupList.size(), 1u);
}

TEST_F(MenusPopupManager, AnObserverThatClosesTheAnsweredPopupItselfLeavesNothingToRemove) {
  const int id = OpenOk();
  observer->watchedId = id;
  // The dismissal succeeds here, so the manager's own removal after the post finds the list empty
  // and logs the warning checked below.
  observer->onResult = [&] { EXPECT_TRUE(popups->RequestDismissPopUp(id)); };
  log.Clear();
  Press(clPopupManager::NTF_BTN_A, std::to_string(id));
  EXPECT_EQ(observer->results, std::vector<int>{0});
  EXPECT_TRUE(log.Contains("WARNING: popup was not found in popup list! Instance not destroyed..."));
  EXPECT_TRUE(popups->popupList.empty());
  Frames(1);
  // The warning concerns only the second removal; the observer's dismissal has already taken the
  // popup off the manager.
  EXPECT_EQ(popups->GetObject().FindChild("Probe"), nullptr);
}

}  // namespace
