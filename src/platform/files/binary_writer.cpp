/*
 * Appends values to a growing byte buffer in a layout that does not depend on the host. Signed
 * integers and floats are turned into unsigned values of the same width, which all pass through
 * WriteLittleEndian. Strings are a length prefix followed by raw bytes. No type or field marks are
 * stored, so a reader must ask for the same types in the same order.
 */
#include "platform/files/binary_writer.h"

#include <bit>
#include <limits>

#include "platform/log/log.h"

namespace platform {

// The bit casts below need exactly these sizes, and the stored format needs IEEE floats; another
// platform stops at compile time.
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4);
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8);

// Shifting takes the lowest byte first whatever the host's order: 0x0102 with byteCount 2 gives 02
// 01.
void BinaryWriter::WriteLittleEndian(uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void BinaryWriter::WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
void BinaryWriter::WriteByte(uint8_t value) { bytes_.push_back(value); }
// The cast keeps the bit pattern, so -1 is stored as FF FF.
void BinaryWriter::WriteInt16(int16_t value) { WriteUInt16(static_cast<uint16_t>(value)); }
void BinaryWriter::WriteUInt16(uint16_t value) { WriteLittleEndian(value, 2); }
void BinaryWriter::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
void BinaryWriter::WriteUInt32(uint32_t value) { WriteLittleEndian(value, 4); }
void BinaryWriter::WriteInt64(int64_t value) { WriteUInt64(static_cast<uint64_t>(value)); }
void BinaryWriter::WriteUInt64(uint64_t value) { WriteLittleEndian(value, 8); }
void BinaryWriter::WriteFloat(float value) { WriteUInt32(std::bit_cast<uint32_t>(value)); }
void BinaryWriter::WriteDouble(double value) { WriteUInt64(std::bit_cast<uint64_t>(value)); }

// For 300 the loop writes AC (the low seven bits, 2C, plus the high bit) and leaves 2, giving AC
// 02. Zero still writes one 00 byte, and the largest value takes five.
void BinaryWriter::Write7BitLength(uint32_t value) {
  while (value >= 0x80) {
    bytes_.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes_.push_back(static_cast<uint8_t>(value));
}

void BinaryWriter::WriteString(std::string_view text) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) {
    // No reader accepts this; write an empty string rather than a lie.
    log::Error("BinaryWriter::WriteString: string too long, written empty");
    Write7BitLength(0);
    return;
  }
  Write7BitLength(static_cast<uint32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// The span must not view this writer's own buffer, since the insert may reallocate it.
void BinaryWriter::WriteBytes(std::span<const uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace platform
