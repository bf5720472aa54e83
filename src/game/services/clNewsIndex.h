#pragma once
// The newsfeed index ("newsinfo.dat"): entries back to back up to the end
// of the file, each an int32 game id and four length-prefixed strings. The
// file comes from the network, so the reader trusts nothing in it: it is a
// pure function over the bytes (and fuzzed as such).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct clNewsIndex {
  struct stEntry {
    int32_t pAppID = 0;
    std::string pName;
    std::string pURL;
    std::string pIOS;
    std::string pAndroid;
  };

  static constexpr size_t cMAX_ENTRIES = 256;
  static constexpr size_t cMAX_STRING_BYTES = 2048;

  struct stParsed {
    std::vector<stEntry> entries;  // every whole entry before any fault
    std::string error;             // empty when the whole file was read
  };

  // Strings are trimmed of white space at both ends.
  static stParsed mParse(std::span<const uint8_t> bytes);
};
