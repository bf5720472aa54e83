/*
 * Converts between encoded pictures and plain RGBA8 memory. Loading reads the bytes, checks the
 * header's size against the limit, then decodes; saving encodes a PNG in memory and hands the
 * whole result to the files layer. Failures come back as an empty image, empty bytes or false.
 */
#include "platform/render/image.h"

#include <climits>
#include <cstring>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/files/file_io.h"
#include "platform/log/log.h"

namespace platform::render {
namespace {

// Takes ownership of pixels, which must hold four bytes per pixel, and frees them once copied.
// Null means the decode failed and gives an empty image.
Image FromStb(unsigned char* pixels, int w, int h) {
  Image img;
  if (!pixels || w <= 0 || h <= 0) {
    if (pixels) stbi_image_free(pixels);
    return img;
  }
  img.width = w;
  img.height = h;
  img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return img;
}

// A side equal to the limit passes: with maxSide 2048, 2048 is accepted and 2049 refused.
bool TooLarge(int w, int h, int maxSide) { return maxSide != kAnySize && (w > maxSide || h > maxSide); }

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

bool Consistent(const Image& image) {
  return !image.Empty() && image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

}  // namespace

glm::u8vec4 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || !Consistent(*this)) return {0, 0, 0, 0};
  // In a picture 4 wide, (1, 2) is pixel 9 and starts at byte 36.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Image LoadImage(const std::filesystem::path& path, int maxSide) {
  // Through the files layer: a FIFO or device in place of a picture is
  // refused there instead of blocking here.
  const std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
  // stb takes the length as an int, so larger files are refused before the cast.
  if (!bytes || bytes->empty() || bytes->size() > static_cast<size_t>(INT_MAX)) {
    log::Warning("cannot read image " + path.string());
    return {};
  }
  int w = 0, h = 0, n = 0;
  // DecodeImage makes the same check but silently; doing it here lets the warning give the size.
  if (stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n) &&
      TooLarge(w, h, maxSide)) {
    log::Warning("image " + path.string() + " is " + SizeText(w, h) + ", more than " +
                 std::to_string(maxSide) + " pixels a side; not loaded");
    return {};
  }
  Image img = DecodeImage(*bytes, maxSide);
  if (img.Empty()) log::Warning("cannot read image " + path.string());
  return img;
}

Image DecodeImage(std::span<const uint8_t> bytes, int maxSide) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return {};
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &n) || TooLarge(w, h, maxSide)) return {};
  // The last 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), size, &w, &h, &n, 4);
  return FromStb(pixels, w, h);
}

bool SavePng(const Image& image, const std::filesystem::path& path) {
  if (!Consistent(image)) {
    log::Warning("no picture to write to " + path.string());
    return false;
  }
  // Through the files layer: a whole file or none, and never through a
  // symbolic link or into a device.
  const std::vector<uint8_t> png = EncodePng(image);
  if (png.empty() || !WriteFileAtomic(path, png)) {
    log::Warning("cannot write " + path.string());
    return false;
  }
  return true;
}

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  if (!Consistent(image)) return out;
  // stb hands the encoded bytes to this callback, which appends them. If encoding fails, out stays
  // empty, and SavePng takes that as an error.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(ctx);
        const auto* b = static_cast<const uint8_t*>(data);
        o->insert(o->end(), b, b + size);
      },
      &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return out;
}

}  // namespace platform::render
