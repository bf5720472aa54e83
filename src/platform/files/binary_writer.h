#pragma once
// Builds a byte buffer in the standard little-endian layout (the same layout
// BinaryReader reads): fixed-size integers and IEEE floats little-endian
// whatever the host, strings as a 7-bit variable-length byte count followed by
// the UTF-8 bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class BinaryWriter {
 public:
  void WriteBool(bool value);  // one byte, 0 or 1
  void WriteByte(uint8_t value);
  void WriteInt16(int16_t value);
  void WriteUInt16(uint16_t value);
  void WriteInt32(int32_t value);
  void WriteUInt32(uint32_t value);
  void WriteInt64(int64_t value);
  void WriteUInt64(uint64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // Byte count (low 7 bits first, high bit set when more bytes follow), then
  // the bytes as given (UTF-8 expected, not checked).
  void WriteString(std::string_view text);
  // The bytes as they are, without a length.
  void WriteBytes(std::span<const uint8_t> bytes);
  // The 7-bit variable-length count alone (as used by WriteString).
  void Write7BitLength(uint32_t value);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

 private:
  void WriteLittleEndian(uint64_t value, int byteCount);

  std::vector<uint8_t> bytes_;
};

}  // namespace platform
