// Resources the game cannot boot from: the executable says what is
// missing and exits with 1 at once, instead of running an empty scene for
// ever (with --autoplay, a bot waiting for a menu that never comes).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run_game.h"
#include "platform/files/files_test_util.h"

namespace {

namespace fs = std::filesystem;
using platform::files_test::EnvGuard;
using platform::files_test::TempFolder;
using platform::files_test::WriteRaw;

TEST(MissingResourcesBoot, SaysWhatIsMissingAndExitsWithOne) {
  struct Case {
    const char* name;
    const char* remove;       // under the copied resources
    const char* bootJson;     // written as Boot.json when set
    const char* lines[2];     // each must be in the output
  };
  const Case cases[] = {
      {"intact", nullptr, nullptr, {}},
      {"no Boot.json", "Boot.json", nullptr, {"ERROR: resource Boot.json is missing from "}},
      {"Boot.json not JSON", nullptr, "{ \"name\": ",
       {"WARNING: template Boot is not valid JSON", "ERROR: resource Boot.json in "}},
      {"Boot.json an array", nullptr, "[]", {"ERROR: resource Boot.json in "}},
      {"no Game folder", "Game", nullptr, {"ERROR: resource folder Game/ is missing from "}},
      {"no game manager", "Managers/GameManager.json", nullptr,
       {"ERROR: resource Managers/GameManager.json is missing from "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path res = folder / "resources";
    fs::copy(EMBERFALL_RESOURCES_DIR, res, fs::copy_options::recursive);
    if (c.remove) fs::remove_all(res / c.remove);
    if (c.bootJson) WriteRaw(res / "Boot.json", c.bootJson);
    EnvGuard root("EMBERFALL_RESOURCES_DIR");
    root.Set(res.string());
    std::string out;
    // The frame limit only ends a run that would otherwise go on.
    const int code = RunGame("--headless --autoplay 1 --frames 600 --data-dir " + (folder / "data").string(), &out);
    const bool intact = c.lines[0] == nullptr;
    EXPECT_EQ(code, intact ? 0 : 1) << out.substr(0, 2000);
    for (const char* line : c.lines) {
      if (!line) continue;
      EXPECT_NE(out.find(line + (std::string(line).ends_with("from ") ? res.string() : "")), std::string::npos)
          << line << "\n" << out.substr(0, 2000);
    }
    EXPECT_EQ(out.find("ERROR: ") == std::string::npos, intact) << out.substr(0, 2000);
    if (!intact) {
      EXPECT_EQ(out.find("LOADER:"), std::string::npos) << "nothing of the boot ran";
    }
  }
}

}  // namespace
