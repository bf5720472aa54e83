/*
 * Writes each entry's id and four strings back to back in list order, with no count in front and
 * no end mark, so an empty list gives no bytes; AsString turns them into a server's reply body.
 */
#pragma once
// Builds newsfeed index files the way the maker's tool writes them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/binary_writer.h"

namespace news_test {

struct Entry {
  int32_t id;
  std::string name;
  std::string url;
  std::string ios;
  std::string android;
};

inline std::vector<uint8_t> IndexBytes(const std::vector<Entry>& entries) {
  platform::BinaryWriter w;
  for (const Entry& e : entries) {
    w.WriteInt32(e.id);
    w.WriteString(e.name);
    w.WriteString(e.url);
    w.WriteString(e.ios);
    w.WriteString(e.android);
  }
  return w.Bytes();
}

inline std::string AsString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

}  // namespace news_test
