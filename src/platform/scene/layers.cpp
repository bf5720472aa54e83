/*
 * Holds one shared table of layer names, five of them filled in at first use, and turns names into
 * indices and bit masks.
 */
#include "platform/scene/layers.h"

#include <array>

namespace platform {
namespace {

std::array<std::string, kLayerCount>& names() {
  static std::array<std::string, kLayerCount> table = [] {
    std::array<std::string, kLayerCount> t{};
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}

}  // namespace

int LayerFromName(std::string_view name) {
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
  // of them, layer 3 at the start.
  if (name.empty()) return -1;
  const auto& t = names();
  for (int i = 0; i < kLayerCount; ++i)
    if (t[i] == name) return i;
  return -1;
}

const std::string& LayerName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return names()[layer];
}

void SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  names()[layer] = std::move(name);
}

uint32_t LayerMask(std::initializer_list<std::string_view> list) {
  uint32_t mask = 0;
  for (auto n : list) {
    int l = LayerFromName(n);
    // With the starting names, "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace platform
