/*
 * Picks the folder for persistent data and can create it. DataDir works the answer out anew on
 * every call, from the override, then the environment, then the home folder, so a later override
 * takes effect at once. The override is the only state kept here, and it is shared between threads
 * under one mutex.
 */
#include "platform/files/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace platform {
namespace {

// A local static is built on first use, so the override can be set even while other globals are
// still being initialised.
std::mutex& OverrideMutex() {
  static std::mutex m;
  return m;
}

// Hold OverrideMutex while using the returned reference. An empty path means no override.
std::filesystem::path& OverridePath() {
  static std::filesystem::path p;
  return p;
}

// The value of an environment variable, empty when unset or empty.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::filesystem::path HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit; 16384 bytes are used then.
  std::string buf(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd pw{};
  passwd* result = nullptr;
  // A user without an entry gives return value 0 with a null result, so both are tested. pw_dir
  // points into buf, and the returned path copies it before buf goes.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result &&
      result->pw_dir && result->pw_dir[0] != '\0')
    return result->pw_dir;
  return ".";  // Nothing better is known; the current folder.
}

}  // namespace

std::filesystem::path DataDir() {
  {
    std::lock_guard lock(OverrideMutex());
    // The copy for the caller is made while the lock is still held.
    if (!OverridePath().empty()) return OverridePath();
  }
  std::string dir = Env("EMBERFALL_DATA_DIR");
  if (!dir.empty()) return dir;
  std::filesystem::path xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg / "emberfall";
  return HomeDir() / ".local" / "share" / "emberfall";
}

void SetDataDirOverride(const std::filesystem::path& path) {
  std::lock_guard lock(OverrideMutex());
  OverridePath() = path;
}

bool EnsureDataDir() {
  // Asked once, so that creation, check and messages concern the same folder even if the override
  // changes meanwhile.
  const std::filesystem::path dir = DataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    log::Error("create data folder " + dir.string() + ": " + ec.message());
    return false;
  }
  // When the path can be examined but is something else, ec stays clear and the message supplies
  // its own reason.
  if (!std::filesystem::is_directory(dir, ec)) {
    log::Error("create data folder " + dir.string() + ": " +
               (ec ? ec.message() : std::make_error_code(std::errc::not_a_directory).message()));
    return false;
  }
  return true;
}

}  // namespace platform
