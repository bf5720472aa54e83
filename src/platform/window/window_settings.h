#pragma once
// Where the desktop window was, how big, and whether fullscreen, kept
// between launches in a small file in the data folder:
//   {"width": 768, "height": 1024, "x": 40, "y": 60, "fullscreen": false}
// Sizes are window units of the window (not fullscreen) state. A saved
// place that is no longer on any display is moved onto one.
#include <filesystem>
#include <optional>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform::window {

struct WindowPlacement {
  glm::ivec2 size{768, 1024};
  std::optional<glm::ivec2> position;  // none: the middle of the display
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;
};

inline constexpr const char* kWindowSettingsFile = "window.json";
// Saved sizes outside this range are damage.
inline constexpr int kMinWindowSide = 160;
inline constexpr int kMaxWindowSide = 16384;
// Written by this game it is a few dozen bytes; anything this long is not ours.
inline constexpr size_t kMaxWindowSettingsBytes = 4096;

// The saved placement. A missing file gives the defaults; a damaged one
// (not JSON, a field missing or of the wrong kind, a size out of range,
// too long) gives the defaults and one warning.
WindowPlacement LoadWindowPlacement(const std::filesystem::path& file);

// Atomically, never through a symbolic link (WriteFileAtomic); false (and
// an error line) when it could not be written.
bool SaveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

// The placement moved onto the display it overlaps most, else onto the
// first, and shrunk to fit it. Displays are x, y, width, height (SDL's
// usable bounds, y down); with none the placement is kept.
WindowPlacement FitToDisplays(WindowPlacement placement, std::span<const glm::ivec4> displays);

}  // namespace platform::window
