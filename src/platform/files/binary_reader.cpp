/*
 * Decodes little-endian values from a borrowed span, with Take as the single place that checks
 * bounds and moves forward. The fixed-size readers go through ReadLittleEndian, signed and
 * floating types reusing the bits of the unsigned ones. Once ok_ is false, Take hands out nothing,
 * so a record can be read straight through and checked at the end.
 */
#include "platform/files/binary_reader.h"

#include <bit>

namespace platform {

const uint8_t* BinaryReader::Take(size_t count) {
  // Comparing with Remaining() avoids the overflow that pos_ + count could have with a huge count.
  if (!ok_ || count > Remaining()) {
    ok_ = false;
    return nullptr;
  }
  const uint8_t* p = bytes_.data() + pos_;
  pos_ += count;
  return p;
}

uint64_t BinaryReader::ReadLittleEndian(int byteCount) {
  const uint8_t* p = Take(static_cast<size_t>(byteCount));
  if (!p) return 0;
  uint64_t value = 0;
  // Bytes 34 12 give 0x34 | (0x12 << 8) = 0x1234, whatever the host's order.
  for (int i = 0; i < byteCount; ++i) value |= static_cast<uint64_t>(p[i]) << (8 * i);
  return value;
}

bool BinaryReader::ReadBool() { return ReadByte() != 0; }
uint8_t BinaryReader::ReadByte() { return static_cast<uint8_t>(ReadLittleEndian(1)); }
int16_t BinaryReader::ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
uint16_t BinaryReader::ReadUInt16() { return static_cast<uint16_t>(ReadLittleEndian(2)); }
int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
uint32_t BinaryReader::ReadUInt32() { return static_cast<uint32_t>(ReadLittleEndian(4)); }
int64_t BinaryReader::ReadInt64() { return static_cast<int64_t>(ReadUInt64()); }
uint64_t BinaryReader::ReadUInt64() { return ReadLittleEndian(8); }
float BinaryReader::ReadFloat() { return std::bit_cast<float>(ReadUInt32()); }
double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadUInt64()); }

// Seven bits a byte, lowest first: AC 02 gives 44 + (2 << 7) = 300. A failure puts the position
// back before the prefix.
uint32_t BinaryReader::Read7BitLength() {
  if (!ok_) return 0;
  const size_t start = pos_;
  uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    const uint8_t* p = Take(1);
    if (!p) break;
    const uint8_t b = *p;
    if (i == 4) {
      // The 5th byte holds bits 28..31 only: no more bytes, no bits beyond 32.
      if (b > 0x0F) break;
      return value | (static_cast<uint32_t>(b) << 28);
    }
    value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) return value;
  }
  ok_ = false;
  pos_ = start;
  return 0;
}

std::string BinaryReader::ReadString(size_t maxLength) {
  const size_t start = pos_;
  const uint32_t length = Read7BitLength();
  if (!ok_) return {};
  if (length > maxLength || length > Remaining()) {
    // The prefix is already consumed, so go back to its start; a failed string leaves the position
    // where it was.
    ok_ = false;
    pos_ = start;
    return {};
  }
  const uint8_t* p = Take(length);
  return std::string(reinterpret_cast<const char*>(p), length);
}

std::vector<uint8_t> BinaryReader::ReadBytes(size_t count) {
  const uint8_t* p = Take(count);
  if (!p) return {};
  return std::vector<uint8_t>(p, p + count);
}

void BinaryReader::Skip(size_t count) { Take(count); }

}  // namespace platform
