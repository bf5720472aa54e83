/*
 * Checks that a lock file has one holder at a time. Acquire returns an object whether or not it
 * got the lock, so the outcome is read from GetState and the reason from Problem. Destroying the
 * holder is what frees the lock.
 */
#include "platform/files/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/files/files_test_util.h"

namespace platform {
namespace {

using files_test::TempFolder;

TEST(FolderLock, OneHolderAtATimeAndFreeAgainOnceItIsGone) {
  TempFolder tmp;
  const auto file = tmp / "emberfall.lock";
  // Held in an optional so that reset can destroy it in the middle of the test.
  std::optional<FolderLock> first = FolderLock::Acquire(file);
  EXPECT_EQ(first->GetState(), FolderLock::State::Held);
  // A second open of the file is another holder, even in this process.
  const FolderLock second = FolderLock::Acquire(file);
  EXPECT_EQ(second.GetState(), FolderLock::State::InUse);
  EXPECT_NE(second.Problem().find(file.string()), std::string::npos);
  first.reset();
  EXPECT_EQ(FolderLock::Acquire(file).GetState(), FolderLock::State::Held);
  // The file outlives its holders, so its mere presence does not mean that the lock is taken.
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(FolderLock, AFolderThatCannotHoldTheFileGivesNoLock) {
  TempFolder tmp;
  // The folder "gone" is never made, so the lock file cannot be created. This must differ from
  // InUse, where another holder exists.
  const FolderLock lock = FolderLock::Acquire(tmp.path() / "gone" / "emberfall.lock");
  EXPECT_EQ(lock.GetState(), FolderLock::State::Unavailable);
  EXPECT_NE(lock.Problem().find("No such file or directory"), std::string::npos) << lock.Problem();
}

}  // namespace
}  // namespace platform
