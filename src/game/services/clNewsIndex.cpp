/*
 * Reads news entries one after another from raw bytes and stops at the first fault, keeping the
 * whole entries before it. ReadText checks each string and gives a reason on failure; mParse adds
 * the entry and byte position to it.
 */
#include "game/services/clNewsIndex.h"

#include <string_view>

#include "platform/files/binary_reader.h"

namespace {

// Written out for ASCII only, so bytes of multi-byte UTF-8 characters are not taken for spaces.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// One string, or false with the reason.
bool ReadText(platform::BinaryReader& r, std::string& out, std::string& why) {
  const uint32_t length = r.Read7BitLength();
  if (!r.Ok()) {
    why = "a bad length prefix";
    return false;
  }
  // Both limits are checked before ReadBytes, so a false length cannot cause a large allocation.
  // The limit counts the bytes before trimming.
  if (length > clNewsIndex::cMAX_STRING_BYTES) {
    why = "a string of " + std::to_string(length) + " bytes (at most " +
          std::to_string(clNewsIndex::cMAX_STRING_BYTES) + ")";
    return false;
  }
  if (length > r.Remaining()) {
    why = "a string that runs past the end of the file";
    return false;
  }
  std::vector<uint8_t> bytes = r.ReadBytes(length);
  out = Trimmed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

}  // namespace

clNewsIndex::stParsed clNewsIndex::mParse(std::span<const uint8_t> bytes) {
  stParsed result;
  platform::BinaryReader r(bytes);
  while (r.Remaining() > 0) {
    // Reached only with bytes left over, so a file of exactly 256 entries gives no error.
    if (result.entries.size() == cMAX_ENTRIES) {
      result.error = "more than " + std::to_string(cMAX_ENTRIES) + " entries; the rest is ignored";
      break;
    }
    const size_t start = r.Position();
    stEntry e;
    std::string why;
    if (r.Remaining() < 4) {
      why = "a cut-short game id";
    } else {
      e.pAppID = r.ReadInt32();
      for (std::string* field : {&e.pName, &e.pURL, &e.pIOS, &e.pAndroid})
        if (!ReadText(r, *field, why)) break;
    }
    if (!why.empty()) {
      // Entries count from 0: a fault in the third one is reported as entry 2, with 2 entries
      // kept. The half-read entry is dropped.
      result.error = "entry " + std::to_string(result.entries.size()) + " at byte " + std::to_string(start) +
                     " has " + why + "; " + std::to_string(result.entries.size()) + " entries kept";
      break;
    }
    result.entries.push_back(std::move(e));
  }
  return result;
}
