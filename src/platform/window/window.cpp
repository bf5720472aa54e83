/*
 * Opens an SDL window with a GL context and keeps its state in step with SDL's events. Open tries
 * desktop GL and then GLES, with a new window for each try, and the destructor releases whatever
 * was obtained, even after a failed Open. PollEvents updates the flags and the remembered windowed
 * placement before it calls the callbacks. That placement is what leaving fullscreen restores and
 * what Placement reports.
 */
#include "platform/window/window.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/log/log.h"
#include "platform/window/gl_driver_pin.h"

namespace platform::window {
namespace {

// An explicit request wins over the environment; an unset or unknown value leaves Auto.
GlApi ApiFromEnvironment(GlApi requested) {
  if (requested != GlApi::Auto) return requested;
  const char* env = std::getenv("EMBERFALL_GL");
  if (!env) return GlApi::Auto;
  if (std::strcmp(env, "es") == 0) return GlApi::Gles30;
  if (std::strcmp(env, "core") == 0) return GlApi::Core33;
  return GlApi::Auto;
}

// Must run before SDL_CreateWindow, which reads these attributes. The reset clears what the
// previous try set.
void SetContextAttributes(bool gles) {
  SDL_GL_ResetAttributes();
  if (gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The renderer draws into a target of its own and only copies colour
  // here: a depth buffer on the window would be megabytes never touched.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// glGetString may return null, which a std::string must not be built from.
std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

// The usable area of each display, y down.
std::vector<glm::ivec4> Displays() {
  std::vector<glm::ivec4> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    // A display that cannot be queried or has no usable area is left out, so the list may be
    // shorter than SDL's count, or empty.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.emplace_back(r.x, r.y, r.w, r.h);
  }
  return out;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  // When Open fails, the destructor run here frees the parts it had already made.
  std::unique_ptr<Window> w(new Window());
  if (!w->Open(options)) return nullptr;
  return w;
}

bool Window::Open(const WindowOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error(std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  // Set only after success, so the destructor quits the subsystem only if this window started it.
  videoInit_ = true;

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  WindowPlacement place = o.placement;
  // Only a given position is fitted to the displays; without one SDL centres the window.
  if (place.position) place = FitToDisplays(place, Displays());
  const int x = place.position ? place.position->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = place.position ? place.position->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);

  const GlApi api = ApiFromEnvironment(o.api);
  std::string lastError;
  // Auto goes through both rounds, Core33 stops before the GLES one and Gles30 skips the desktop
  // one.
  for (bool gles : {false, true}) {
    if (gles && api == GlApi::Core33) break;
    if (!gles && api == GlApi::Gles30) continue;
    SetContextAttributes(gles);
    // The pixel format may depend on the attributes, so each try gets its own window.
    window_ = SDL_CreateWindow(o.title.c_str(), x, y, place.size.x, place.size.y, flags);
    if (!window_) {
      lastError = SDL_GetError();
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    // epoxy reports major * 10 + minor, so 3.3 reads as 33 and 3.0 as 30. It asks the current
    // context, which SDL_GL_CreateContext has just set.
    const int version = context_ ? epoxy_gl_version() : 0;
    const bool usable = context_ && (gles ? !epoxy_is_desktop_gl() && version >= 30
                                          : epoxy_is_desktop_gl() && version >= 33);
    if (usable) {
      gles_ = gles;
      PinGlDriverForLeakCheck();
      break;
    }
    // The error text is taken before the clean-up, whose own SDL calls could replace it.
    lastError = context_ ? "context version too old" : SDL_GetError();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // Cleared so that the check after the loop sees the failure and the destructor does not delete
    // the context again.
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    log::Error("no OpenGL 3.3 core or GLES 3.0 context: " + lastError);
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // Noted before going fullscreen, so there is a windowed size and place to return to.
  NoteWindowedPlacement();
  if (o.placement.fullscreen) SetFullscreen(true);
  SetVsync(o.vsync);
  glVersion_ = GlString(GL_VERSION);
  glRenderer_ = GlString(GL_RENDERER);
  const glm::ivec2 d = DrawableSize();
  log::Info("Window: " + std::to_string(d.x) + "x" + std::to_string(d.y) + " " + (gles_ ? "GLES " : "GL ") +
            glVersion_ + " on " + glRenderer_);
  return true;
}

Window::~Window() {
  // Released in reverse order of creation: the context, its window, then the video system.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // SDL usually sends SDL_QUIT after the last window's close event, so one click can call
    // onClose twice; the handler must bear that.
    if (e.type == SDL_QUIT) {
      closeRequested_ = true;
      if (onClose) onClose();
    } else if (e.type == SDL_WINDOWEVENT && window_ && e.window.windowID == SDL_GetWindowID(window_)) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeRequested_ = true;
          if (onClose) onClose();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          // Repeated focus events are dropped, so onFocusChanged runs only on a real change.
          if (focused != hasFocus_) {
            hasFocus_ = focused;
            if (onFocusChanged) onFocusChanged(focused);
          }
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        // SDL sends this for resizes by the user and by SetSize alike. The placement is noted
        // first, so onResize can already read the new one.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          NoteWindowedPlacement();
          if (onResize) onResize(DrawableSize());
          break;
        case SDL_WINDOWEVENT_MOVED: NoteWindowedPlacement(); break;
        default: break;
      }
    }
    // Handed on last, so the receiver sees flags and placement already updated.
    if (onEvent) onEvent(e);
  }
}

glm::ivec2 Window::Size() const {
  glm::ivec2 s{0, 0};
  if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 s{0, 0};
  if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

glm::vec2 Window::PixelScale() const {
  const glm::ivec2 s = Size();
  const glm::ivec2 d = DrawableSize();
  // Avoids dividing by zero, also without a window, when Size() is 0x0. Otherwise 768x1024 units
  // over 1536x2048 pixels give {2, 2}.
  if (s.x <= 0 || s.y <= 0) return {1, 1};
  return {static_cast<float>(d.x) / s.x, static_cast<float>(d.y) / s.y};
}

void Window::SetSize(glm::ivec2 size) {
  if (window_ && size.x > 0 && size.y > 0) SDL_SetWindowSize(window_, size.x, size.y);
}

void Window::NoteWindowedPlacement() {
  // In fullscreen the last windowed values are kept, since the display's size must not replace
  // them.
  if (!window_ || IsFullscreen()) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // A maximised or minimised window is no size to come back to.
  if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
  SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
}

WindowPlacement Window::Placement() const {
  WindowPlacement p;
  // Until a windowed size has been noted, the default size of WindowPlacement stays.
  if (windowedSize_.x > 0 && windowedSize_.y > 0) p.size = windowedSize_;
  p.position = windowedPosition_;
  p.fullscreen = IsFullscreen();
  return p;
}

bool Window::SetFullscreen(bool on) {
  if (!window_) return false;
  // Read before the switch, which changes the flags IsFullscreen looks at.
  const bool was = IsFullscreen();
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  // Back to the window it was, not one as large as the display.
  if (was && !on && windowedSize_.x > 0 && windowedSize_.y > 0) {
    SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    SDL_SetWindowPosition(window_, windowedPosition_.x, windowedPosition_.y);
  }
  return true;
}

bool Window::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

std::string Window::VideoDriver() const {
  const char* d = videoInit_ ? SDL_GetCurrentVideoDriver() : nullptr;
  return d ? d : "";
}

bool Window::SetIcon(std::span<const uint8_t> rgba, glm::ivec2 size) {
  if (!window_) return false;
  // The product is formed in size_t, so large sizes do not overflow int. A 32x32 icon needs
  // exactly 4096 bytes.
  if (size.x <= 0 || size.y <= 0 || rgba.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
    log::Warning("the window icon's pixels do not make a picture; the desktop's own is shown");
    return false;
  }
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size.x, size.y, 32,
                                                         size.x * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    log::Warning(std::string("the window icon could not be set: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

void Window::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

bool Window::SetVsync(bool on) {
  if (!context_) return false;
  if (!on) {
    const bool done = SDL_GL_SetSwapInterval(0) == 0;
    // If turning it off fails, vsync_ keeps its earlier value, as the display may still be waited
    // for.
    if (done) vsync_ = false;
    return done;
  }
  // Adaptive sync where there is one, plain vsync otherwise.
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  return vsync_;
}

// Needed before GL calls when another context has become current on this thread.
void Window::MakeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace platform::window
