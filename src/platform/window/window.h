#pragma once
// The game window and its GL context (SDL2). Portrait 768x1024 by default,
// resizable and high-DPI aware: Size() is in window units, DrawableSize()
// in pixels, which is what the renderer and the GUI measure in. Headless
// runs use SDL_VIDEODRIVER=offscreen, which still gives a real context.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "platform/window/window_settings.h"

struct SDL_Window;
union SDL_Event;

namespace platform::window {

enum class GlApi {
  Auto,    // desktop GL 3.3 core, else GLES 3.0
  Core33,  // desktop GL 3.3 core only
  Gles30,  // GLES 3.0 only
};

struct WindowOptions {
  std::string title = "Emberfall";
  // Size and place (window units, as SDL counts them) and fullscreen; a
  // place off every display is moved onto one.
  WindowPlacement placement;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool hidden = false;
  // EMBERFALL_GL=es or EMBERFALL_GL=core in the environment overrides Auto.
  GlApi api = GlApi::Auto;
};

class Window {
 public:
  // Null (and an "ERROR: " line) when no window or no usable context can be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains SDL's queue, updates the flags below and hands every event on
  // (the input layer reads touches, mouse and keys from them).
  void PollEvents(const std::function<void(const SDL_Event&)>& onEvent = {});

  // Sticky until cleared: the user asked to close the window.
  bool CloseRequested() const { return closeRequested_; }
  void ClearCloseRequest() { closeRequested_ = false; }
  bool HasFocus() const { return hasFocus_; }
  bool Minimized() const { return minimized_; }

  // Called from PollEvents as the events arrive.
  std::function<void()> onClose;
  std::function<void(bool focused)> onFocusChanged;
  std::function<void(glm::ivec2 drawableSize)> onResize;

  glm::ivec2 Size() const;
  glm::ivec2 DrawableSize() const;
  // Drawable pixels per window unit (2 on a retina display, 1 offscreen).
  glm::vec2 PixelScale() const;

  // A new size in window units; onResize follows from PollEvents.
  void SetSize(glm::ivec2 size);

  // The icon the desktop shows for this window: rows of RGBA bytes, top
  // first. False (with a warning) when the pixels do not make the picture.
  bool SetIcon(std::span<const uint8_t> rgba, glm::ivec2 size);

  // Borderless fullscreen on the window's display, or back to a window.
  bool SetFullscreen(bool on);
  bool IsFullscreen() const;
  bool ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }

  // Size and place of the window as last seen out of fullscreen, and
  // whether it is fullscreen now: what to open with next time.
  WindowPlacement Placement() const;

  void Present();
  bool SetVsync(bool on);
  // Whether presenting waits for the display (what SetVsync last got).
  bool Vsync() const { return vsync_; }
  void MakeCurrent();

  bool IsGles() const { return gles_; }
  // "4.5 (Core Profile) Mesa ..." and the renderer string, for the log.
  const std::string& GlVersion() const { return glVersion_; }
  const std::string& GlRenderer() const { return glRenderer_; }
  SDL_Window* Handle() const { return window_; }
  // SDL's video driver in use: "x11", "wayland", ... or "offscreen".
  std::string VideoDriver() const;

 private:
  Window() = default;
  bool Open(const WindowOptions& options);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoInit_ = false;
  bool gles_ = false;
  bool vsync_ = false;
  bool closeRequested_ = false;
  bool hasFocus_ = true;
  bool minimized_ = false;
  glm::ivec2 windowedSize_{0, 0};
  glm::ivec2 windowedPosition_{0, 0};
  void NoteWindowedPlacement();
  std::string glVersion_, glRenderer_;
};

}  // namespace platform::window
