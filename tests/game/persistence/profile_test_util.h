#pragma once
// Shared by the profile tests: a fresh data folder and a fixed "now".
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/data_dir.h"
#include "platform/files/files_test_util.h"
#include "platform/time/date_time.h"

namespace profile_test {

// 2024-03-05 10:20:30 local, a time no test would hit by accident.
inline constexpr int64_t kCreationTicks = 638451924300000000;

// Points the data folder at a temp folder and fixes the clock while it lives.
class ProfileFolder {
 public:
  ProfileFolder() {
    platform::SetDataDirOverride(tmp_.path());
    platform::SetNowOverride(kCreationTicks);
  }
  ~ProfileFolder() {
    platform::SetNowOverride(std::nullopt);
    platform::SetDataDirOverride({});
  }
  ProfileFolder(const ProfileFolder&) = delete;
  ProfileFolder& operator=(const ProfileFolder&) = delete;

  std::filesystem::path Main() const { return tmp_ / "profiles.dat"; }
  std::filesystem::path Backup() const { return tmp_ / "profiles.dat.bak"; }
  std::filesystem::path Damaged() const { return tmp_ / "profiles.dat.damaged"; }
  const std::filesystem::path& path() const { return tmp_.path(); }

 private:
  platform::files_test::TempFolder tmp_;
};

inline std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
inline std::vector<uint8_t> AsBytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace profile_test
