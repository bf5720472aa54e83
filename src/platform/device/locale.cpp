/*
 * Reads language and country out of POSIX locale names.
 */
#include "platform/device/locale.h"

#include <cstdlib>

namespace platform::device {
namespace {

bool IsCode(std::string_view s) {
  if (s.size() < 2 || s.size() > 3) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

Locale ParseLocale(std::string_view name) {
  // With no "." or "@" the find gives npos, and substr keeps the whole name.
  name = name.substr(0, name.find_first_of(".@"));
  const size_t sep = name.find('_');
  const std::string_view language = name.substr(0, sep);
  const std::string_view country = sep == std::string_view::npos ? std::string_view{} : name.substr(sep + 1);
  Locale out;
  if (!IsCode(language)) return out;  // also "C" and "POSIX"
  out.language = language;
  if (IsCode(country)) out.country = country;
  return out;
}

Locale DeviceLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides even if it does not parse: LC_ALL=C with LANG=pt_BR
    // gives an empty locale.
    if (value && *value) return ParseLocale(value);
  }
  return {};
}

}  // namespace platform::device
