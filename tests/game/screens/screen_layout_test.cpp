// The game's screens laid out at 768 x 1024 as shipped: the texts a player
// sees at one time do not run into each other, into the icons beside them,
// or out of the buttons they label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/clNotificationCenter.h"
#include "game/economy/idle_test_util.h"
#include "game/flow/clEngine.h"
#include "game/screens/clSubMain.h"
#include "game/screens/clSubOptions.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/object.h"

namespace {

// An axis-aligned box in world units, x and y (the menus face the camera).
struct Box {
  // Taken as the lower-left and upper-right corners. Nothing here sorts them, so both tests below
  // hold only while min is no greater than max on either axis.
  glm::vec2 min, max;
  // The comparisons are strict, so boxes that only touch do not overlap: spans 0 to 2 and 2 to 4
  // fail on 2 < 2.
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  // Edges count as inside, so a word exactly as wide as its button still fits.
  bool Inside(const Box& o) const {
    return min.x >= o.min.x && max.x <= o.max.x && min.y >= o.min.y && max.y <= o.max.y;
  }
};

// The layout's block is in the label's own units, so it is scaled first and then moved to the
// label's world position. Rotation is not applied, so the box is right only for unturned labels.
Box TextBox(const platform::TextLabel& t) {
  const platform::render::TextLayout& l = t.Layout();
  const glm::vec3 p = t.GetTransform().Position();
  const glm::vec2 s(t.GetTransform().LossyScale());
  return {glm::vec2(p) + l.blockMin * s, glm::vec2(p) + l.blockMax * s};
}

// The pivot is a fraction of the size. With width 2, pivot 0.5 and position 3, the box runs from 2
// to 4. The renderer must have a sprite, as it is dereferenced unchecked.
Box SpriteBox(const platform::SpriteRenderer& r) {
  const glm::vec2 size = r.sprite->WorldSize() * glm::vec2(r.GetTransform().LossyScale());
  const glm::vec2 at = glm::vec2(r.GetTransform().Position()) - r.sprite->pivot * size;
  return {at, at + size};
}

// The texts on show under `root`, with what they say.
std::vector<const platform::TextLabel*> ShownTexts(platform::Object& root) {
  std::vector<const platform::TextLabel*> out;
  // A label under a switched-off parent is dropped too, since alternative texts may share a place
  // as long as they are not on show together.
  for (const platform::TextLabel* t : root.GetComponentsInChildren<platform::TextLabel>())
    if (t->GetObject().ActiveInHierarchy() && !t->text.empty()) out.push_back(t);
  return out;
}

::testing::AssertionResult NoTwoOverlap(const std::vector<const platform::TextLabel*>& texts) {
  // With j below i each pair is compared once and no label meets itself: three labels give (1,0),
  // (2,0), (2,1). The first clash ends the search, and fewer than two labels pass.
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (TextBox(*texts[i]).Overlaps(TextBox(*texts[j])))
        return ::testing::AssertionFailure() << '"' << texts[i]->text << "\" runs into \"" << texts[j]->text << '"';
  return ::testing::AssertionSuccess();
}

class ScreenLayout : public idle_test::EconomyScene {
 protected:
  // Null when the current submenu is some other screen, so each test asserts on it before use.
  clSubMain* Main() { return dynamic_cast<clSubMain*>(menus->pSubMenu.Get()); }
};

TEST_F(ScreenLayout, EveryUpgradeTabShowsItsTextsApart) {
  // Set before the menus are built, so the screen comes up with this level already in the profile.
  profile->mSetLevel(3);
  MakeMenus();
  clSubMain* screen = Main();
  ASSERT_NE(screen, nullptr);
  // Relies on the tab ids being consecutive, with strength the first and skipping the last.
  for (int tab = clSubMain::cTAB_STRENGTH; tab <= clSubMain::cTAB_SKIPPING; ++tab) {
    screen->ActivateTab(tab);
    // Read after the switch, so a failure is reported under the title then on show.
    SCOPED_TRACE(screen->txtTabTitle->text);
    EXPECT_TRUE(NoTwoOverlap(ShownTexts(screen->GetObject())));
    // The markers on the tabs' corners stay off the tabs' words.
    for (size_t i = 0; i < screen->warningTabs.size() && i < screen->tcTabButtons.size(); ++i) {
      // Markers pair with tab buttons by index. Each is measured whether or not it is showing at
      // the moment.
      const auto* marker = screen->warningTabs[i]->GetComponent<platform::SpriteRenderer>();
      ASSERT_NE(marker, nullptr);
      for (const platform::TextLabel* t : ShownTexts(screen->tcTabButtons[i]->GetObject()))
        EXPECT_FALSE(SpriteBox(*marker).Overlaps(TextBox(*t))) << t->text;
    }
  }
}

TEST_F(ScreenLayout, ANewPlayersArrivalMessageIntroAndTapToPlayStandApart) {
  // Both statics are set before MakeMenus, so they are in place when the screen is created.
  clSubMain::nextMessage = clSubMain::cMESSAGE_TUTORIAL_CITY;
  clEngine::tutorialModeActive = true;
  MakeMenus();
  clSubMain* screen = Main();
  ASSERT_NE(screen, nullptr);
  Seconds(0.5f);
  // These three asserts keep the overlap check honest: were one part hidden, its texts would be
  // left out and the check could pass for nothing.
  ASSERT_TRUE(screen->tutorialRoot->ActiveSelf());
  ASSERT_TRUE(screen->messages[clSubMain::cMESSAGE_TUTORIAL_CITY]->ActiveSelf());
  ASSERT_TRUE(screen->txtTapToPlay->GetObject().ActiveSelf());
  EXPECT_TRUE(NoTwoOverlap(ShownTexts(screen->GetObject())));
}

TEST_F(ScreenLayout, OptionsSwitchWordsKeepClearOfTheirIcons) {
  MakeMenus();
  menus->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
  // Gives the change of menu time to finish. Before that pSubMenu may still be another screen and
  // the cast would yield null.
  Seconds(1.5f);
  auto* screen = dynamic_cast<clSubOptions*>(menus->pSubMenu.Get());
  ASSERT_NE(screen, nullptr);
  for (const auto* icon : {screen->srSoundIcon.Get(), screen->srMusicIcon.Get(), screen->srHapticIcon.Get()}) {
    ASSERT_TRUE(icon && icon->sprite);
    // The words to compare are found under the icon's parent, which is the button itself. An icon
    // without a parent fails the assert below.
    platform::Object* button = icon->GetObject().GetTransform().Parent() ? &icon->GetTransform().Parent()->GetObject() : nullptr;
    ASSERT_NE(button, nullptr);
    for (const platform::TextLabel* t : ShownTexts(*button))
      EXPECT_FALSE(TextBox(*t).Overlaps(SpriteBox(*icon))) << t->text;
  }
  EXPECT_TRUE(NoTwoOverlap(ShownTexts(screen->GetObject())));
}

TEST_F(ScreenLayout, TheDebugPopupsWordsFitTheirButtons) {
  MakeMenus();
  menus->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
  Seconds(1.5f);
  // Repeated sound presses are the hidden way into the debug popup, so the notification is posted
  // directly as many times as it takes.
  for (int i = 0; i < clSubOptions::cCHEAT_PRESS_COUNT; ++i) clNotificationCenter::PostNotification(nullptr, "NTF_BTN_SOUND");
  Seconds(1.0f);
  ASSERT_EQ(popups->popupList.size(), 1u);
  platform::Object& popup = popups->popupList.front()->GetObject();
  int buttons = 0;
  for (const platform::Transform* child : popup.FindChild("Pivot")->GetTransform().Children()) {
    const platform::Object& cmd = child->GetObject();
    // rfind from position 0 can only match at the start, so this skips children whose names lack
    // the prefix.
    if (cmd.Name().rfind("Cmd_", 0) != 0) continue;
    ++buttons;
    const auto* bg = cmd.FindChild("Bg")->GetComponent<platform::SpriteRenderer>();
    const auto* label = cmd.FindChild("Label")->GetComponent<platform::TextLabel>();
    ASSERT_TRUE(bg && label) << cmd.Name();
    EXPECT_TRUE(TextBox(*label).Inside(SpriteBox(*bg))) << label->text;
  }
  // Without the count, a renamed prefix would let the loop check no buttons and still pass.
  EXPECT_EQ(buttons, 17);
  EXPECT_TRUE(NoTwoOverlap(ShownTexts(popup)));
}

}  // namespace
