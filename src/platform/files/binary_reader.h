#pragma once
// Reads the layout BinaryWriter writes, never trusting what it reads. Reading
// past the end (or a string length that cannot be right) sets a sticky
// failure flag; from then on every Read* returns 0 / false / empty and the
// position does not move. Check Ok() once after reading a whole record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class BinaryReader {
 public:
  static constexpr size_t kDefaultMaxStringLength = 1024 * 1024;  // bytes

  explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ReadBool();  // true for any non-zero byte
  uint8_t ReadByte();
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  int64_t ReadInt64();
  uint64_t ReadUInt64();
  float ReadFloat();    // may be NaN or infinite: check before use
  double ReadDouble();  // likewise
  // Fails (returns empty) on a length prefix longer than 5 bytes or beyond
  // 32 bits, a length beyond the bytes left, or a length above maxLength.
  std::string ReadString(size_t maxLength = kDefaultMaxStringLength);
  // The 7-bit variable-length count alone; fails as ReadString does on a bad
  // prefix (the value itself is not checked against anything).
  uint32_t Read7BitLength();
  // Exactly count bytes, or fails and returns empty.
  std::vector<uint8_t> ReadBytes(size_t count);
  // Moves forward count bytes, or fails when fewer are left.
  void Skip(size_t count);

  bool Ok() const { return ok_; }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  size_t Size() const { return bytes_.size(); }

 private:
  // Takes count bytes if there are that many and no failure yet.
  const uint8_t* Take(size_t count);
  uint64_t ReadLittleEndian(int byteCount);

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace platform
