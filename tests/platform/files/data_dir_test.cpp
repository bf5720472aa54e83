/*
 * Checks how the data folder is chosen and created. DataDir() looks at an override first, then
 * EMBERFALL_DATA_DIR, then XDG_DATA_HOME, then HOME, and EnsureDataDir() creates the folder it
 * gives. Both depend on process-wide state, which the fixture puts back after each test.
 */
#include "platform/files/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/files_test_util.h"
#include "platform/log/log.h"

namespace platform {
namespace {

using files_test::EnvGuard;
using files_test::TempFolder;

// Saves and restores every variable DataDir() reads, and the override.
class DataDirTest : public ::testing::Test {
 protected:
  // The override is not an environment variable, so the guards below do not cover it and it is
  // cleared by hand.
  ~DataDirTest() override { SetDataDirOverride({}); }
  EnvGuard ember_{"EMBERFALL_DATA_DIR"};
  EnvGuard xdg_{"XDG_DATA_HOME"};
  EnvGuard home_{"HOME"};
};

// All four sources start out set, and each step removes the strongest one left, so every answer
// shows which source comes next. The first two paths are used as given, while the XDG and HOME
// paths get an emberfall folder added.
TEST_F(DataDirTest, Precedence) {
  home_.Set("/home/tester");
  xdg_.Set("/xdg");
  ember_.Set("/ember");
  SetDataDirOverride("/override");
  EXPECT_EQ(DataDir(), std::filesystem::path("/override"));

  SetDataDirOverride({});
  EXPECT_EQ(DataDir(), std::filesystem::path("/ember"));

  ember_.Unset();
  EXPECT_EQ(DataDir(), std::filesystem::path("/xdg/emberfall"));

  xdg_.Unset();
  EXPECT_EQ(DataDir(), std::filesystem::path("/home/tester/.local/share/emberfall"));
}

TEST_F(DataDirTest, EmptyValuesCountAsUnset) {
  home_.Set("/home/tester");
  xdg_.Set("");
  ember_.Set("");
  EXPECT_EQ(DataDir(), std::filesystem::path("/home/tester/.local/share/emberfall"));
  xdg_.Set("/xdg");
  EXPECT_EQ(DataDir(), std::filesystem::path("/xdg/emberfall"));
}

TEST_F(DataDirTest, RelativeXdgDataHomeIsIgnored) {
  home_.Set("/home/tester");
  ember_.Unset();
  // The XDG rules require an absolute path, so a relative one is skipped and the HOME fallback
  // applies.
  xdg_.Set("relative/data");
  EXPECT_EQ(DataDir(), std::filesystem::path("/home/tester/.local/share/emberfall"));
}

TEST_F(DataDirTest, NoHomeStillGivesAFolder) {
  ember_.Unset();
  xdg_.Unset();
  home_.Unset();
  // Only the last path component is checked, because the parent folder is not fixed when HOME is
  // missing.
  EXPECT_EQ(DataDir().filename(), std::filesystem::path("emberfall"));
}

TEST_F(DataDirTest, EnsureDataDirCreatesNestedFolders) {
  TempFolder tmp;
  const auto dir = tmp.path() / "a" / "b" / "emberfall";
  SetDataDirOverride(dir);
  EXPECT_TRUE(EnsureDataDir());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_TRUE(EnsureDataDir());  // already there
}

TEST_F(DataDirTest, EnsureDataDirLogsWhenAFileIsInTheWay) {
  TempFolder tmp;
  files_test::WriteRaw(tmp / "file", "x");
  log::Capture capture;
  // A regular file stands where a parent folder is needed, so creation fails. The second half puts
  // the file at the data folder's own path, which must fail too and not pass as already existing.
  SetDataDirOverride(tmp.path() / "file" / "emberfall");
  EXPECT_FALSE(EnsureDataDir());
  EXPECT_EQ(capture.Count("ERROR: "), 1u);
  EXPECT_TRUE(capture.Contains((tmp.path() / "file" / "emberfall").string()));

  capture.Clear();
  SetDataDirOverride(tmp.path() / "file");
  EXPECT_FALSE(EnsureDataDir());
  EXPECT_EQ(capture.Count("ERROR: "), 1u);
}

}  // namespace
}  // namespace platform
