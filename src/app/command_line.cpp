/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text for the same switches. The loop stops at the first bad argument: its reason goes into the
 * result's error, which makes ok() false, while options read before it stay set. Values are
 * checked for form alone, such as a whole number or a listed location; whether two switches go
 * together is not looked at here.
 */
#include "app/command_line.h"

#include <charconv>

namespace app {
namespace {

// The whole text must be the number. from_chars skips no leading blanks and takes no plus sign,
// and the end check refuses a tail: "12x" reads 12, stops before the x and returns false, with out
// already set to 12. A number too large for T fails through ec. For an unsigned T a minus sign
// fails too, so a seed of -1 is an error.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
  return "Usage: emberfall [options]\n"
         "  --help            show this help and exit\n"
         "  --version         print the version and exit\n"
         "  --headless        run without a window or sound, with a fixed 1/60 s frame\n"
         "  --frames N        stop cleanly after N frames\n"
         "  --seed S          seed the random generator (a whole number)\n"
         "  --data-dir DIR    keep saved files in DIR (also EMBERFALL_DATA_DIR)\n"
         "  --render          with --headless: draw offscreen instead of not at all\n"
         "  --screenshot FILE write the last frame drawn as PNG (with --frames N, frame N)\n"
         "  --input-script F  play touches, keys and gamepad events from a JSON timeline\n"
         "  --autoplay N      a bot plays N levels through the touch input, then the game exits\n"
         "  --screenshot-each-level  with --autoplay: a PNG per finished level, in the data folder\n"
         "  --no-window       do as where no display can be opened: the bot plays 3 levels\n"
         "                    headless (or --autoplay N) with a screenshot per level\n"
         "  --location L      developer switch: play in location L (shelter, market or city),\n"
         "                    the player at its start; its travel points lead on from there\n"
         "  --newsfeed-url URL  fetch the newsfeed index from URL (https; plain http only to\n"
         "                    this machine; also EMBERFALL_NEWSFEED_URL). Off by default\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it as an option: in "--seed --help" the seed's value is "--help".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // A value that may not be empty; `empty` is the error when it is.
    auto text = [&](const std::string& empty, std::string& out) {
      if (!value(v)) return false;
      if (v.empty()) {
        r.error = empty;
        return false;
      }
      out = v;
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) break;
      // A negative count parses but is refused, since -1 is how Options says there is no limit.
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        r.error = "--frames takes a whole number of frames, not '" + v + "'";
        break;
      }
    } else if (a == "--seed") {
      if (!value(v)) break;
      // Parsed into a local so that the optional seed stays unset unless the number is good.
      uint64_t s = 0;
      if (!ParseNumber(v, s)) {
        r.error = "--seed takes a whole number, not '" + v + "'";
        break;
      }
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!text("--data-dir needs a folder", o.dataDir)) break;
    } else if (a == "--autoplay") {
      if (!value(v)) break;
      if (!ParseNumber(v, o.autoplay) || o.autoplay < 1) {
        r.error = "--autoplay takes a number of levels (1 or more), not '" + v + "'";
        break;
      }
    } else if (a == "--no-window") {
      o.noWindow = true;
    } else if (a == "--screenshot-each-level") {
      o.screenshotEachLevel = true;
    } else if (a == "--render") {
      o.render = true;
    } else if (a == "--location") {
      if (!value(v)) break;
      if (v != "shelter" && v != "market" && v != "city") {
        r.error = "--location takes shelter, market or city, not '" + v + "'";
        break;
      }
      o.location = v;
    } else if (a == "--newsfeed-url") {
      if (!text("--newsfeed-url needs an address", o.newsfeedUrl)) break;
    } else if (a == "--screenshot" || a == "--input-script") {
      if (!text(a + " needs a file", a == "--screenshot" ? o.screenshot : o.inputScript)) break;
    } else {
      r.error = "unknown option '" + a + "' (see --help)";
      break;
    }
  }
  return r;
}

}  // namespace app
