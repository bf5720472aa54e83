/*
 * Keeps texture pixels as tightly packed bytes, bottom row first, and turns colours and images
 * into them and back. Every change to an existing texture's pixels, size or sampling settings
 * raises version_, which tells the renderer to copy again and IsOpaque to scan again. Pictures
 * arrive top row first, so FromImage, LoadImageData and ToImage flip the rows. LoadTexture finds
 * the file through ResourceFile, builds the texture with FromImage and keeps the result, null
 * included, in a cache shared by the whole program.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/log/log.h"
#include "platform/resources/resource_root.h"

namespace platform::render {
namespace {

// Counts up and is not handed back, so unlike an address an id does not return after its texture
// is gone. Atomic, so textures made on different threads still get different ids.
std::atomic<uint64_t> gNextTextureId{1};

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// std::less<> lets find take a string_view without building a string first.
std::map<std::string, TexturePtr, std::less<>>& Cache() {
  static std::map<std::string, TexturePtr, std::less<>> cache;
  return cache;
}

}  // namespace

// Red takes the top 5 bits, green the middle 6, blue the low 5. Half grey gives 15.5, 31.5 and
// 15.5, rounded to 16, 32 and 16, which pack to 32768 + 1024 + 16 = 33808.
uint16_t PackRgb565(const glm::vec4& c) {
  const auto r = static_cast<uint16_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 31.0f));
  const auto g = static_cast<uint16_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 63.0f));
  const auto b = static_cast<uint16_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 31.0f));
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

glm::vec4 UnpackRgb565(uint16_t v) {
  return {((v >> 11) & 31) / 31.0f, ((v >> 5) & 63) / 63.0f, (v & 31) / 31.0f, 1.0f};
}

Texture::Texture(int width, int height, TextureFormat format) : format_(format), id_(gNextTextureId++) {
  Reinitialize(width, height, format);
  // Reinitialize has already raised the version, so it is set back to 1. It must not be 0, the
  // starting value of opaqueVersion_, or the first IsOpaque would skip its scan.
  version_ = 1;
}

void Texture::Reinitialize(int width, int height, TextureFormat format) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
    log::Warning("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                 " clamped to 1 … " + std::to_string(kMaxSize));
  width_ = std::clamp(width, 1, kMaxSize);
  height_ = std::clamp(height, 1, kMaxSize);
  // Set before the buffer is sized, because BytesPerPixel reads it: 3 x 2 pixels take 24 bytes in
  // RGBA8 and 12 in RGB565.
  format_ = format;
  data_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(), 0);
  ++version_;
}

bool Texture::IsOpaque() const {
  if (format_ == TextureFormat::RGB565) return true;
  if (opaqueVersion_ != version_) {
    opaque_ = true;
    // Looks at the alpha bytes alone (offsets 3, 7, 11 …) and stops at the first that is not 255.
    for (size_t i = 3; i < data_.size() && opaque_; i += 4) opaque_ = data_[i] == 255;
    opaqueVersion_ = version_;
  }
  return opaque_;
}

TexturePtr Texture::FromImage(const Image& image) {
  if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return nullptr;
  auto t = std::make_shared<Texture>(image.width, image.height);
  // The constructor clamps an oversized picture; copying its full rows into the smaller buffer
  // would run past the end.
  if (t->width_ != image.width || t->height_ != image.height) return nullptr;
  // Row 0 of a picture 4 high lands in texture row 3. The version stays at 1, as nobody else holds
  // the new texture yet.
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&t->data_[static_cast<size_t>(image.height - 1 - y) * row], &image.rgba[y * row], row);
  return t;
}

void Texture::SetPixel(int x, int y, const glm::vec4& c) {
  // Writes outside the texture are ignored, whereas GetPixel clamps to the nearest edge pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::RGBA8) {
    uint8_t* p = &data_[i * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
  } else {
    // Copied as a native 16-bit word, the layout that GetPixel and Data expect.
    const uint16_t v = PackRgb565(c);
    std::memcpy(&data_[i * 2], &v, 2);
  }
  ++version_;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::RGBA8) {
    const uint8_t* p = &data_[i * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  uint16_t v;
  std::memcpy(&v, &data_[i * 2], 2);
  return UnpackRgb565(v);
}

void Texture::Fill(const glm::vec4& c) {
  if (format_ == TextureFormat::RGBA8) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < data_.size(); i += 4) std::memcpy(&data_[i], px, 4);
  } else {
    const uint16_t v = PackRgb565(c);
    for (size_t i = 0; i < data_.size(); i += 2) std::memcpy(&data_[i], &v, 2);
  }
  ++version_;
}

bool Texture::SetPixels(std::span<const glm::vec4> colors) {
  if (colors.size() != static_cast<size_t>(width_) * height_) return false;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, colors[static_cast<size_t>(y) * width_ + x]);
  return true;
}

std::vector<glm::vec4> Texture::GetPixels() const {
  std::vector<glm::vec4> out(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out[static_cast<size_t>(y) * width_ + x] = GetPixel(x, y);
  return out;
}

bool Texture::SetData(std::span<const uint8_t> bytes) {
  if (bytes.size() != data_.size()) return false;
  std::copy(bytes.begin(), bytes.end(), data_.begin());
  ++version_;
  return true;
}

bool Texture::LoadImageData(std::span<const uint8_t> encoded) {
  const Image img = DecodeImage(encoded, kMaxSize);
  if (img.Empty()) return false;
  // Runs only after decoding has succeeded, so a bad picture leaves the old pixels alone. format_
  // is passed on, and SetPixel converts each colour to it.
  Reinitialize(img.width, img.height, format_);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) SetPixel(x, img.height - 1 - y, glm::vec4(img.At(x, y)) / 255.0f);
  return true;
}

Image Texture::ToImage() const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // RGBA8 bytes come back unchanged; RGB565 is widened, so a red of 16 becomes 16 / 31 * 255,
      // rounded to 132.
      const glm::vec4 c = GetPixel(x, height_ - 1 - y);
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * width_ + x) * 4];
      p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
    }
  return img;
}

void Texture::SetFilter(FilterMode f) {
  // Setting the value it already has leaves the version alone, so repeating the call does not mark
  // the texture as changed.
  if (f != filter_) filter_ = f, ++version_;
}
void Texture::SetWrap(WrapMode w) {
  if (w != wrap_) wrap_ = w, ++version_;
}
void Texture::SetMipmaps(bool on) {
  if (on != mipmaps_) mipmaps_ = on, ++version_;
}

TexturePtr LoadTexture(std::string_view resourcePath) {
  auto& cache = Cache();
  // A path that failed stays failed (null) until the cache is cleared, so
  // a missing or refused picture is looked at, and logged, once.
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  TexturePtr t;
  // Tells a missing file from one that would not load, which LoadImage has already reported.
  bool found = false;
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    std::filesystem::path file = ResourceFile(resourcePath, ext);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
    found = true;
    t = Texture::FromImage(LoadImage(file, Texture::kMaxSize));  // which says why not
    // The first file that exists decides: a broken .png is not made up for by a .jpg beside it.
    break;
  }
  if (t)
    t->name = std::string(resourcePath);
  else if (!found)
    log::Warning("texture " + std::string(resourcePath) + " not found");
  cache.emplace(std::string(resourcePath), t);
  return t;
}

// Textures still held elsewhere live on; the next load of their path makes a separate copy.
void ClearTextureCache() { Cache().clear(); }

// Made on first use and shared by all callers, so drawing into it would change it for everyone.
const TexturePtr& WhiteTexture() {
  static const TexturePtr white = [] {
    auto t = std::make_shared<Texture>(1, 1);
    t->Fill({1, 1, 1, 1});
    t->name = "White";
    return t;
  }();
  return white;
}

}  // namespace platform::render

namespace platform {
bool FieldTraits<std::shared_ptr<render::Texture>>::Read(const FieldValue& v, std::shared_ptr<render::Texture>& out,
                                                  FieldContext&) {
  return ReadByResourcePath(v, out, [](const std::string& path) { return render::LoadTexture(path); });
}
}  // namespace platform
