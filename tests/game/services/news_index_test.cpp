// The newsfeed index comes off the network: every length in it is checked
// against the bytes there are and against fixed limits, and whole entries
// before a fault are kept.
#include "game/services/clNewsIndex.h"

#include <gtest/gtest.h>

#include "game/services/news_test_util.h"

namespace {

using news_test::Entry;
using news_test::IndexBytes;

const Entry kSeven{7, "Game Seven", "https://n.example.org/v/7.mp4", "https://apps.apple.com/app/id7",
                   "https://play.google.com/store/apps/details?id=seven"};
// The iOS link is left empty, so the parser also meets a zero-length string between two filled
// ones and must not take it for the end of the entry.
const Entry kNine{9, "Nine", "https://n.example.org/v/9.mp4", "", "https://play.google.com/store/apps/details?id=nine"};

TEST(NewsIndex, ReadsEveryEntryUpToTheEnd) {
  clNewsIndex::stParsed p = clNewsIndex::mParse(IndexBytes({kSeven, kNine}));
  EXPECT_TRUE(p.error.empty()) << p.error;
  ASSERT_EQ(p.entries.size(), 2u);
  EXPECT_EQ(p.entries[0].pAppID, 7);
  EXPECT_EQ(p.entries[0].pName, "Game Seven");
  EXPECT_EQ(p.entries[0].pURL, kSeven.url);
  EXPECT_EQ(p.entries[0].pIOS, kSeven.ios);
  EXPECT_EQ(p.entries[0].pAndroid, kSeven.android);
  EXPECT_EQ(p.entries[1].pAppID, 9);
  EXPECT_EQ(p.entries[1].pIOS, "");
}

// No bytes at all is a valid end of the list, not a fault, so both the entries and the error stay
// empty.
TEST(NewsIndex, EmptyFileIsAnEmptyList) {
  clNewsIndex::stParsed p = clNewsIndex::mParse({});
  EXPECT_TRUE(p.entries.empty());
  EXPECT_TRUE(p.error.empty());
}

TEST(NewsIndex, StringsAreTrimmed) {
  // The name and URL carry blanks on both ends, and the last string is nothing but blanks, which
  // trims down to an empty one. The id -3 shows that a negative number is passed through as it is.
  clNewsIndex::stParsed p = clNewsIndex::mParse(IndexBytes({{-3, " \t Title \r\n", "\nhttps://x/v ", "", "  "}}));
  ASSERT_EQ(p.entries.size(), 1u);
  EXPECT_EQ(p.entries[0].pAppID, -3);
  EXPECT_EQ(p.entries[0].pName, "Title");
  EXPECT_EQ(p.entries[0].pURL, "https://x/v");
  EXPECT_EQ(p.entries[0].pAndroid, "");
}

TEST(NewsIndex, EntryCutShortAnywhereKeepsTheWholeOnesBefore) {
  const std::vector<uint8_t> one = IndexBytes({kSeven});
  const std::vector<uint8_t> two = IndexBytes({kSeven, kNine});
  // The cuts begin one byte into the second entry, because a cut at exactly one.size() would be a
  // clean end with no error. They stop one byte short of the whole.
  for (size_t cut = one.size() + 1; cut < two.size(); ++cut) {
    clNewsIndex::stParsed p = clNewsIndex::mParse(std::span(two.data(), cut));
    ASSERT_EQ(p.entries.size(), 1u) << "cut at " << cut;
    EXPECT_EQ(p.entries[0].pName, "Game Seven");
    // Entries are counted from 0 in the message, so the second one is "entry 1".
    EXPECT_NE(p.error.find("entry 1"), std::string::npos) << p.error;
  }
}

// An entry of kSeven, then an entry whose name has the given length prefix
// followed by a few bytes.
std::vector<uint8_t> WithNamePrefix(std::vector<uint8_t> prefix) {
  std::vector<uint8_t> b = IndexBytes({kSeven});
  const uint8_t id[] = {9, 0, 0, 0};
  b.insert(b.end(), id, id + 4);
  b.insert(b.end(), prefix.begin(), prefix.end());
  b.insert(b.end(), 40, 'a');
  return b;
}

TEST(NewsIndex, HostileLengthPrefixes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> prefix;
    const char* why;
  };
  // Each prefix byte carries seven bits, lowest first, and its top bit says that another follows.
  // So 0x81 0x10 is 1 + 16 * 128 = 2049, and a fifth byte of 0x08 is 8 << 28 = 2^31. A fifth byte
  // of 0x1F sets a bit beyond the 32nd. Only 40 bytes follow the prefix, so 41 is the smallest
  // length that runs past the end. The 2049 case breaks both rules, and the message must name the
  // limit.
  const Case cases[] = {
      {"2^31", {0x80, 0x80, 0x80, 0x80, 0x08}, "at most 2048"},
      {"2^32-1", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "bytes (at most 2048)"},
      {"six bytes", {0x81, 0x80, 0x80, 0x80, 0x80, 0x00}, "bad length prefix"},
      {"five bytes beyond 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, "bad length prefix"},
      {"prefix cut off", {0x80, 0x80}, ""},  // runs into the 'a's: a long length
      {"just over the bytes left", {41}, "past the end"},
      {"2049", {0x81, 0x10}, "at most 2048"},
  };
  for (const Case& c : cases) {
    clNewsIndex::stParsed p = clNewsIndex::mParse(WithNamePrefix(c.prefix));
    ASSERT_EQ(p.entries.size(), 1u) << c.name;
    EXPECT_EQ(p.entries[0].pAppID, 7) << c.name;
    EXPECT_FALSE(p.error.empty()) << c.name;
    // An empty "why" is found in every string, so for the cut-off prefix only the check for a
    // non-empty error counts.
    EXPECT_NE(p.error.find(c.why), std::string::npos) << c.name << ": " << p.error;
  }
}

TEST(NewsIndex, StringOfTheLimitIsReadOneMoreIsNot) {
  Entry e = kSeven;
  e.name = std::string(clNewsIndex::cMAX_STRING_BYTES, 'n');
  clNewsIndex::stParsed ok = clNewsIndex::mParse(IndexBytes({e}));
  ASSERT_EQ(ok.entries.size(), 1u);
  EXPECT_EQ(ok.entries[0].pName.size(), clNewsIndex::cMAX_STRING_BYTES);
  // The name is still at the limit here, so the entry fails at its URL, after two of its fields
  // were good. Nothing of it may be kept.
  e.url = std::string(clNewsIndex::cMAX_STRING_BYTES + 1, 'u');
  clNewsIndex::stParsed bad = clNewsIndex::mParse(IndexBytes({kNine, e}));
  EXPECT_EQ(bad.entries.size(), 1u);
  EXPECT_FALSE(bad.error.empty());
}

TEST(NewsIndex, AtMostTheEntryLimit) {
  std::vector<Entry> many(clNewsIndex::cMAX_ENTRIES + 5, Entry{1, "a", "", "", ""});
  clNewsIndex::stParsed p = clNewsIndex::mParse(IndexBytes(many));
  EXPECT_EQ(p.entries.size(), clNewsIndex::cMAX_ENTRIES);
  EXPECT_NE(p.error.find("more than 256"), std::string::npos) << p.error;
  // Exactly the limit is no fault: the error is for bytes that go on after the last allowed entry,
  // not for reaching the count.
  std::vector<Entry> exact(clNewsIndex::cMAX_ENTRIES, Entry{1, "a", "", "", ""});
  clNewsIndex::stParsed q = clNewsIndex::mParse(IndexBytes(exact));
  EXPECT_EQ(q.entries.size(), clNewsIndex::cMAX_ENTRIES);
  EXPECT_TRUE(q.error.empty());
}

TEST(NewsIndex, BytesTooFewForAnIdAreAFault) {
  // An id takes four bytes, so three cannot hold one.
  const uint8_t three[] = {7, 0, 0};
  clNewsIndex::stParsed p = clNewsIndex::mParse(three);
  EXPECT_TRUE(p.entries.empty());
  EXPECT_NE(p.error.find("game id"), std::string::npos);
}

}  // namespace
