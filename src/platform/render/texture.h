#pragma once
// A texture: pixels kept in memory, copied to the GPU by the renderer
// before the next draw that uses them (any change is picked up through
// Version()). Rows run bottom first, so y = 0 is the bottom row and texture
// coordinate (0, 0) is the bottom-left corner.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/image.h"
#include "platform/scene/handle.h"
#include "platform/templates/field_value.h"

namespace platform::render {

enum class TextureFormat { RGBA8, RGB565 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static constexpr int kMaxSize = 8192;

  // Sizes are clamped to 1 … kMaxSize. Starts transparent black.
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromImage(const Image& image);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 2; }

  // Colours are 0 … 1 per channel; RGB565 drops alpha and low bits.
  void SetPixel(int x, int y, const glm::vec4& color);
  glm::vec4 GetPixel(int x, int y) const;
  void Fill(const glm::vec4& color);
  // width * height colours, bottom row first; false (nothing changed) on a size mismatch.
  bool SetPixels(std::span<const glm::vec4> colors);
  std::vector<glm::vec4> GetPixels() const;
  // Raw rows in the texture's own format (RGB565 as native 16-bit words).
  std::span<const uint8_t> Data() const { return data_; }
  bool SetData(std::span<const uint8_t> bytes);
  // Resizes (clamped like the constructor) and clears to transparent black.
  void Reinitialize(int width, int height, TextureFormat format);
  void Reinitialize(int width, int height) { Reinitialize(width, height, format_); }

  // Replaces size and pixels with a decoded PNG or JPEG, keeping the
  // format (so a 565 texture stays 565). False, unchanged, when the bytes
  // do not decode or the picture is larger than kMaxSize.
  bool LoadImageData(std::span<const uint8_t> encoded);
  // Top row first, RGBA8: for screenshots and files.
  Image ToImage() const;
  // Every pixel fully covers what lies behind (always so in RGB565): drawn
  // without blending. Looked up once per change of the pixels.
  bool IsOpaque() const;

  FilterMode Filter() const { return filter_; }
  void SetFilter(FilterMode f);
  WrapMode Wrap() const { return wrap_; }
  void SetWrap(WrapMode w);
  bool Mipmaps() const { return mipmaps_; }
  void SetMipmaps(bool on);

  std::string name;

  // For the renderer's GPU copies.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }
  std::weak_ptr<char> LifetimeToken() const { return lifetime_.Watch(); }
  // Marks the pixels changed after writing through MutableData().
  std::span<uint8_t> MutableData() { ++version_; return data_; }

 private:
  int width_ = 1, height_ = 1;
  TextureFormat format_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
  bool mipmaps_ = false;
  std::vector<uint8_t> data_;
  uint64_t id_;
  uint64_t version_ = 1;
  mutable uint64_t opaqueVersion_ = 0;
  mutable bool opaque_ = false;
  Lifetime lifetime_;
};

using TexturePtr = std::shared_ptr<Texture>;

uint16_t PackRgb565(const glm::vec4& color);
glm::vec4 UnpackRgb565(uint16_t v);

// A picture under resources/ ("Sprites/Coin" reads Sprites/Coin.png, else
// .jpg), cached per path. Null (and a warning, once) when missing, not a
// picture or larger than kMaxSize a side; the size is read before decoding.
TexturePtr LoadTexture(std::string_view resourcePath);
void ClearTextureCache();
// One shared opaque white pixel: what "no texture" draws with.
const TexturePtr& WhiteTexture();

}  // namespace platform::render

namespace platform {
// Template fields: a resource path, or null.
template <>
struct FieldTraits<std::shared_ptr<render::Texture>> {
  static bool Read(const FieldValue& v, std::shared_ptr<render::Texture>& out, FieldContext&);
};
}  // namespace platform
