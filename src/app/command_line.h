#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  int64_t frames = -1;  // stop after this many frames; -1 runs until quit
  std::optional<uint64_t> seed;
  std::string dataDir;
  bool render = false;          // headless, but draw through an offscreen GL context
  std::string screenshot;       // PNG of the last frame drawn
  std::string inputScript;      // JSON timeline of touches and keys
  int autoplay = 0;             // levels for the bot to play; 0: a person plays
  bool noWindow = false;        // behave as where no display can be opened
  bool screenshotEachLevel = false;  // a PNG per level the bot finishes, in the data folder
  std::string location;          // --location: "shelter", "market" or "city"; empty: no location
  std::string newsfeedUrl;       // newsfeed index address; empty: EMBERFALL_NEWSFEED_URL, else no newsfeed
};

struct ParseResult {
  Options options;
  std::string error;  // one-line reason when the arguments are bad
  bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
