// The boot loader: one manager per frame, the progress texts, the particle
// warm-up, the fade to black and the hand-over to the game manager; and
// the splash that goes with it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/audio/clSoundManager.h"
#include "game/core/clMonoBase.h"
#include "game/flow/flow_test_util.h"
#include "game/core/clGameDefs.h"
#include "game/flow/clGameManager.h"
#include "game/flow/clLoader.h"
#include "game/core/clPlayfield.h"
#include "game/menus/clScreenFader.h"
#include "platform/files/files_test_util.h"
#include "platform/gui/gui.h"
#include "platform/log/log.h"
#include "game/services/clAdManager.h"

namespace {

// The order matters: the warm-up test compares this list with the playfield folder's children in
// sequence, and `SetUp` writes one template per entry with `PAR_` put in front. The created
// objects carry the bare names, so `Flash` comes from `Particles/PAR_Flash`.
const std::vector<std::string> kWarmUp = {"Flash",          "FlashRed",       "BonusLV_0",  "BonusLV_1",
                                          "BonusLV_2",      "BuildBonusLV_0", "BuildBonusLV_1", "BuildBonusLV_2",
                                          "HammerHit0",     "HammerHit1",     "HammerHit2"};

// Boots a scene with only the loader, the splash and a menu manager in it, so managers found later
// at the top of the scene were put there by the loader's steps. The tests drive it with
// `scene.Frame` and read the result from the loader's fields, the registry and the scene tree.
class FlowLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry handles and flags such as `clMonoBase::pWarmUpDone` are static and outlive a
    // scene, so the reset runs before each test as well as after it.
    game_test::ResetProcessState();
    flow_test::WriteWorldTemplates(res, {});
    res.Write("Managers/SoundManager", R"({"name": "SoundManager", "components": [{"type": "clSoundManager"}]})");
    res.Write("Managers/AdManager", R"({"name": "AdManager", "components": [{"type": "clAdManager"}]})");
    res.Write("Managers/GameManager", R"({"name": "GameManager", "components": [{"type": "clGameManager"}]})");
    // The two `pFolder` fields name children of this same object. The warm-up test asks the
    // playfield for its particle folder and expects the effects there, so the `Particles` child
    // has to stay in step with the field.
    res.Write("Playfield", R"({"name": "Playfield",
      "components": [{"type": "clPlayfield", "pFolder.pParticles": "Particles", "pFolder.pProjectiles": "Projectiles"}],
      "children": [{"name": "Particles"}, {"name": "Projectiles"}]})");
    for (const std::string& p : kWarmUp) res.Write("Particles/PAR_" + p, R"({"name": "Effect"})");
    res.Write("Menus/SubMenus/Blank", R"({"name": "Blank", "components": [{"type": "clSubMenu"}]})");
    res.Write("Boot", R"({"name": "Boot", "children": [
      {"name": "Loader", "components": [{"type": "clLoader"}]},
      {"name": "Splash", "components": [{"type": "clSplashLoader"}]},
      {"name": "MenuManager", "components": [{"type": "clMenuManager", "pSubMenus": ["Blank"]}]}]})");
    // The templates have to be written before this point, since `Boot` pulls in the menu manager
    // and later frames load the rest. A fatal failure in `SetUp` makes gtest skip the test body,
    // so tests may use `loader` without a null check.
    ASSERT_NE(scene.Instantiate("Boot"), nullptr);
    platform::Object* loaderObject = scene.Find("/Loader");
    ASSERT_NE(loaderObject, nullptr);
    loader = loaderObject->GetComponent<clLoader>();
    ASSERT_NE(loader, nullptr);
  }
  void TearDown() override { game_test::ResetProcessState(); }

  // The managers at the top of the scene, by name.
  std::set<std::string> Managers() const {
    std::set<std::string> out;
    for (const char* name : {"SoundManager", "ProfileManager", "Playfield", "AdManager", "GameManager"})
      if (scene.Find(std::string("/") + name)) out.insert(name);
    return out;
  }

  // Declared before `scene` so that it is destroyed after it: members go in reverse order, and the
  // scene's objects are torn down while the resources still exist.
  flow_test::Resources res;
  platform::Scene scene;
  // Not owned; the scene owns the object. It dangles once the loader has left at the hand-over, so
  // tests that run that far need a handle instead.
  clLoader* loader = nullptr;
};

// Each row is the state after one frame. Twelve frames cover ten outer steps because the audio
// step takes three of them: "10" ends step one, "13", "16" and "20" belong to step two, and the
// eight rows from "30" to "100" take one step each.
TEST_F(FlowLoader, CreatesOneManagerPerFrameAndCountsTheProgress) {
  const struct {
    const char* text;
    // The complete set expected after the frame, not just the newcomers, so a manager that shows
    // up too early fails the row as surely as one that is late.
    std::set<std::string> managers;
  } frames[] = {
      {"10", {"SoundManager"}},
      {"13", {"SoundManager"}},
      {"16", {"SoundManager"}},
      {"20", {"SoundManager"}},
      {"30", {"SoundManager", "ProfileManager", "Playfield"}},
      {"40", {"SoundManager", "ProfileManager", "Playfield"}},
      {"50", {"SoundManager", "ProfileManager", "Playfield", "AdManager"}},
      {"60", {"SoundManager", "ProfileManager", "Playfield", "AdManager"}},
      {"70", {"SoundManager", "ProfileManager", "Playfield", "AdManager"}},
      {"80", {"SoundManager", "ProfileManager", "Playfield", "AdManager"}},
      {"90", {"SoundManager", "ProfileManager", "Playfield", "AdManager", "GameManager"}},
      {"100", {"SoundManager", "ProfileManager", "Playfield", "AdManager", "GameManager"}},
  };
  int n = 0;
  for (const auto& f : frames) {
    scene.Frame(flow_test::kFrame);
    ++n;
    SCOPED_TRACE("frame " + std::to_string(n));
    EXPECT_EQ(loader->pText.text, f.text);
    EXPECT_EQ(Managers(), f.managers);
    // Still `Title` on the last row too: reaching "100" starts the fade but does not yet leave the
    // title phase.
    EXPECT_EQ(loader->pPrgCtrl, clLoader::enPrgCtrl::Title);
  }
  EXPECT_EQ(loader->pTitleCtrl, clLoader::enTitleCtrl::FadeOut);
  // One for each finished outer step; the extra audio frames are counted in `pInner` and do not
  // show here.
  EXPECT_EQ(loader->pLoadStep.pOuter, 10);
  // Each is reachable through the registry.
  EXPECT_EQ(clGameRefs::pSoundManager.Get(), scene.Find("/SoundManager")->GetComponent<clSoundManager>());
  EXPECT_EQ(clGameRefs::pProfileManager.Get(), scene.Find("/ProfileManager")->GetComponent<clProfileManager>());
  EXPECT_EQ(clGameRefs::pPlayfield.Get(), scene.Find("/Playfield")->GetComponent<clPlayfield>());
  EXPECT_EQ(clGameRefs::pAdManager.Get(), scene.Find("/AdManager")->GetComponent<clAdManager>());
  EXPECT_EQ(clGameRefs::pGameManager.Get(), scene.Find("/GameManager")->GetComponent<clGameManager>());
  // The sound settings file was written by the last audio step.
  EXPECT_EQ(platform::files_test::ReadRaw(res.DataFile("sound.dat")), std::string("\x01\x01", 2));
  // Only the presence of the file is checked, so the profile format can change without touching
  // this test.
  EXPECT_TRUE(std::filesystem::exists(res.DataFile("profiles.dat")));
}

TEST_F(FlowLoader, TitleAndTextAreSetUpOnTheFirstFrame) {
  scene.Frame(flow_test::kFrame);
  EXPECT_TRUE(loader->pSplashTitle.enabled);
  EXPECT_TRUE(loader->pText.enabled);
  EXPECT_EQ(loader->pSplashTitle.transform.position, glm::vec3(0.5f, 0.5f, 0));
  EXPECT_EQ(loader->pSplashTitle.transform.localScale, glm::vec3(1, 1, 0));
  EXPECT_EQ(loader->pText.transform.position, glm::vec3(0.5f, 0.25f, 1));
  EXPECT_EQ(loader->pText.transform.localScale, glm::vec3(0.17f, 0.17f, 0));
}

// The picture is swapped in after the first frame, because that frame sets up and enables the
// title. Then `OnGUI` is run twice by hand, once with title and text enabled and once with both
// disabled, and the two draw lists are compared.
TEST_F(FlowLoader, TheTitlePictureCoversTheScreenUntilTheHandOver) {
  scene.Frame(flow_test::kFrame);
  // This test's resources have no picture: one of the shipped one's shape.
  loader->pSplashTitle.texture = std::make_shared<platform::render::Texture>(384, 512);
  platform::gui::Context gui;
  platform::gui::SetCurrent(&gui);
  // One complete GUI pass on a 768 by 1024 screen. `TakeDrawList` hands over what was drawn, so
  // each call returns only its own pass.
  const auto drawn = [&] {
    gui.BeginFrame({768, 1024});
    loader->OnGUI();
    return gui.TakeDrawList();
  };
  const auto shown = drawn();
  loader->pSplashTitle.enabled = false;
  loader->pText.enabled = false;
  const auto after = drawn();
  // `gui` is a local, and the current context is a process-wide pointer to it. It is cleared
  // before the assertions because a failing `ASSERT` returns at once and would leave the pointer
  // dangling for later tests.
  platform::gui::SetCurrent(nullptr);

  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].texture, loader->pSplashTitle.texture.get());
  // Screen and picture are both 3:4, so the picture fills the screen exactly, with nothing cut
  // off.
  EXPECT_EQ(shown[0].rect, (platform::gui::Rect{0, 0, 768, 1024}));
  // A larger depth is drawn further back, so the title has to lie deeper than the fade for the
  // black to hide it.
  EXPECT_GT(shown[0].depth, clGameManager::cFADE_DEPTH) << "the fade to black covers it";
  EXPECT_TRUE(after.empty());
}

// The picture is scaled until it covers the screen on both axes and is then centred. On 1024 by
// 1024, a 384 by 512 picture is scaled by 1024/384 to a height of 1365.333, and y is (1024 -
// 1365.333) / 2, about -170.67. On 600 by 1200 the height decides: 1200/512 gives a width of 900
// and x = -150.
TEST(FlowLoaderSplash, ThePictureKeepsItsShapeAndIsCutToTheScreen) {
  const clLoader::stGUITransform whole{{0.5f, 0.5f, 0}, {1, 1, 0}};
  const struct {
    glm::vec2 screen, picture;
    platform::gui::Rect rect;
  } cases[] = {
      {{768, 1024}, {384, 512}, {0, 0, 768, 1024}},        // the same shape: the whole screen
      {{1024, 1024}, {384, 512}, {0, -170.666f, 1024, 1365.333f}},  // wider: cut top and bottom
      {{600, 1200}, {384, 512}, {-150, 0, 900, 1200}},      // taller: cut at the sides
      {{768, 1024}, {0, 0}, {0, 0, 768, 1024}},             // no picture size: the transform's share
  };
  for (const auto& c : cases) {
    const platform::gui::Rect r = clLoader::mSplashRect(whole, c.screen, c.picture);
    EXPECT_NEAR(r.x, c.rect.x, 0.01f);
    EXPECT_NEAR(r.y, c.rect.y, 0.01f);
    EXPECT_NEAR(r.width, c.rect.width, 0.01f);
    EXPECT_NEAR(r.height, c.rect.height, 0.01f);
  }
}

// The number of audio texts depends on how many steps the sound manager still has to do, but the
// last one is "20" in each case. With one step already loaded, two remain and the texts go "13",
// "20"; with all three loaded, the loader still spends one frame to show "20".
TEST_F(FlowLoader, AudioStepShowsItsOwnProgressUntilLoaded) {
  const struct {
    int loadedSteps;  // of the sound manager's three, before the loader asks
    std::vector<std::string> texts;
  } cases[] = {
      {0, {"13", "16", "20"}},
      {1, {"13", "20"}},
      {2, {"20"}},
      {clSoundManager::cLOAD_AUDIO_STEP_COUNT, {"20"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loadedSteps);
    // Each case has its own resources and scene, and only that scene is advanced. The fixture's
    // boot scene stays unplayed in the background.
    flow_test::Resources own;
    platform::Scene s;
    game_test::ResetProcessState();
    own.Write("Managers/SoundManager", R"({"name": "SoundManager", "components": [{"type": "clSoundManager"}]})");
    auto* l = s.CreateObject("Loader").AddComponent<clLoader>();
    s.Frame(flow_test::kFrame);
    ASSERT_EQ(l->pText.text, "10");
    ASSERT_TRUE(clGameRefs::pSoundManager);
    // Set between the frame that creates the sound manager and the one that first asks it to load,
    // the only point where a head start can be faked.
    clGameRefs::pSoundManager->pLoadStep = c.loadedSteps;
    for (const std::string& text : c.texts) {
      s.Frame(flow_test::kFrame);
      EXPECT_EQ(l->pText.text, text);
    }
    // The inner counter is back at zero when the outer one moves on, so the next outer step starts
    // clean whatever number of audio frames was used.
    EXPECT_EQ(l->pLoadStep.pOuter, 2);
    EXPECT_EQ(l->pLoadStep.pInner, 0);
  }
}

TEST_F(FlowLoader, WarmsUpElevenParticlesUnderThePlayfield) {
  // The fifth frame, the one that shows "30", is when the playfield and its effects first exist.
  for (int i = 0; i < 5; ++i) scene.Frame(flow_test::kFrame);
  clPlayfield* playfield = clGameRefs::pPlayfield.Get();
  ASSERT_NE(playfield, nullptr);
  platform::Transform* folder = playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE);
  ASSERT_NE(folder, nullptr);
  std::vector<std::string> names;
  for (platform::Transform* child : folder->Children()) {
    names.push_back(child->GetObject().Name());
    EXPECT_EQ(child->Position(), glm::vec3(50, 0, -50));
  }
  // Compared as an ordered list, so a missing, doubled or reordered effect fails alike.
  EXPECT_EQ(names, kWarmUp);
}

// Runs the whole boot in one go: twelve loading frames, the fade, the loader's removal, the
// splash's removal a frame later, and then the game manager alone until the main menu rests.
TEST_F(FlowLoader, FadesToBlackThenHandsOverAndLeaves) {
  platform::log::Capture log;
  for (int i = 0; i < 12; ++i) scene.Frame(flow_test::kFrame);
  ASSERT_EQ(loader->pTitleCtrl, clLoader::enTitleCtrl::FadeOut);
  EXPECT_FALSE(clMonoBase::pWarmUpDone);
  // The handle turns false when the loader is destroyed, which the raw `loader` pointer cannot
  // show. After the loop only the handle may be consulted.
  platform::Handle<clLoader> alive(loader);
  int frames = 0;
  // The cap of 100 frames makes a fade that never ends fail at the assertion below instead of
  // hanging the run.
  while (alive && frames < 100) {
    scene.Frame(flow_test::kFrame);
    ++frames;
    // Asked again because the frame just run may have destroyed the loader. While it lives, no
    // engine may be registered: the world must not be built before the screen is black.
    if (alive) {
      EXPECT_FALSE(clGameRefs::pEngine.mIsSet());
    }
  }
  ASSERT_FALSE(alive);
  // Two frames of tolerance, because the fade is advanced by frame time and may round to a
  // neighbouring frame.
  EXPECT_NEAR(frames, 31, 2);
  EXPECT_TRUE(clMonoBase::pWarmUpDone);
  EXPECT_EQ(scene.Find("/Loader"), nullptr);
  // The world is being built; the screen stays black for now.
  ASSERT_TRUE(clGameRefs::pEngine.mIsSet());
  ASSERT_NE(clScreenFader::pInstance.Get(), nullptr);
  const clScreenFader::stFade* black = clScreenFader::pInstance->mFindFade(clGameManager::cFADE_DEPTH);
  ASSERT_NE(black, nullptr);
  // Current and end alpha are both 1, so the fade is at rest at full black and not on its way back
  // to clear.
  EXPECT_EQ(black->pGUI.pAlpha.pCurrent, 1);
  EXPECT_EQ(black->pGUI.pAlpha.pEnd, 1);
  // The splash follows one frame later.
  EXPECT_NE(scene.Find("Splash"), nullptr);
  scene.Frame(flow_test::kFrame);
  EXPECT_EQ(scene.Find("Splash"), nullptr);
  // The game runs itself from here: the main menu fades in over the world.
  clGameManager* gm = clGameRefs::pGameManager.Get();
  // Stops as soon as the menu is idle; 200 frames is only an upper bound, and the check after the
  // loop tells the two endings apart.
  for (int i = 0; i < 200 && gm->pMainMenu != clGameManager::enMenuCtrl::Idle; ++i) scene.Frame(flow_test::kFrame);
  EXPECT_EQ(gm->pMainMenu, clGameManager::enMenuCtrl::Idle);
  EXPECT_EQ(log.Count("GAME MANAGER: world ready"), 1u);
  // Counted over the whole run, as `log` was opened before the first frame, so a second hand-over
  // would be noticed.
  EXPECT_EQ(log.Count("LOADER: handing over to the game manager"), 1u);
}

}  // namespace
