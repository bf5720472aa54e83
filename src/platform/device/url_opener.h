#pragma once
// Opens a web address, the way a phone hands a link to its browser or
// store: one of the scene's services (platform/services.h). The desktop's
// opener is xdg-open.
//
//   if (!scene.GetServices().urlOpener->Open("https://example.com/page")) { ... }
//
// Only http and https addresses are opened. The opener is started with
// posix_spawnp and a fixed argument vector {"xdg-open", url}: no shell
// reads the address, so nothing in it can become a command. The call does
// not wait for the browser; the opener is reaped in the background.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::device {

inline constexpr const char* kUrlOpenerProgram = "xdg-open";
inline constexpr size_t kMaxUrlLength = 2048;

// http:// or https:// (any letter case) with a host, at most kMaxUrlLength
// bytes, and only printable ASCII: no spaces, control bytes or non-ASCII.
bool IsOpenableUrl(std::string_view url);

// The argument vector the opener is started with (argv[0] first).
std::vector<std::string> UrlOpenerArguments(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Whether the address was handed on.
  virtual bool Open(std::string_view url) = 0;
};

// Starts the opener with an argument vector; returns whether it started.
using SpawnFunction = std::function<bool(const std::vector<std::string>& argv)>;

class DesktopUrlOpener final : public UrlOpener {
 public:
  // Starts xdg-open with posix_spawnp.
  DesktopUrlOpener() = default;
  // Starts it through `spawn` instead (tests).
  explicit DesktopUrlOpener(SpawnFunction spawn) : spawn_(std::move(spawn)) {}

  // False, with a "WARNING: " line, when the address is refused or the
  // opener cannot be started. Whether a browser then shows the page is the
  // desktop's business.
  bool Open(std::string_view url) override;

 private:
  SpawnFunction spawn_;
};

}  // namespace platform::device
