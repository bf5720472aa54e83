/*
 * Bytes gathers little-endian fields through chained calls, and the builders nest on top of it.
 * For WAV, ToneSamples and WavFmtChunk make the parts, Riff wraps them, and Wav and WriteWav give
 * a whole file; OggVorbis does the same with OggPage and VorbisIdent. Since the parts are
 * separate, a test can also join them into odd or broken files. Riff and OggPage take their sizes
 * from the bytes they are given, so a body must be complete before it is wrapped.
 */
#pragma once
// Helpers for the audio tests: a temp folder and sound files written byte
// by byte, so no asset is needed.
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/files_test_util.h"

namespace platform::audio_test {

using TempFolder = platform::files_test::TempFolder;

// Sets an environment variable for the test's lifetime.
class EnvGuard {
 public:
  EnvGuard(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv runs, since that call may invalidate the string getenv returned.
    if (const char* v = std::getenv(name)) old_ = v;
    ::setenv(name, value.c_str(), 1);
  }
  // Puts the old value back, or removes the variable if it was not set. The optional keeps unset
  // apart from set but empty.
  ~EnvGuard() {
    if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

class Bytes {
 public:
  Bytes& Text(const std::string& s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  // Low byte first. The wider writers build on this one, so U32(0x01020304) appends 04 03 02 01 on
  // any host.
  Bytes& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Bytes& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& U64(uint64_t v) { return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32)); }
  Bytes& Zeros(size_t n) {
    data.insert(data.end(), n, 0);
    return *this;
  }
  // The other buffer must not be this one: a vector cannot insert a range of itself.
  Bytes& Append(const Bytes& other) {
    data.insert(data.end(), other.data.begin(), other.data.end());
    return *this;
  }
  void Save(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  std::vector<uint8_t> data;
};

// Tests fill this by position, as in {22050, 2, 16, false}, so the field order matters.
struct WavFormat {
  int rate = 22050;
  int channels = 1;
  int bits = 16;          // 8, 16, or 32 with `floating`
  bool floating = false;
};

// The sample bytes of a quiet 440 Hz tone.
inline Bytes ToneSamples(const WavFormat& f, int64_t frames) {
  Bytes b;
  for (int64_t i = 0; i < frames; ++i) {
    const double v = 0.2 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / f.rate);
    // Channels are interleaved and carry the same value.
    for (int c = 0; c < f.channels; ++c) {
      if (f.floating) {
        float x = static_cast<float>(v);
        uint32_t u;
        // Copies the float's bit pattern; a cast would turn 0.2 into 0.
        std::memcpy(&u, &x, 4);
        b.U32(u);
      } else if (f.bits == 8) {
        // 8-bit WAV samples are unsigned around 128, so a peak of 0.2 gives 103 to 153.
        b.U8(static_cast<uint8_t>(128 + std::lround(v * 127)));
      } else {
        // 16-bit samples are signed. Going through int16_t keeps the two's complement pattern for
        // negative values.
        b.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
      }
    }
  }
  return b;
}

inline Bytes WavFmtChunk(const WavFormat& f) {
  // Bytes in one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
  const int block = f.channels * f.bits / 8;
  Bytes b;
  // The chunk body is 16 bytes; format tag 3 means float samples and 1 means integer PCM.
  b.Text("fmt ").U32(16).U16(f.floating ? 3 : 1).U16(static_cast<uint16_t>(f.channels));
  b.U32(static_cast<uint32_t>(f.rate)).U32(static_cast<uint32_t>(f.rate * block));
  b.U16(static_cast<uint16_t>(block)).U16(static_cast<uint16_t>(f.bits));
  return b;
}

// RIFF around the given chunks.
inline Bytes Riff(const Bytes& chunks) {
  Bytes b;
  // The size counts the WAVE tag and the chunks but not the 8 bytes before them.
  b.Text("RIFF").U32(static_cast<uint32_t>(4 + chunks.data.size())).Text("WAVE").Append(chunks);
  return b;
}

inline Bytes Wav(const WavFormat& f, int64_t frames) {
  Bytes samples = ToneSamples(f, frames);
  Bytes chunks = WavFmtChunk(f);
  chunks.Text("data").U32(static_cast<uint32_t>(samples.data.size())).Append(samples);
  return Riff(chunks);
}

inline void WriteWav(const std::filesystem::path& path, double seconds, WavFormat f = {}) {
  // Halves round up: 0.25 s at 22050 Hz is 5512.5, which becomes 5513 frames.
  Wav(f, std::llround(seconds * f.rate)).Save(path);
}

// One Ogg page holding `body` as a single packet (body under 255 bytes).
inline Bytes OggPage(uint32_t serial, uint32_t sequence, uint64_t granule, const Bytes& body) {
  Bytes b;
  // Flag 2 marks the first page of a stream. The last field is the checksum, left at 0.
  b.Text("OggS").U8(0).U8(sequence == 0 ? 2 : 0).U64(granule).U32(serial).U32(sequence).U32(0);
  // One segment whose length is the body size. A length of 255 would mean that the packet goes on,
  // hence the limit.
  b.U8(1).U8(static_cast<uint8_t>(body.data.size())).Append(body);
  return b;
}

inline Bytes VorbisIdent(int channels, int rate) {
  Bytes b;
  b.U8(1).Text("vorbis").U32(0).U8(static_cast<uint8_t>(channels)).U32(static_cast<uint32_t>(rate));
  // The three bitrates stay 0; the packed block sizes and the framing bit close the packet.
  b.U32(0).U32(0).U32(0).U8(0xB8).U8(1);
  return b;
}

// An Ogg Vorbis file as far as its headers go: the identification page and
// a last page whose granule position is the length in frames.
inline Bytes OggVorbis(int channels, int rate, uint64_t frames, uint32_t serial = 0x1234) {
  Bytes filler;
  filler.Zeros(200);
  Bytes b = OggPage(serial, 0, 0, VorbisIdent(channels, rate));
  // The middle page holds half the length, so a reader that stops too early gives a wrong answer:
  // 33075 where 66150 is right.
  b.Append(OggPage(serial, 1, frames / 2, filler)).Append(OggPage(serial, 2, frames, filler));
  return b;
}

}  // namespace platform::audio_test
