// The game's own flow templates: they load cleanly and their level data is
// playable; and the whole game boots headless into the main menu.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/clGameDefs.h"
#include "game/flow/clLevelDataContainer.h"
#include "game/flow/clLoader.h"
#include "game/core/clMetaDataContainer.h"
#include "game/flow/clRealtimeConfig.h"
#include "game/world/clMainCamera.h"
#include "game/flow/flow_test_util.h"
#include "platform/files/files_test_util.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/templates/template.h"
#include "game/world/clWorld.h"

namespace {

// Lines the template loader writes for data it cannot use.
size_t LoaderComplaints(const platform::log::Capture& log) {
  // A line counts once even if it matches several of the patterns, so the result is a number of
  // log lines, not of matches.
  size_t n = 0;
  for (const std::string& line : log.Lines())
    if (line.find("WARNING: bad value") != std::string::npos || line.find("WARNING: unknown") != std::string::npos ||
        line.find("not found, used in") != std::string::npos ||
        line.find("WARNING: component without a type") != std::string::npos || line.find("is not valid JSON") != std::string::npos)
      ++n;
  return n;
}

class FlowResources : public flow_test::ShippedResourcesTest {};

TEST_F(FlowResources, EngineAndItsLevelsAreComplete) {
  // The capture has to exist before Instantiate, or the loader's lines for this template would not
  // be in it.
  platform::log::Capture log;
  platform::Object* world = scene.Instantiate(clGameDefs::cPREFAB_GAME_PATH + clGameDefs::cPREFAB_ENGINE_NAME);
  ASSERT_NE(world, nullptr);
  // On failure the message shows the first captured line, which need not be the complaint itself.
  EXPECT_EQ(LoaderComplaints(log), 0u) << (log.Lines().empty() ? "" : log.Lines().front());
  clEngine* engine = world->GetComponent<clEngine>();
  ASSERT_NE(engine, nullptr);
  // These are fatal checks because the factory and the maestro are dereferenced further down; a
  // missing reference should end the test, not crash it.
  ASSERT_TRUE(engine->enemyFactory);
  ASSERT_TRUE(engine->jumper);
  ASSERT_TRUE(engine->maestro);
  ASSERT_TRUE(engine->enemyDispenser);
  ASSERT_TRUE(engine->maestro->root);
  ASSERT_NE(clWorld::instance.Get(), nullptr);
  EXPECT_EQ(clWorld::instance->worldLocations.size(), 3u);

  const clLevelDataContainer* levels = clLevelDataContainer::instance.Get();
  ASSERT_NE(levels, nullptr);
  const auto& maps = engine->maestro->prefHardcodedLevels;
  EXPECT_GE(maps.size(), 3u);
  ASSERT_FALSE(levels->levelDefinitions.empty());
  // A definition refers to its map by position in the maestro's prefHardcodedLevels, so a valid
  // index runs from 0 to size - 1. With three maps, 2 passes and 3 fails.
  for (const auto& def : levels->levelDefinitions) {
    EXPECT_EQ(def.levelType, clLevelDataContainer::eLevelType::HARDCODED);
    EXPECT_GE(def.hardcodedLevelIndex, 0);
    EXPECT_LT(def.hardcodedLevelIndex, static_cast<int>(maps.size()));
  }

  const auto& factory = *engine->enemyFactory;
  ASSERT_GE(factory.enemyTypeCacheCount.size(), 2u);
  // The two lists are parallel: the prefab at an index belongs with the cache count at the same
  // index. A prefab added without a count would shift or lose that pairing.
  ASSERT_EQ(factory.enemyPrefabs.size(), factory.enemyTypeCacheCount.size());
  for (const auto& prefab : factory.enemyPrefabs) EXPECT_TRUE(platform::templates::Exists(prefab.path)) << prefab.path;
  // Taken once here and compared with the spawn nodes of the maps below; a map with 12 nodes needs
  // a count of at least 12.
  const int planters = factory.enemyTypeCacheCount[clEnemyFactory::cENEMY_A];

  for (const auto& map : maps) {
    SCOPED_TRACE(map.path);
    // One capture serves all the maps, so it is emptied first; otherwise a complaint about one map
    // would also be charged to those after it.
    log.Clear();
    platform::Object* o = scene.Instantiate(map.path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(LoaderComplaints(log), 0u);
    const clPlatformBase* platform = o->GetComponent<clPlatformBase>();
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->playerStartPos);
    EXPECT_GE(platform->mCountBuildTargets(), 1);
    // With at least one target present, this shows that a freshly loaded map still has something
    // left to build, so the level does not begin finished.
    EXPECT_FALSE(platform->AllTargetsBuilt());
    EXPECT_FALSE(platform->enemySpawnNodes.empty());
    // Every node gets a tree: the pool must cover them.
    EXPECT_LE(static_cast<int>(platform->enemySpawnNodes.size()), planters);
    for (const auto& node : platform->enemySpawnNodes) EXPECT_TRUE(node);
    EXPECT_FALSE(platform->visualRoots.empty());
    for (const auto& look : platform->visualRoots) {
      ASSERT_TRUE(look);
      // The looks must be stored switched off in the template. No frame has run since Instantiate,
      // so this is the state as loaded.
      EXPECT_FALSE(look->ActiveSelf());
    }
    // Something to stand on.
    EXPECT_NE(o->FindChild("Ground"), nullptr);
    // The map is removed at once, so the next one is loaded without the previous one still in the
    // scene.
    scene.DestroyImmediate(o);
  }
}

TEST_F(FlowResources, WarmUpParticlesAreParticleSystems) {
  const std::vector<std::string> names = {"Flash",          "FlashRed",       "BonusLV_0",      "BonusLV_1",
                                          "BonusLV_2",      "BuildBonusLV_0", "BuildBonusLV_1", "BuildBonusLV_2",
                                          "HammerHit0",     "HammerHit1",     "HammerHit2"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A new capture per template, so a complaint is reported under the name in the trace.
    platform::log::Capture log;
    platform::Object* o = scene.Instantiate(clGameDefs::cPREFAB_PARTICLE_PATH + name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(LoaderComplaints(log), 0u);
    const auto* system = o->GetComponent<platform::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    // A one-shot: it must not live on under the playfield for ever.
    EXPECT_FALSE(system->looping);
  }
  // Fired at boot, they die out and remove themselves.
  for (int i = 0; i < 120; ++i) scene.Frame(flow_test::kFrame);
  // The instances are looked up as PAR_ plus the template name, for example PAR_Flash. One still
  // found after the 120 frames has not removed itself.
  for (const std::string& name : names) EXPECT_EQ(scene.Find("PAR_" + name), nullptr) << name;
}

TEST_F(FlowResources, BootSceneHoldsTheLoaderAtTheTop) {
  platform::log::Capture log;
  // No frame is run in this test, so the checks below see what instantiating the template sets up
  // by itself, including the camera registry and the container's instance.
  ASSERT_NE(scene.Instantiate("Boot"), nullptr);
  EXPECT_EQ(LoaderComplaints(log), 0u) << (log.Lines().empty() ? "" : log.Lines().front());
  ASSERT_NE(scene.Find("/Loader"), nullptr);
  EXPECT_NE(scene.Find("/Loader")->GetComponent<clLoader>(), nullptr);
  EXPECT_NE(scene.Find("Splash"), nullptr);
  EXPECT_NE(scene.Find("MenuManager"), nullptr);
  EXPECT_NE(scene.Find("MainCamera"), nullptr);
  EXPECT_EQ(clGameRefs::pMainCamera.pObject->Name(), "MainCamera");
  EXPECT_TRUE(clGameRefs::pMainCamera.pScript->pCamera);
  ASSERT_NE(clMetaDataContainer::instance.Get(), nullptr);
  // A word per action, each its own picture.
  const auto& words = clMetaDataContainer::instance->srInteractableActionsText;
  // Fatal, because the loop below relies on the entries and reports them by index.
  ASSERT_EQ(words.size(), 8u);
  for (size_t i = 0; i < words.size(); ++i) {
    ASSERT_TRUE(words[i] && words[i]->texture) << i;
    // Comparing with the earlier entries covers each pair once: eight words make 28 comparisons.
    // Two actions sharing a picture would fail with both indices.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(words[i]->texture, words[j]->texture) << i << " " << j;
  }
  EXPECT_NE(scene.FindObjectOfType<clRealtimeConfig>(), nullptr);
  // Destroying the container must also empty its class-wide instance, so that later code finds
  // null and not an object that is gone.
  scene.DestroyImmediate(&clMetaDataContainer::instance->GetObject());
  EXPECT_EQ(clMetaDataContainer::instance.Get(), nullptr);
  EXPECT_TRUE(platform::templates::Exists("Managers/GameManager"));
}

// The real executable, headless, from boot to the main menu over a world.
TEST(FlowEndToEnd, BootsHeadlessIntoTheMainMenuAndWritesItsFiles) {
  // The program writes its files into a temporary folder passed as --data-dir, so the run starts
  // without saved data and leaves the user's own alone.
  platform::files_test::TempFolder dir;
  // The dummy audio and offscreen video drivers let SDL run without a sound device or display. The
  // frame count bounds the run, and 2>&1 puts error output into the text shown on failure.
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") + EMBERFALL_BINARY +
                          " --headless --frames 600 --data-dir " + dir.path().string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // The pipe is read to its end first. Closing it earlier could break the program's writes, and
  // pclose waits for the program and hands back its wait status.
  const int status = pclose(p);
  // The exit code has a meaning only after a normal exit, so a death by signal is ruled out before
  // WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;

  std::error_code ec;
  // With the error_code overload a missing file does not throw; the size comes back as the largest
  // value and the comparison fails normally.
  EXPECT_EQ(std::filesystem::file_size(dir / "profiles.dat", ec), 908u);
  // The length is given explicitly so that exactly two bytes, both 1, are compared.
  EXPECT_EQ(platform::files_test::ReadRaw(dir / "sound.dat"), std::string("\x01\x01", 2));
  const std::string log = platform::files_test::ReadRaw(dir / "emberfall.log");
  // In this order, each once.
  const char* steps[] = {"LOADER: SoundManager created",  "LOADER: audio loaded",
                         "LOADER: ProfileManager created", "LOADER: Playfield created",
                         "LOADER: particles warmed up",    "LOADER: localisation read",
                         "LOADER: AdManager created",      "LOADER: GameManager created",
                         "LOADER: boot done, fading out",  "GAME MANAGER: world built",
                         "MAESTRO: level 0 plays map 0",   "GAME MANAGER: world ready, main menu fading in",
                         "GAME MANAGER: main menu shown"};
  size_t at = 0;
  for (const char* step : steps) {
    // The search starts at the previous step's position, so a step logged too early is not found
    // and fails. The second search, from one past the match, catches a repetition.
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << "\n" << log;
    EXPECT_EQ(log.find(step, found + 1), std::string::npos) << step;
    at = found;
  }
}

}  // namespace
