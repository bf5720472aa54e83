#include "platform/resources/resource_root.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/executable_folder.h"
#include "platform/files/files_test_util.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Layouts of a small tree: the folders made (each given a Game/ when it
// ends in a resources folder), where the program sits, and which root it
// must get. "build" is the build folder, "src/resources" the source tree's.
struct Layout {
  const char* what;
  std::vector<std::string> resourceFolders;
  std::string exeFolder;
  std::string expected;
};

TEST(ResourceRoot, ProgramFindsItsResourcesFromItsOwnFolder) {
  const std::vector<Layout> layouts = {
      {"installed prefix", {"usr/share/emberfall"}, "usr/bin", "usr/share/emberfall"},
      {"installed beats a stray resources/ above bin", {"usr/share/emberfall", "usr/resources"}, "usr/bin",
       "usr/share/emberfall"},
      {"build folder inside the source tree", {"src/resources"}, "src/build", "src/resources"},
      {"resources/ beside the program", {"game/resources"}, "game", "game/resources"},
      {"build folder elsewhere falls back on the source tree", {"src/resources"}, "build", "src/resources"},
      // Installed without its resources: the installed place, so the error
      // names it; never the tree the game was built from.
      {"installed without resources", {"src/resources"}, "opt/bin", "opt/share/emberfall"},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    files_test::TempFolder tree;
    for (const std::string& folder : l.resourceFolders) fs::create_directories(tree / folder / "Game");
    fs::create_directories(tree / l.exeFolder);
    fs::create_directories(tree / "build");
    EXPECT_EQ(LocateResourceRoot(tree / l.exeFolder, "../share/emberfall", tree / "build", tree / "src/resources"),
              tree / l.expected);
  }
}

TEST(ResourceRoot, AFolderWithoutGameIsNotAResourceRoot) {
  files_test::TempFolder tree;
  fs::create_directories(tree / "usr/share/emberfall/Sounds");  // half an install
  fs::create_directories(tree / "usr/resources/Game");
  fs::create_directories(tree / "usr/bin");
  EXPECT_EQ(LocateResourceRoot(tree / "usr/bin", "../share/emberfall", tree / "build", tree / "src"),
            tree / "usr/resources");
}

TEST(ResourceRoot, WithoutTheProgramsFolderTheBuiltInTreeIsUsed) {
  EXPECT_EQ(LocateResourceRoot({}, "../share/emberfall", "/b", "/src/resources"), fs::path("/src/resources"));
}

TEST(ResourceRoot, ExecutableFolderIsTheRunningProgramsOwn) {
  // The tests are built beside the game.
  EXPECT_TRUE(fs::equivalent(ExecutableFolder(), fs::path(EMBERFALL_BINARY).parent_path()));
}

}  // namespace
}  // namespace platform
