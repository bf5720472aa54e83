#pragma once
// Installed fonts, found through fontconfig by family name, so the game
// uses whichever copy the system has, and the system's choice where the
// family is not installed.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform::render {

// A face in a font file (a .ttc holds several).
struct FontFile {
  std::filesystem::path path;
  int index = 0;
  friend bool operator==(const FontFile&, const FontFile&) = default;
};

class FontFinder {
 public:
  // Reads the system's font configuration; it is let go with the finder.
  FontFinder();
  ~FontFinder();
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The installed face that matches `family` best, among those that cover
  // `language` (a tag such as "zh-cn") when one is given. nullopt when
  // fontconfig could not be set up or knows no font at all.
  std::optional<FontFile> Find(std::string_view family, std::string_view language = {}) const;

 private:
  struct Config;
  std::unique_ptr<Config> config_;
};

}  // namespace platform::render
