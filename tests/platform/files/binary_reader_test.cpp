/*
 * Checks that the reader gives back what BinaryWriter wrote and that bad input fails in a
 * controlled way. Reads move a position forward through a byte buffer, and a read that cannot be
 * satisfied returns zero, false or an empty string, clears Ok() and leaves the position where it
 * was. That failure lasts for the life of the reader, so callers may do a run of reads and test
 * Ok() once at the end. A parameterized table at the end feeds truncated and malformed input
 * through the same checks.
 */
#include "platform/files/binary_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/files/binary_writer.h"

namespace platform {
namespace {

using B = std::vector<uint8_t>;

// The reads must follow the order of the writes, because the stream carries no type tags. The
// values sit at or near the edges of their types: 4000000000 does not fit in a signed 32-bit
// integer, and -1e300 does not fit in a float, so a wrong width or sign would show.
TEST(BinaryReader, RoundTrip) {
  BinaryWriter w;
  w.WriteBool(true);
  w.WriteBool(false);
  w.WriteByte(0xFE);
  w.WriteInt16(-12345);
  w.WriteUInt16(65535);
  w.WriteInt32(std::numeric_limits<int32_t>::min());
  w.WriteUInt32(4000000000u);
  w.WriteInt64(-9000000000000000000LL);
  w.WriteUInt64(18000000000000000000ULL);
  w.WriteFloat(3.25f);
  w.WriteDouble(-1e300);
  w.WriteString("");
  w.WriteString("Emberfall \xC3\xA9");
  // 300 needs a two-byte length prefix: the low seven bits, 44, with the continuation bit give
  // 0xAC, then 300 >> 7 gives 0x02.
  w.WriteString(std::string(300, 'z'));
  const uint8_t raw[] = {1, 2, 3};
  w.WriteBytes(raw);

  BinaryReader r(w.Bytes());
  EXPECT_TRUE(r.ReadBool());
  EXPECT_FALSE(r.ReadBool());
  EXPECT_EQ(r.ReadByte(), 0xFE);
  EXPECT_EQ(r.ReadInt16(), -12345);
  EXPECT_EQ(r.ReadUInt16(), 65535);
  EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r.ReadUInt32(), 4000000000u);
  EXPECT_EQ(r.ReadInt64(), -9000000000000000000LL);
  EXPECT_EQ(r.ReadUInt64(), 18000000000000000000ULL);
  EXPECT_EQ(r.ReadFloat(), 3.25f);
  EXPECT_EQ(r.ReadDouble(), -1e300);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadString(), "Emberfall \xC3\xA9");
  EXPECT_EQ(r.ReadString(), std::string(300, 'z'));
  EXPECT_EQ(r.ReadBytes(3), B({1, 2, 3}));
  EXPECT_TRUE(r.Ok());
  // Nothing left over and Ok() still true together show that both sides agree on the size of each
  // value.
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(r.Position(), w.Bytes().size());
  // One read more fails and stays failed.
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_FALSE(r.Ok());
}

TEST(BinaryReader, BoolIsTrueForAnyNonZeroByte) {
  const B bytes = {0x02, 0xFF, 0x00};
  BinaryReader r(bytes);
  EXPECT_TRUE(r.ReadBool());
  EXPECT_TRUE(r.ReadBool());
  EXPECT_FALSE(r.ReadBool());
  EXPECT_TRUE(r.Ok());
}

TEST(BinaryReader, PositionRemainingSkip) {
  const B bytes = {1, 2, 3, 4, 5};
  BinaryReader r(bytes);
  EXPECT_EQ(r.Position(), 0u);
  EXPECT_EQ(r.Remaining(), 5u);
  r.Skip(2);
  EXPECT_EQ(r.Position(), 2u);
  EXPECT_EQ(r.ReadByte(), 3);
  EXPECT_EQ(r.Remaining(), 2u);
  // A skip past the end is refused as a whole. The position stays at 3 instead of moving to the
  // end.
  r.Skip(3);  // only 2 left
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Position(), 3u);
}

TEST(BinaryReader, FailureIsSticky) {
  const B bytes = {0x01, 0x02, 0x03};
  BinaryReader r(bytes);
  // Three bytes are present but four are needed. The partial value is not returned, and position 0
  // below shows that none of the bytes were consumed.
  EXPECT_EQ(r.ReadUInt32(), 0u);  // needs 4
  EXPECT_FALSE(r.Ok());
  // Bytes are left, but nothing is read after a failure.
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_FALSE(r.ReadBool());
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Position(), 0u);
}

// The limit is inclusive: a six-byte string passes with 6 and fails with 5, although all its bytes
// are in the buffer.
TEST(BinaryReader, MaxStringLength) {
  BinaryWriter w;
  w.WriteString("abcdef");
  {
    BinaryReader r(w.Bytes());
    EXPECT_EQ(r.ReadString(6), "abcdef");
    EXPECT_TRUE(r.Ok());
  }
  {
    BinaryReader r(w.Bytes());
    EXPECT_EQ(r.ReadString(5), "");
    EXPECT_FALSE(r.Ok());
  }
}

// The second string is one byte over the default limit and fully present, so only the limit can
// make it fail. The order matters, since a failure on the first read would block the second.
TEST(BinaryReader, DefaultMaxStringLengthIsOneMiB) {
  const size_t mib = 1024 * 1024;
  BinaryWriter w;
  w.WriteString(std::string(mib, 'q'));
  w.WriteString(std::string(mib + 1, 'q'));
  BinaryReader r(w.Bytes());
  EXPECT_EQ(r.ReadString().size(), mib);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_FALSE(r.Ok());
}

TEST(BinaryReader, FiveBytePrefixAtTheLimitIsAccepted) {
  // 0xFFFFFFFF encoded in 5 bytes is a well-formed prefix; it fails only on
  // the length check.
  const B bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  BinaryReader r(bytes);
  // Each of the first four bytes carries seven bits, 28 in all, and 0x0F supplies the top four,
  // which fills exactly 32 bits. Reading the prefix alone makes no check against the bytes that
  // follow.
  EXPECT_EQ(r.Read7BitLength(), 0xFFFFFFFFu);
  EXPECT_TRUE(r.Ok());
}

// Non-finite numbers are valid data to the reader, so Ok() stays true and callers that need finite
// values must check for themselves. NaN is tested with isnan because it never compares equal, even
// to itself.
TEST(BinaryReader, NanAndInfinityComeThroughAsValues) {
  BinaryWriter w;
  w.WriteFloat(std::numeric_limits<float>::quiet_NaN());
  w.WriteDouble(std::numeric_limits<double>::infinity());
  BinaryReader r(w.Bytes());
  EXPECT_TRUE(std::isnan(r.ReadFloat()));
  EXPECT_TRUE(std::isinf(r.ReadDouble()));
  EXPECT_TRUE(r.Ok());
}

// Hostile inputs: each must fail cleanly (no crash, no huge allocation,
// Ok() false, default value returned).
struct HostileCase {
  const char* name;
  B bytes;
  // Selects which read is tried on the bytes, since the expected default value depends on the
  // type.
  enum class Op { Int32, Int64, Double, String } op;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its output
// instead of a dump of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class BinaryReaderHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(BinaryReaderHostile, FailsCleanly) {
  const HostileCase& c = GetParam();
  BinaryReader r(c.bytes);
  switch (c.op) {
    case HostileCase::Op::Int32: EXPECT_EQ(r.ReadInt32(), 0); break;
    case HostileCase::Op::Int64: EXPECT_EQ(r.ReadInt64(), 0); break;
    case HostileCase::Op::Double: EXPECT_EQ(r.ReadDouble(), 0.0); break;
    case HostileCase::Op::String: EXPECT_EQ(r.ReadString(), ""); break;
  }
  // Checked after the value, because zero or an empty string could also be a valid result; only
  // Ok() tells the two apart.
  EXPECT_FALSE(r.Ok());
  // Still failed on the next read, even if bytes are left.
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_FALSE(r.Ok());
}

using Op = HostileCase::Op;
// The prefixes decode seven bits at a time, low bits first: C8 01 is 72 + 128 = 200 with two bytes
// left, and 08 as fifth byte is 8 << 28, or 2 to the 31. A fifth byte of 1F has a bit beyond the
// 32nd, and a sixth byte is too long even when the value would be small. The lambda turns each
// name into part of the test name, so names must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BinaryReaderHostile,
    ::testing::Values(
        HostileCase{"EmptyInt32", {}, Op::Int32},
        HostileCase{"TruncatedInt32", {0x01, 0x02, 0x03}, Op::Int32},
        HostileCase{"TruncatedInt64", {1, 2, 3, 4, 5, 6, 7}, Op::Int64},
        HostileCase{"TruncatedDouble", {0, 0, 0, 0}, Op::Double},
        HostileCase{"EmptyString", {}, Op::String},
        HostileCase{"LengthBeyondRemaining", {0x05, 'a', 'b', 'c'}, Op::String},
        HostileCase{"TwoByteLengthBeyondRemaining", {0xC8, 0x01, 'a', 'b'}, Op::String},
        HostileCase{"TruncatedLengthPrefix", {0x80, 0x80}, Op::String},
        HostileCase{"SixByteLengthPrefix", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 'a'}, Op::String},
        HostileCase{"FifthByteBeyond32Bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 'a'}, Op::String},
        HostileCase{"LengthTwoTo31", {0x80, 0x80, 0x80, 0x80, 0x08, 'a', 'b'}, Op::String},
        HostileCase{"LengthMaxUInt32", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}, Op::String}),
    [](const ::testing::TestParamInfo<HostileCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace platform
