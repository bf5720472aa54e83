/*
 * Gives tests real files to work on and takes them away again. TempFolder and EnvGuard undo their
 * effect in the destructor and cannot be copied, so the clean-up happens once. The free functions
 * write and read content through plain streams, apart from the code under test, while TempNamesIn
 * leaves it to the files layer to say what a temp name is.
 */
#pragma once
// Helpers shared by the files tests.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/temp_file.h"

namespace platform::files_test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    // The process id keeps test programs that run at once apart, and the counter keeps apart
    // several folders made by one test.
    static std::atomic<int> counter{0};
    // Null when no test is running; the name then ends in "x".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "emberfall_files_" + std::to_string(::getpid()) + "_" +
                       std::to_string(counter++) + "_" + (info ? info->name() : "x");
    // The name of a parameterized test holds a slash, which would otherwise split the folder name
    // into two levels.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    // Process ids come round again, so a killed run may have left a folder of this very name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The overload with an error code, because an exception leaving a destructor would end the
    // test program.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const char* name) const { return path_ / name; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Sets or unsets an environment variable and puts the old value back.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Copied, since a later setenv may invalidate the pointer. An empty optional means the
    // variable was not set, which differs from being set to an empty text.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvGuard() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  void Set(const std::string& value) { ::setenv(name_.c_str(), value.c_str(), 1); }
  void Unset() { ::unsetenv(name_.c_str()); }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The stream is flushed and closed as the function ends, so the content is there for whoever opens
// the file next.
inline void WriteRaw(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// A missing file reads as an empty string, so a test that must tell the two apart has to check
// that the file exists.
inline std::string ReadRaw(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in the folder that have the form of the files layer's temp files.
inline std::vector<std::string> TempNamesIn(const std::filesystem::path& folder) {
  // Folder entries come in no fixed order: sort the result before comparing more than one name.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (platform::IsTempName(name)) names.push_back(name);
  }
  return names;
}

}  // namespace platform::files_test
