#pragma once
// Immediate-mode GUI for OnGUI: full-screen tints, labels, buttons and
// debug windows. Calls queue draw commands; the renderer draws the queue
// after the cameras, ordered by GUI depth — a LOWER depth is drawn ON TOP
// (a fader at depth -10 covers everything at depth 0) — and in call order
// within one depth.
//
// Coordinates are screen pixels, x right and y DOWN from the top-left
// corner (unlike touches and camera screen points, which run up from the
// bottom).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/text_layout.h"
#include "platform/render/texture.h"

namespace platform::gui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct TextStyle {
  float fontSize = 16;  // pixels per em
  render::TextAnchor align = render::TextAnchor::UpperLeft;
  glm::vec4 color{1, 1, 1, 1};  // multiplied by the GUI colour
  bool wordWrap = false;        // break lines to fit the rect's width
};

struct Command {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  int depth = 0;
  uint64_t sequence = 0;  // call order
  Rect rect;
  glm::vec4 color{1, 1, 1, 1};
  const render::Texture* texture = nullptr;  // Quad: null draws white
  std::shared_ptr<const render::Texture> keepAlive;  // holds a shared texture until drawn
  std::string text;                                  // Text
  TextStyle style;
};

// The queue and the pointer state. One context serves the whole process
// (Current()); tests may make their own.
class Context {
 public:
  static constexpr size_t kMaxCommands = 1 << 16;

  // Renderer side: start a frame (drops anything left over) and take the
  // frame's commands in drawing order (back to front).
  void BeginFrame(glm::vec2 screenSize);
  std::vector<Command> TakeDrawList();
  // After drawing: pointer edges (pressed / released) last one frame.
  void EndFrame();

  // Input side, once per frame before OnGUI. Position in GUI pixels (y down).
  void SetPointer(glm::vec2 position, bool down, bool pressedThisFrame, bool releasedThisFrame);

  glm::vec2 ScreenSize() const { return screen_; }
  void SetDepth(int depth) { depth_ = depth; }
  int Depth() const { return depth_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  const glm::vec4& Color() const { return color_; }

  void DrawTexture(const Rect& r, const render::Texture* texture);
  void Label(const Rect& r, std::string_view text, const TextStyle& style = {});
  void Box(const Rect& r, std::string_view text = {});
  bool Button(const Rect& r, std::string_view text);
  bool Toggle(const Rect& r, bool value, std::string_view text);
  int Toolbar(const Rect& r, int selected, std::span<const std::string> labels);
  int SelectionGrid(const Rect& r, int selected, std::span<const std::string> labels, int columns);
  // A draggable debug window; `contents` draws with coordinates relative
  // to the window's top-left corner (the title bar takes kTitleHeight).
  // Returns the window's rect, moved when its title bar is dragged.
  static constexpr float kTitleHeight = 22;
  Rect Window(int id, const Rect& r, std::string_view title, const std::function<void()>& contents);

  size_t QueuedCount() const { return commands_.size(); }

 private:
  Rect Placed(const Rect& r) const;
  void Push(Command c);
  // Press-and-release inside the same control; `pressed` tells whether it is held now.
  bool Clickable(const Rect& placed, std::string_view label, bool& pressed, bool& hover);
  void Panel(const Rect& placed, const glm::vec4& fill);
  void CenteredText(const Rect& placed, std::string_view text);

  std::vector<Command> commands_;
  uint64_t sequence_ = 0;
  bool overflowWarned_ = false;
  glm::vec2 screen_{768, 1024};
  int depth_ = 0;
  glm::vec4 color_{1, 1, 1, 1};
  glm::vec2 origin_{0, 0};  // inside a window
  int windowId_ = -1;

  glm::vec2 pointer_{-1, -1};
  glm::vec2 previousPointer_{-1, -1};
  bool down_ = false, pressed_ = false, released_ = false;
  uint64_t activeControl_ = 0;  // the control the current press began on
  int draggedWindow_ = -1;
};

Context& Current();
// Null restores the process-wide context.
void SetCurrent(Context* context);

// The same calls on the current context, for OnGUI code.
inline void SetDepth(int depth) { Current().SetDepth(depth); }
inline int Depth() { return Current().Depth(); }
inline void SetColor(const glm::vec4& c) { Current().SetColor(c); }
inline glm::vec4 Color() { return Current().Color(); }
inline glm::vec2 ScreenSize() { return Current().ScreenSize(); }
inline void DrawTexture(const Rect& r, const render::Texture* t) { Current().DrawTexture(r, t); }
inline void Label(const Rect& r, std::string_view text, const TextStyle& s = {}) { Current().Label(r, text, s); }
inline void Box(const Rect& r, std::string_view text = {}) { Current().Box(r, text); }
inline bool Button(const Rect& r, std::string_view text) { return Current().Button(r, text); }
inline bool Toggle(const Rect& r, bool value, std::string_view text) { return Current().Toggle(r, value, text); }
inline int Toolbar(const Rect& r, int selected, std::span<const std::string> labels) {
  return Current().Toolbar(r, selected, labels);
}
inline int SelectionGrid(const Rect& r, int selected, std::span<const std::string> labels, int columns) {
  return Current().SelectionGrid(r, selected, labels, columns);
}
inline Rect Window(int id, const Rect& r, std::string_view title, const std::function<void()>& contents) {
  return Current().Window(id, r, title, contents);
}
inline void SetPointer(glm::vec2 position, bool down, bool pressedThisFrame, bool releasedThisFrame) {
  Current().SetPointer(position, down, pressedThisFrame, releasedThisFrame);
}

}  // namespace platform::gui
