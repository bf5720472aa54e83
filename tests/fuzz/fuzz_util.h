#pragma once
// Shared by the libFuzzer targets: a private temp folder for any file the
// target writes, a quiet log, and a check that crashes the run with a reason.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/data_dir.h"
#include "platform/log/log.h"

namespace fuzz {

// A folder of this process's own under the temp folder ($TMPDIR; scripts/fuzz
// points that at tmpfs when it can, since the saves sync), removed at exit.
class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() / ("emberfall_fuzz_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The temp folder, the data folder pointed at it, and no log on stderr (a
// line per input would drown libFuzzer's own output and slow it down).
inline const std::filesystem::path& Setup() {
  static TempFolder folder;
  static const bool once = [] {
    platform::log::SetStderr(false);
    platform::SetDataDirOverride(folder.path());
    return true;
  }();
  (void)once;
  return folder.path();
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Fail(#cond, __FILE__, __LINE__))
