// The newsfeed index reader over arbitrary bytes (the file comes off the
// network): it must never read out of bounds, allocate without bound or
// break its own limits.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_util.h"
#include "game/services/clNewsIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const clNewsIndex::stParsed parsed = clNewsIndex::mParse(std::span<const uint8_t>(data, size));
  FUZZ_CHECK(parsed.entries.size() <= clNewsIndex::cMAX_ENTRIES);
  size_t bytes = 0;
  for (const clNewsIndex::stEntry& e : parsed.entries) {
    for (const std::string* s : {&e.pName, &e.pURL, &e.pIOS, &e.pAndroid}) {
      FUZZ_CHECK(s->size() <= clNewsIndex::cMAX_STRING_BYTES);
      bytes += s->size();
    }
  }
  // Each entry takes at least its id and four length bytes.
  FUZZ_CHECK(bytes + parsed.entries.size() * 8 <= size);
  // Input left over is always explained.
  FUZZ_CHECK(size == 0 || !parsed.entries.empty() || !parsed.error.empty());
  return 0;
}
