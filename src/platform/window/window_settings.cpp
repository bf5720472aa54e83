/*
 * Turns the saved window text into a WindowPlacement and back, and fits a placement to the
 * displays present. Loading reads the file, parses it as JSON and checks each field's type and
 * range; one bad field discards the whole placement for the defaults. Saving writes the same keys
 * and leaves x and y out when there is no position. Fitting is a separate step: neither loading
 * nor saving looks at the displays.
 */
#include "platform/window/window_settings.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "platform/files/file_io.h"
#include "platform/log/log.h"

namespace platform::window {
namespace {

using json = nlohmann::json;

// Leaves out untouched on failure. The value is range-checked as 64 bits before it is narrowed, so
// 4294967456 is refused instead of wrapping to 160.
bool ReadInt(const json& doc, const char* key, int lo, int hi, int& out) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return false;
  const int64_t v = it->get<int64_t>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// Why the text is no placement; empty when it is one.
std::string Parse(const std::vector<uint8_t>& bytes, WindowPlacement& out) {
  if (bytes.size() > kMaxWindowSettingsBytes) return "too long";
  const json doc = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return "not valid JSON";
  WindowPlacement p;
  if (!ReadInt(doc, "width", kMinWindowSide, kMaxWindowSide, p.size.x) ||
      !ReadInt(doc, "height", kMinWindowSide, kMaxWindowSide, p.size.y))
    return "no window size";
  // Either coordinate makes both required: x without y is damage, while neither means no saved
  // position.
  const bool hasX = doc.contains("x"), hasY = doc.contains("y");
  if (hasX || hasY) {
    // Far beyond any desktop is damage, not a place.
    constexpr int kFar = 1 << 20;
    glm::ivec2 at;
    if (!ReadInt(doc, "x", -kFar, kFar, at.x) || !ReadInt(doc, "y", -kFar, kFar, at.y)) return "no window position";
    p.position = at;
  }
  auto fs = doc.find("fullscreen");
  if (fs == doc.end() || !fs->is_boolean()) return "no fullscreen switch";
  p.fullscreen = fs->get<bool>();
  // Assigned only after the last check, so a failure never hands back a half-filled placement.
  out = p;
  return {};
}

// Shared area of two x, y, width, height rectangles; touching edges give 0. Both sides are tested
// because two negative ones would multiply to a positive area.
int64_t Overlap(const glm::ivec4& a, const glm::ivec4& b) {
  const int64_t w = std::min<int64_t>(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
  const int64_t h = std::min<int64_t>(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WindowPlacement LoadWindowPlacement(const std::filesystem::path& file) {
  const FileContents read = TryReadFile(file, kMaxWindowSettingsBytes + 1);
  if (read.missing) return {};
  WindowPlacement p;
  const std::string problem = read.bytes ? Parse(*read.bytes, p) : read.reason;
  if (problem.empty()) return p;
  log::Warning("window settings " + file.string() + " not used (" + problem + "): the window opens at its default place");
  return {};
}

bool SaveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
  json doc = {{"width", placement.size.x}, {"height", placement.size.y}, {"fullscreen", placement.fullscreen}};
  if (placement.position) {
    doc["x"] = placement.position->x;
    doc["y"] = placement.position->y;
  }
  const std::string text = doc.dump() + "\n";
  return WriteFileAtomic(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

WindowPlacement FitToDisplays(WindowPlacement p, std::span<const glm::ivec4> displays) {
  if (displays.empty()) return p;
  const glm::ivec4* best = &displays.front();
  int64_t bestOverlap = 0;
  if (p.position) {
    const glm::ivec4 rect(*p.position, p.size);
    // The strict comparison lets the earlier display win a tie.
    for (const glm::ivec4& d : displays)
      if (const int64_t o = Overlap(rect, d); o > bestOverlap) {
        best = &d;
        bestOverlap = o;
      }
  }
  const glm::ivec4 d = *best;
  // The upper bound is raised to kMinWindowSide so that clamp never gets a low end above its high
  // end: on a display 120 high the window becomes 160 high.
  p.size = glm::clamp(p.size, glm::ivec2(kMinWindowSide), glm::max(glm::ivec2(kMinWindowSide), glm::ivec2(d.z, d.w)));
  if (p.position) {
    // Centred using the size already clamped above: 768x1024 on a display of 0, 0, 1920, 1080
    // lands at 576, 28.
    if (bestOverlap == 0) {
      p.position = glm::ivec2(d.x, d.y) + (glm::ivec2(d.z, d.w) - p.size) / 2;
    } else {
      // On a display 1920 wide starting at 0, a window 768 wide saved at x 1500 moves to 1152. The
      // inner max pins a window larger than the display to its top left corner.
      p.position = glm::clamp(*p.position, glm::ivec2(d.x, d.y),
                              glm::max(glm::ivec2(d.x, d.y), glm::ivec2(d.x + d.z, d.y + d.w) - p.size));
    }
  }
  return p;
}

}  // namespace platform::window
