#pragma once
// The 32 named layers used for culling, collision and ray masks.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kLayerCount = 32;

// -1 when no layer has that name.
int LayerFromName(std::string_view name);
const std::string& LayerName(int layer);
void SetLayerName(int layer, std::string name);
// Mask with the bit of each named layer; unknown names add nothing.
uint32_t LayerMask(std::initializer_list<std::string_view> names);

}  // namespace platform
