/*
 * Pins down the exact bytes the writer produces, so that a change of format shows up even if the
 * reader changes along with it. Integers and floating-point values are little-endian, a bool takes
 * one byte, and a string is its UTF-8 bytes after a length prefix of seven bits per byte. The
 * tests write into a fresh writer through one helper and compare the whole buffer.
 */
#include "platform/files/binary_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

using B = std::vector<uint8_t>;

// Runs the callback on a new writer and returns the bytes by value, so the result outlives the
// local writer and no case sees output from another.
template <typename F>
B Written(F&& write) {
  BinaryWriter w;
  write(w);
  return w.Bytes();
}

TEST(BinaryWriter, Bool) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteBool(false); }), B({0x00}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteBool(true); }), B({0x01}));
}

TEST(BinaryWriter, Byte) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteByte(0xAB); }), B({0xAB}));
}

// Negative values are stored in two's complement: -2 is 0xFFFE, so FE comes first. The minimum,
// 0x8000, has only its sign bit set.
TEST(BinaryWriter, Int16) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt16(0x1234); }), B({0x34, 0x12}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt16(-2); }), B({0xFE, 0xFF}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt16(std::numeric_limits<int16_t>::min()); }),
            B({0x00, 0x80}));
}

TEST(BinaryWriter, UInt16) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteUInt16(0xBEEF); }), B({0xEF, 0xBE}));
}

TEST(BinaryWriter, Int32) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt32(0x12345678); }), B({0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt32(-1); }), B({0xFF, 0xFF, 0xFF, 0xFF}));
  // -123456 is 0xFFFE1DC0, and its four bytes all differ or sit in a fixed place, so a swapped
  // order would show where -1 cannot reveal it.
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt32(-123456); }), B({0xC0, 0x1D, 0xFE, 0xFF}));
}

TEST(BinaryWriter, UInt32) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteUInt32(0xDEADBEEF); }), B({0xEF, 0xBE, 0xAD, 0xDE}));
}

TEST(BinaryWriter, Int64) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt64(0x0102030405060708LL); }),
            B({0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteInt64(-2); }),
            B({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(BinaryWriter, UInt64) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteUInt64(0xFEDCBA9876543210ULL); }),
            B({0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}));
}

TEST(BinaryWriter, Float) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteFloat(1.0f); }), B({0x00, 0x00, 0x80, 0x3F}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteFloat(-2.5f); }), B({0x00, 0x00, 0x20, 0xC0}));
}

// The double patterns are 0x3FF0000000000000 for 1.0 and 0xBFE0000000000000 for -0.5, so sign and
// exponent end up in the last two bytes.
TEST(BinaryWriter, Double) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteDouble(1.0); }),
            B({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteDouble(-0.5); }),
            B({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0xBF}));
}

TEST(BinaryWriter, EmptyString) {
  // An empty string still writes its zero length; without that byte a reader would take the next
  // value for the length.
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteString(""); }), B({0x00}));
}

TEST(BinaryWriter, ShortString) {
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteString("Hi"); }), B({0x02, 'H', 'i'}));
}

TEST(BinaryWriter, Utf8StringCountsBytes) {
  // "é" is two UTF-8 bytes; the prefix counts bytes, not characters.
  EXPECT_EQ(Written([](BinaryWriter& w) { w.WriteString("\xC3\xA9"); }), B({0x02, 0xC3, 0xA9}));
}

// 127 is the largest length that fits in one prefix byte. 128 has seven zero low bits, so it
// becomes 0x80, with only the continuation bit set, and then 0x01.
TEST(BinaryWriter, String127And128) {
  B b127 = Written([](BinaryWriter& w) { w.WriteString(std::string(127, 'a')); });
  ASSERT_EQ(b127.size(), 128u);
  EXPECT_EQ(b127[0], 0x7F);
  B b128 = Written([](BinaryWriter& w) { w.WriteString(std::string(128, 'a')); });
  ASSERT_EQ(b128.size(), 130u);
  EXPECT_EQ(b128[0], 0x80);
  EXPECT_EQ(b128[1], 0x01);
}

TEST(BinaryWriter, String200HasPrefixC801) {
  const std::string text(200, 'x');
  B bytes = Written([&](BinaryWriter& w) { w.WriteString(text); });
  ASSERT_EQ(bytes.size(), 202u);
  // 200 is 1 * 128 + 72, and 72 with the continuation bit 0x80 added is 0xC8.
  EXPECT_EQ(bytes[0], 0xC8);
  EXPECT_EQ(bytes[1], 0x01);
  EXPECT_EQ(std::string(bytes.begin() + 2, bytes.end()), text);
}

TEST(BinaryWriter, LengthPrefixEncodings) {
  // 16384 is 2 to the 14, the first length that needs three bytes: two empty groups of seven bits,
  // then 1.
  EXPECT_EQ(Written([](BinaryWriter& w) { w.Write7BitLength(16384); }), B({0x80, 0x80, 0x01}));
  EXPECT_EQ(Written([](BinaryWriter& w) { w.Write7BitLength(0xFFFFFFFFu); }),
            B({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
}

TEST(BinaryWriter, BytesAndSequence) {
  const uint8_t raw[] = {9, 8, 7};
  B bytes = Written([&](BinaryWriter& w) {
    w.WriteByte(1);
    // Raw bytes get no length prefix, so the reading side must know the count by other means.
    // Values also follow each other without padding.
    w.WriteBytes(raw);
    w.WriteUInt16(2);
  });
  EXPECT_EQ(bytes, B({1, 9, 8, 7, 2, 0}));
}

}  // namespace
}  // namespace platform
