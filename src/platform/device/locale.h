#pragma once
// The device's language and country, as the desktop reports them through
// the POSIX locale variables.
#include <string>
#include <string_view>

namespace platform::device {

struct Locale {
  std::string language;  // "pt"; empty when unknown
  std::string country;   // "BR"; empty when unknown
};

// From the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// (the order the C library gives them for messages).
Locale DeviceLocale();

// "pt_BR.UTF-8" -> {"pt", "BR"}: encoding and @modifier dropped, each code
// kept as written. "C", "POSIX", empty, or a language that is not 2 or 3
// ASCII letters give both empty; a country that is not gives the language
// alone ("es_419" -> {"es", ""}).
Locale ParseLocale(std::string_view name);

}  // namespace platform::device
