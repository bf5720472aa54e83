#pragma once
// Opens a web address with the desktop's opener (xdg-open), the way a
// phone hands a link to its browser or store.
//
//   if (!platform::device::OpenUrl("https://example.com/page")) { ... }
//
// Only http and https addresses are opened. The opener is started with
// posix_spawnp and a fixed argument vector {"xdg-open", url}: no shell
// reads the address, so nothing in it can become a command. The call does
// not wait for the browser; the opener is reaped in the background.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

inline constexpr const char* kUrlOpenerProgram = "xdg-open";
inline constexpr size_t kMaxUrlLength = 2048;

// http:// or https:// (any letter case) with a host, at most kMaxUrlLength
// bytes, and only printable ASCII: no spaces, control bytes or non-ASCII.
bool IsOpenableUrl(std::string_view url);

// The argument vector the opener is started with (argv[0] first).
std::vector<std::string> UrlOpenerArguments(std::string_view url);

// False, with a "WARNING: " line, when the address is refused or the
// opener cannot be started. Whether a browser then shows the page is the
// desktop's business.
bool OpenUrl(std::string_view url);

// Test seam: replaces the start of the opener. Gets the argument vector;
// returns whether it started. An empty function restores posix_spawnp.
using SpawnFunction = std::function<bool(const std::vector<std::string>& argv)>;
void SetSpawnFunction(SpawnFunction spawn);

}  // namespace platform::device
