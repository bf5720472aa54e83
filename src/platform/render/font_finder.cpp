/*
 * Asks fontconfig for the installed font file that best fits a family and optional language. Find
 * builds a pattern, applies the configuration's substitutions and then the defaults, matches, and
 * copies out path and face index; without a configuration, pattern or file path it returns
 * nullopt.
 */
#include "platform/render/font_finder.h"

#include <string>

#include <fontconfig/fontconfig.h>

namespace platform::render {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool AddString(FcPattern* p, const char* object, std::string_view value) {
  // A string_view need not end in a null, which fontconfig's string call requires.
  const std::string text(value);
  return FcPatternAddString(p, object, reinterpret_cast<const FcChar8*>(text.c_str()));
}

}  // namespace

struct FontFinder::Config {
  FcConfig* config = FcInitLoadConfigAndFonts();
  ~Config() {
    if (config) FcConfigDestroy(config);
  }
};

FontFinder::FontFinder() : config_(std::make_unique<Config>()) {}
FontFinder::~FontFinder() = default;

std::optional<FontFile> FontFinder::Find(std::string_view family, std::string_view language) const {
  FcConfig* config = config_->config;
  if (!config) return std::nullopt;
  Pattern pattern(FcPatternCreate());
  if (!pattern || !AddString(pattern.get(), FC_FAMILY, family)) return std::nullopt;
  if (!language.empty() && !AddString(pattern.get(), FC_LANG, language)) return std::nullopt;
  if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // The match is the closest font, so it may belong to another family than the one asked for.
  Pattern match(FcFontMatch(config, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  // The file pointer belongs to match, so the path must be copied before match is destroyed.
  return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace platform::render
