/*
 * Checks how a POSIX locale name is split into language and country, and which environment
 * variable supplies that name. The parsing table calls ParseLocale directly and touches no
 * environment. The second table goes through DeviceLocale, which reads the process environment, so
 * a guard object must be alive before the first variable is changed and puts the old values back
 * at the end.
 */
#include "platform/device/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform::device {
namespace {

struct ParseCase {
  const char* name;
  const char* language;
  const char* country;
};

// A bad country part costs only the country: es_419 still gives "es". A language part that is not
// two or three ASCII letters empties both fields, so engl_US does not even keep "US". Encoding and
// modifier suffixes are dropped in either order.
TEST(DeviceLocale, ParsesLocaleNames) {
  const ParseCase cases[] = {
      {"pt_BR.UTF-8", "pt", "BR"},
      {"en_US", "en", "US"},
      {"de_DE@euro", "de", "DE"},
      {"sr_RS.UTF-8@latin", "sr", "RS"},
      {"ca_ES@valencia.UTF-8", "ca", "ES"},
      {"fil_PH.UTF-8", "fil", "PH"},
      {"fr", "fr", ""},
      {"en.UTF-8", "en", ""},
      {"pt_br", "pt", "br"},      // kept as written
      {"es_419.UTF-8", "es", ""},  // a numeric region is no country code
      {"en_", "en", ""},
      {"en_US_POSIX", "en", ""},
      {"C", "", ""},
      {"C.UTF-8", "", ""},
      {"POSIX", "", ""},
      {"", "", ""},
      {"_US", "", ""},
      {"e_US", "", ""},
      {"engl_US", "", ""},
      {"e1_US", "", ""},
      {"\xc3\xa9n_US", "", ""},  // not ASCII
      {"../../etc", "", ""},
  };
  for (const ParseCase& c : cases) {
    const Locale l = ParseLocale(c.name);
    EXPECT_EQ(l.language, c.language) << '"' << c.name << '"';
    EXPECT_EQ(l.country, c.country) << '"' << c.name << '"';
  }
}

// Sets or clears the three variables for one case and puts them back.
class LocaleEnv {
 public:
  LocaleEnv() {
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // setenv or unsetenv runs.
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(kNames[i])) old_[i] = v;
  }
  ~LocaleEnv() {
    // A variable that was unset before is unset again rather than set to empty, so later code sees
    // exactly the earlier state.
    for (int i = 0; i < 3; ++i) Set(kNames[i], old_[i] ? old_[i]->c_str() : nullptr);
  }
  LocaleEnv(const LocaleEnv&) = delete;
  LocaleEnv& operator=(const LocaleEnv&) = delete;
  static void Set(const char* name, const char* value) {
    // The final 1 asks setenv to overwrite; with 0 an existing value would survive and the case
    // would test the wrong input.
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  // Same order as kNames. An empty optional means the variable was not set, which differs from one
  // set to an empty string.
  std::optional<std::string> old_[3];
};

TEST(DeviceLocale, TakesTheFirstSetVariableOfLcAllLcMessagesLang) {
  struct Case {
    const char* lcAll;  // nullptr: unset
    const char* lcMessages;
    const char* lang;
    const char* language;
    const char* country;
  };
  const Case cases[] = {
      {"pt_BR.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "pt", "BR"},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr", "FR"},
      {"", "", "de_DE.UTF-8", "de", "DE"},  // empty counts as unset
      {nullptr, nullptr, "es_ES", "es", "ES"},
      {"C", nullptr, "de_DE.UTF-8", "", ""},  // a set "C" wins and says nothing
      {nullptr, nullptr, nullptr, "", ""},
  };
  // Must come before the loop, since its constructor records the values that the loop then
  // overwrites.
  LocaleEnv env;
  for (const Case& c : cases) {
    // All three are written for each case, nullptr included, so nothing is left over from the case
    // before.
    LocaleEnv::Set("LC_ALL", c.lcAll);
    LocaleEnv::Set("LC_MESSAGES", c.lcMessages);
    LocaleEnv::Set("LANG", c.lang);
    const Locale l = DeviceLocale();
    EXPECT_EQ(l.language, c.language) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    EXPECT_EQ(l.country, c.country) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace platform::device
