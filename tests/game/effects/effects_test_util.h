#pragma once
// Shared by the effects tests: a resource folder of their own, and the
// shared random generator put back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/files_test_util.h"
#include "platform/random/random.h"
#include "platform/resources/resource_root.h"
#include "platform/templates/template.h"

namespace effects_test {

class TempResources {
 public:
  TempResources() : saved_(platform::ResourceRoot()) {
    platform::templates::ClearCache();
    platform::SetResourceRoot(tmp_.path());
  }
  ~TempResources() {
    platform::SetResourceRoot(saved_);
    platform::templates::ClearCache();
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  // Writes resources/<path>.json.
  void Write(const std::string& path, const std::string& json) const {
    const std::filesystem::path file = tmp_.path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

 private:
  platform::files_test::TempFolder tmp_;
  std::filesystem::path saved_;
};

class SavedRandom {
 public:
  SavedRandom() : saved_(platform::random()) {}
  ~SavedRandom() { platform::random() = saved_; }
  SavedRandom(const SavedRandom&) = delete;
  SavedRandom& operator=(const SavedRandom&) = delete;

 private:
  platform::Random saved_;
};

// Same rotation (q and -q are one rotation).
inline bool SameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-4f) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < tolerance;
}

}  // namespace effects_test
