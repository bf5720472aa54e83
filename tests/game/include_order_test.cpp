// The layers of src/ and the one way includes run between them: the app on
// the game, the game on the platform, and the game's folders in the order
// of kLayers. Every include of every file under src/ is read; one that
// reaches a layer above its own file's, or a path no layer holds, fails the
// test with the file, the line and the include.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top first. A file may include files of its own layer and of the layers
// below it; reaching a layer above is a back edge. Upward calls go through
// the notification bus or an interface the lower folder owns.
const char* const kLayers[] = {
    "app",
    "game/flow",
    "game/screens",
    "game/services",
    "game/player",
    "game/economy",
    "game/runobjects",
    "game/world",
    "game/interactables",
    "game/things",
    "game/input",
    "game/menus",
    "game/effects",
    "game/audio",
    "game/persistence",
    "game/core",
    "platform",
};
constexpr int kLayerCount = static_cast<int>(std::size(kLayers));
constexpr int kNoLayer = -1;

// The layer that holds a path rooted at src/ (0 is the top); kNoLayer when
// none does.
int LayerOf(const std::string& path) {
  for (int i = 0; i < kLayerCount; ++i) {
    const std::string folder = std::string(kLayers[i]) + "/";
    if (path.compare(0, folder.size(), folder) == 0) return i;
  }
  return kNoLayer;
}

// What is wrong with the includes of one file (its path rooted at src/),
// one line each: "FILE:LINE: #include "PATH" reaches up from LAYER to LAYER".
std::vector<std::string> Faults(const std::string& file, const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> faults;
  const int own = LayerOf(file);
  if (own == kNoLayer) faults.push_back(file + ": in no layer of the table");
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string target = m[1];
    const int layer = LayerOf(target);
    const std::string where = file + ":" + std::to_string(n) + ": #include \"" + target + "\"";
    if (layer == kNoLayer)
      faults.push_back(where + " reaches a path in no layer of the table");
    else if (own != kNoLayer && layer < own)
      faults.push_back(where + " reaches up from " + kLayers[own] + " to " + kLayers[layer]);
  }
  return faults;
}

TEST(IncludeOrder, TheRuleTellsBackEdgesAndUnplacedPathsFromTheRest) {
  const struct {
    const char* file;
    const char* text;
    size_t faults;
  } cases[] = {
      {"game/world/clA.cpp", "#include \"game/world/clA.h\"\n#include \"game/core/clB.h\"\n", 0},
      {"game/world/clA.cpp", "#include \"platform/scene/scene.h\"\n#include <vector>\n", 0},
      {"app/main.cpp", "#include \"game/flow/clEngine.h\"\n", 0},
      {"game/world/clA.cpp", "  #  include \"game/player/clJumper.h\"\n", 1},
      {"game/core/clA.h", "#include \"game/flow/clEngine.h\"\n#include \"app/session.h\"\n", 2},
      {"platform/scene/scene.cpp", "#include \"game/core/clGameRefs.h\"\n", 1},
      {"game/world/clA.cpp", "#include \"clA.h\"\n", 1},
      {"game/newfolder/clA.cpp", "#include \"game/core/clB.h\"\n", 1},
      {"game/world/clA.cpp", "// #include \"game/flow/clEngine.h\"\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    EXPECT_EQ(Faults(c.file, c.text).size(), c.faults);
  }
  const std::vector<std::string> named = Faults("game/world/clA.cpp", "\n#include \"game/player/clJumper.h\"\n");
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named[0],
            "game/world/clA.cpp:2: #include \"game/player/clJumper.h\" reaches up from game/world to game/player");
}

TEST(IncludeOrder, NoIncludeUnderSrcRunsAgainstTheLayers) {
  const fs::path src = EMBERFALL_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::vector<std::string> faults;
  std::vector<int> filesPerLayer(kLayerCount, 0);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (std::string& f : Faults(file, text.str())) faults.push_back(std::move(f));
    if (const int layer = LayerOf(file); layer != kNoLayer) ++filesPerLayer[layer];
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " include(s) against the layers:\n" << all;
  // A layer with no file is a stale line of the table (or a tree not read).
  for (int i = 0; i < kLayerCount; ++i) EXPECT_GT(filesPerLayer[i], 0) << kLayers[i];
}

}  // namespace
