// The loadout popup as drawn over the game's menus: the kind on show
// carries its icon, and a loaded unit appears in the loadout row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/core/clGameRefs.h"
#include "game/core/clMetaDataContainer.h"
#include "game/core/clNotificationCenter.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "game/things/clInventoryContainer.h"
#include "game/things/clInventorySlot.h"
#include "game/things/clInventorySourceBase.h"
#include "game/things/clPopupLoadout.h"
#include "platform/render/render_harness.h"
#include "platform/render/sprite.h"
#include "platform/scene/layers.h"

namespace {

using render_test::ColorAt;
using render_test::Near;
using render_test::PixelOf;
using eThing = clScavengingThing::eThing;

const glm::vec4 kPanel{0.10f, 0.09f, 0.12f, 1};

// Checks single pixels against the icon's gold instead of comparing whole images, so the rest of
// the menu's look can change without breaking it.
TEST(ThingsLoadoutRender, TheKindOnShowAndTheLoadedUnitsAreDrawnWithTheirIcons) {
  profile_test::ProfileFolder folder;
  render_test::GlHarness h;
  ASSERT_GL_READY(h);
  platform::Scene& scene = *h.scene;
  folder.FixClock(scene);
  platform::Camera& world = h.AddCamera({0.2f, 0.5f, 0.3f, 1}, 0);
  // Clears the menu layer's bit in the world camera's mask, so this camera doesn't draw the menus
  // as well.
  world.cullingMask &= ~(1u << platform::LayerFromName("MenuCamera"));
  auto* profiles = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
  // A global reference, set before the inventories and menus are created and reset at the end of
  // the test.
  clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profiles);
  auto* meta = scene.CreateObject("MetaData").AddComponent<clMetaDataContainer>();
  // The icons are pushed in the order of the kinds' numbers, so the position in the list is the
  // kind: the lockpick, kind 9, gets Thing_09.
  for (int i = 0; i < clScavengingThing::cTHINGS_COUNT; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "Sprites/Things/Thing_%02d", i);
    meta->srThingIcons.push_back(platform::render::LoadSprite(path));
    ASSERT_NE(meta->srThingIcons.back(), nullptr) << path;
  }
  ASSERT_NE(scene.Instantiate("Game/Inventory/Inventories"), nullptr);
  platform::Object* root = scene.Instantiate("Menus/MenuManager");
  ASSERT_NE(root, nullptr);
  auto* menus = root->GetComponent<clMenuManager>();
  h.Frame(1);
  menus->Initialize();
  h.Frame(60);
  clInventorySourceBase* main = clInventorySourceBase::GetKnownInventoryByName("Main").Get();
  ASSERT_NE(main, nullptr);
  main->AddThing(eThing::TOOL_LOCKPICK, 6);

  menus->pPopupManager->RequestPopupYesNo(clPopupManager::POPUP_ID_LOADOUT, "LOADOUT", "GO SCAVENGE?", "", "",
                                          "NTF_NOBODY", true);
  // Gives the popup time to scale in, since positions are read from its objects below.
  h.Frame(30);
  clPopupLoadout* popup = clPopupLoadout::instance.Get();
  ASSERT_NE(popup, nullptr);
  // Pixels must be worked out with the camera that draws the menus; the world camera's view would
  // put them elsewhere.
  const platform::Camera& cam = *menus->pMenuCameraObject;
  // The lockpick icon is a golden ring: its rim lies a little left of the
  // icon's middle, on the panel's dark ground.
  const glm::vec3 item = popup->srLoadoutItem->GetTransform().Position();
  const glm::vec4 gold{210 / 255.0f, 180 / 255.0f, 70 / 255.0f, 1};
  const float ring = 1.6f * 0.72f;  // the icon's scale times its size in units
  // The offset is -0.295 of the icon's size. With ring = 1.6 * 0.72 = 1.152 that is about 0.34
  // units left of the middle, at the same height.
  const glm::vec3 rim = item + glm::vec3((0.32f - 0.5f - 0.115f) * ring, (0.5f - 0.5f) * ring, 0);
  platform::render::Image img = h.Frame(1);
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, rim)), gold, 0.06f));

  const clInventorySlot* first = popup->loadoutContainer->slots[0].Get();
  // The slot's icon has no 1.6 scale, so the same rim lies only 0.295 * 0.72, about 0.21 units, to
  // the left.
  const glm::vec3 slotRim = first->GetTransform().Position() + glm::vec3((0.32f - 0.5f - 0.115f) * 0.72f, 0, 0);
  // Uses the image taken before the add. The tolerance is wider than in the positive checks, which
  // makes this one stricter: even a colour roughly like gold fails.
  EXPECT_FALSE(Near(ColorAt(img, PixelOf(cam, slotRim)), gold, 0.1f)) << "nothing loaded yet";
  clNotificationCenter::PostNotification(nullptr, "NTF_LOADOUT_ITEM_ADD");
  img = h.Frame(2);
  EXPECT_TRUE(Near(ColorAt(img, PixelOf(cam, slotRim)), gold, 0.06f));
  EXPECT_EQ(first->txtAmount->text, "1");

  // The inventories are found through a static lookup and the profile manager through a global, so
  // both are cleared before the scene goes away.
  main->DestroyInventory();
  if (auto* loadout = clInventorySourceBase::GetKnownInventoryByName("Loadout").Get()) loadout->DestroyInventory();
  clGameRefs::pProfileManager.Reset();
}

}  // namespace
