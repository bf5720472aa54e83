/*
 * Finds a sound file's rate, channel count and length by reading a few small pieces of it.
 * ReadClipInfo checks the path, opens the file and picks ReadWav or ReadOgg by the first twelve
 * bytes. Both then jump about the file through ReadAt with absolute offsets and decode the bytes
 * with U16, U32 and U64. When something does not fit, a reader sets the error text and returns
 * nullopt, so a returned ClipInfo has a nonzero rate and channel count.
 */
#include "platform/audio/clip_info.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform::audio {
namespace {

// Builds the number byte by byte, lowest first, so the result depends on neither the host's byte
// order nor alignment: 0x44 0xAC gives 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) {
  return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
}

// Clears the stream state first, because a short read leaves the fail bit set and the next seek
// would then fail too. Only a full read of `size` bytes counts as success.
bool ReadAt(std::ifstream& in, uint64_t offset, void* out, size_t size) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
  return in.gcount() == static_cast<std::streamsize>(size);
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;
constexpr uint16_t kWaveALaw = 6;
constexpr uint16_t kWaveMuLaw = 7;
constexpr uint16_t kWaveExtensible = 0xFFFE;

// Walks the RIFF chunks; sizes are checked against the file size, since a
// damaged or streamed file may claim more data than it holds.
std::optional<ClipInfo> ReadWav(std::ifstream& in, uint64_t fileSize, std::string& error) {
  bool haveFormat = false, haveData = false;
  uint16_t format = 0, channels = 0, blockAlign = 0;
  uint32_t rate = 0, factSamples = 0;
  bool haveFact = false;
  uint64_t dataSize = 0;
  uint64_t offset = 12;
  // Needing eight bytes for a chunk header also keeps `fileSize - body` below from wrapping. The
  // walk ends once both chunks are found, so a fact chunk counts only if it comes before that
  // point.
  while (offset + 8 <= fileSize && !(haveFormat && haveData)) {
    uint8_t head[8];
    if (!ReadAt(in, offset, head, 8)) break;
    const uint64_t size = U32(head + 4);
    const uint64_t body = offset + 8;
    const uint64_t available = fileSize - body;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (size < 16 || available < 16 || !ReadAt(in, body, fmt, 16)) {
        error = "broken WAV format chunk";
        return std::nullopt;
      }
      format = U16(fmt);
      channels = U16(fmt + 2);
      rate = U32(fmt + 4);
      blockAlign = U16(fmt + 12);
      haveFormat = true;
    } else if (std::memcmp(head, "fact", 4) == 0) {
      uint8_t fact[4];
      if (size >= 4 && available >= 4 && ReadAt(in, body, fact, 4)) {
        factSamples = U32(fact);
        haveFact = true;
      }
    } else if (std::memcmp(head, "data", 4) == 0) {
      // With the body at byte 44 of a 1044-byte file, a claimed size of 0xFFFFFFFF is cut to 1000.
      dataSize = std::min(size, available);
      haveData = true;
    }
    // The sum is 64-bit, so a huge claimed size carries the offset past the end and stops the loop
    // instead of wrapping round.
    offset = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat || !haveData) {
    error = haveFormat ? "WAV file has no data" : "WAV file has no format";
    return std::nullopt;
  }
  // A zero block size would break the division below, and a zero rate the one callers use to get
  // seconds.
  if (channels == 0 || rate == 0 || blockAlign == 0 || rate > 1000000) {
    error = "WAV format is not valid";
    return std::nullopt;
  }
  ClipInfo info;
  info.frequency = static_cast<int>(rate);
  info.channels = channels;
  switch (format) {
    case kWavePcm:
    case kWaveFloat:
    case kWaveALaw:
    case kWaveMuLaw:
    case kWaveExtensible:
      // One block is one frame across all channels: 176400 bytes in blocks of 4 give 44100 frames.
      // An incomplete last frame is dropped.
      info.samples = static_cast<int64_t>(dataSize / blockAlign);
      break;
    default:
      // Compressed blocks hold many frames each; only the fact chunk knows.
      if (!haveFact) {
        error = "WAV encoding " + std::to_string(format) + " without sample count";
        return std::nullopt;
      }
      info.samples = factSamples;
  }
  return info;
}

constexpr size_t kOggPageHeader = 27;
constexpr uint64_t kNoGranule = ~uint64_t{0};

// Rate and channels come from the identification packet at the start of the
// first page; the length is the granule position (frames decoded so far) of
// the last page of that stream.
std::optional<ClipInfo> ReadOgg(std::ifstream& in, uint64_t fileSize, std::string& error) {
  std::array<uint8_t, kOggPageHeader + 255> first{};
  const size_t firstSize = static_cast<size_t>(std::min<uint64_t>(first.size(), fileSize));
  if (!ReadAt(in, 0, first.data(), firstSize) || firstSize < kOggPageHeader) {
    error = "Ogg file is too short";
    return std::nullopt;
  }
  const uint32_t serial = U32(first.data() + 14);
  const size_t segments = first[26];
  // The segment table holds one byte per segment and sits between header and packet, so a page
  // with one segment has its packet at byte 28.
  const uint64_t packet = kOggPageHeader + segments;
  uint8_t ident[16];
  if (packet + sizeof ident > fileSize || !ReadAt(in, packet, ident, sizeof ident) ||
      std::memcmp(ident, "\x01vorbis", 7) != 0) {
    error = "Ogg file is not Vorbis";
    return std::nullopt;
  }
  ClipInfo info;
  info.channels = ident[11];
  const uint32_t rate = U32(ident + 12);
  if (info.channels == 0 || rate == 0 || rate > 1000000) {
    error = "Vorbis header is not valid";
    return std::nullopt;
  }
  info.frequency = static_cast<int>(rate);

  // An Ogg page is at most 65307 bytes, so the last one starts in the tail.
  const uint64_t tailSize = std::min<uint64_t>(fileSize, 65536 + kOggPageHeader);
  std::vector<uint8_t> tail(static_cast<size_t>(tailSize));
  if (!ReadAt(in, fileSize - tailSize, tail.data(), tail.size())) {
    error = "Ogg file cannot be read";
    return std::nullopt;
  }
  // Searches backwards, so the first match is the last page. For a tail of 100 bytes it starts at
  // 73, the last place a 27-byte header fits, and it still tests index 0.
  for (size_t i = tail.size() - kOggPageHeader + 1; i-- > 0;) {
    const uint8_t* page = tail.data() + i;
    // The four letters can also turn up inside audio data, so the version byte and the stream's
    // serial must match as well.
    if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0 || U32(page + 14) != serial) continue;
    const uint64_t granule = U64(page + 6);
    // This value marks a page on which no packet ends, so an earlier page has to supply the
    // length.
    if (granule == kNoGranule) continue;
    if (granule > static_cast<uint64_t>(INT64_MAX)) break;
    info.samples = static_cast<int64_t>(granule);
    return info;
  }
  error = "Ogg file has no last page";
  return std::nullopt;
}

}  // namespace

std::optional<ClipInfo> ReadClipInfo(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  // A FIFO or device in place of a clip would hold the open for ever.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  const uint64_t fileSize = std::filesystem::file_size(path, ec);
  if (!in || ec) {
    error = "cannot open file";
    return std::nullopt;
  }
  uint8_t magic[12] = {};
  if (fileSize < sizeof magic || !ReadAt(in, 0, magic, sizeof magic)) {
    error = "file is too short";
    return std::nullopt;
  }
  // RIFF also wraps other kinds of content, hence the second check at byte 8.
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
    return ReadWav(in, fileSize, error);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, fileSize, error);
  error = "not a WAV or Ogg file";
  return std::nullopt;
}

}  // namespace platform::audio
