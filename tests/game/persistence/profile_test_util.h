#pragma once
// Shared by the profile tests: a fresh data folder and a clock fixed at a
// known "now" for the scenes that are given it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/data_dir.h"
#include "platform/files/files_test_util.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time/clock_test_util.h"
#include "platform/time/date_time.h"

namespace profile_test {

// 2024-03-05 10:20:30 local, a time no test would hit by accident.
inline constexpr int64_t kCreationTicks = 638451924300000000;

// Points the data folder at a temp folder while it lives, and has a clock
// that starts at kCreationTicks.
class ProfileFolder {
 public:
  ProfileFolder() { platform::SetDataDirOverride(tmp_.path()); }
  ~ProfileFolder() { platform::SetDataDirOverride({}); }
  ProfileFolder(const ProfileFolder&) = delete;
  ProfileFolder& operator=(const ProfileFolder&) = delete;

  std::filesystem::path Main() const { return tmp_ / "profiles.dat"; }
  std::filesystem::path Backup() const { return tmp_ / "profiles.dat.bak"; }
  std::filesystem::path Damaged() const { return tmp_ / "profiles.dat.damaged"; }
  const std::filesystem::path& path() const { return tmp_.path(); }

  // `scene` reads its time from `clock` (which must outlive it).
  void FixClock(platform::Scene& scene) { scene.GetServices().clock = &clock; }
  platform::time_test::FixedClock clock{kCreationTicks};

 private:
  platform::files_test::TempFolder tmp_;
};

inline std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
inline std::vector<uint8_t> AsBytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace profile_test
