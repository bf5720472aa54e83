#pragma once
// A plain RGBA8 picture in memory, top row first (as image files and the
// screen's GUI coordinates run), with PNG/JPEG reading and PNG writing.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

namespace platform::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first

  bool Empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top; (0,0,0,0) outside the picture.
  glm::u8vec4 At(int x, int y) const;
};

// A limit on either side, checked against the file's header before any
// pixel is decoded (a 16000 x 16000 picture is 1 GB once decoded).
inline constexpr int kAnySize = 0;

// Empty image (and a "WARNING: " line naming the file) when it cannot be
// read or a side is larger than maxSide.
Image LoadImage(const std::filesystem::path& path, int maxSide = kAnySize);
// PNG or JPEG bytes; empty image when they do not decode or a side is
// larger than maxSide.
Image DecodeImage(std::span<const uint8_t> bytes, int maxSide = kAnySize);
// Written atomically (see WriteFileAtomic); false with a "WARNING: " line
// when it cannot be.
bool SavePng(const Image& image, const std::filesystem::path& path);
std::vector<uint8_t> EncodePng(const Image& image);

}  // namespace platform::render
