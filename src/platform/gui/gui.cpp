/*
 * Turns GUI calls into a queue of draw commands and works out clicks and drags from the pointer.
 * SetPointer and BeginFrame come before the controls of a frame, TakeDrawList and EndFrame after
 * them. Controls are shifted by origin_, which Window changes for its contents, and queue through
 * Push. Across frames the context remembers only which control or window a press began on; toggle
 * values, selections and window rects go back to the caller, who passes them in again.
 */
#include "platform/gui/gui.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/log/log.h"

namespace platform::gui {
namespace {

Context gDefault;
Context* gCurrent = &gDefault;

// The debug look: dark panels, white text.
constexpr glm::vec4 kBoxFill{0.10f, 0.10f, 0.12f, 0.80f};
constexpr glm::vec4 kButtonFill{0.30f, 0.30f, 0.33f, 0.90f};
constexpr glm::vec4 kButtonHover{0.40f, 0.40f, 0.44f, 0.90f};
constexpr glm::vec4 kButtonPressed{0.18f, 0.18f, 0.20f, 0.95f};
constexpr glm::vec4 kSelectedFill{0.25f, 0.45f, 0.70f, 0.95f};
constexpr glm::vec4 kWindowFill{0.08f, 0.08f, 0.10f, 0.90f};
constexpr glm::vec4 kTitleFill{0.20f, 0.20f, 0.25f, 1.00f};

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

uint64_t FloatBits(float f) {
  uint32_t u;
  static_assert(sizeof u == sizeof f);
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

Context& Current() { return *gCurrent; }
void SetCurrent(Context* context) { gCurrent = context ? context : &gDefault; }

// Resets the drawing state but leaves the pointer, activeControl_ and draggedWindow_ alone, since
// a press can span many frames.
void Context::BeginFrame(glm::vec2 screenSize) {
  screen_ = screenSize;
  commands_.clear();
  depth_ = 0;
  color_ = {1, 1, 1, 1};
  origin_ = {0, 0};
  windowId_ = -1;
}

std::vector<Command> Context::TakeDrawList() {
  std::vector<Command> out = std::move(commands_);
  commands_.clear();
  // Higher depths first, so lower depths end up on top; call order within a depth.
  std::stable_sort(out.begin(), out.end(), [](const Command& a, const Command& b) { return a.depth > b.depth; });
  return out;
}

void Context::EndFrame() {
  // Cleared only here, after the controls have run, because Clickable needs the active key in the
  // very frame of the release.
  if (released_ || !down_) activeControl_ = 0;
  if (!down_) draggedWindow_ = -1;
  pressed_ = released_ = false;
  previousPointer_ = pointer_;
}

void Context::SetPointer(glm::vec2 position, bool down, bool pressedThisFrame, bool releasedThisFrame) {
  pointer_ = position;
  down_ = down;
  pressed_ = pressedThisFrame;
  released_ = releasedThisFrame;
}

Rect Context::Placed(const Rect& r) const { return {r.x + origin_.x, r.y + origin_.y, r.width, r.height}; }

void Context::Push(Command c) {
  // At the limit new commands are dropped and the queued ones stay. The warning comes once per
  // context, as overflowWarned_ is not reset.
  if (commands_.size() >= kMaxCommands) {
    // Nobody is drawing the queue (no renderer in the loop); keep memory bounded.
    if (!overflowWarned_) log::Warning("GUI queue full; is a renderer added to the scene?");
    overflowWarned_ = true;
    return;
  }
  c.depth = depth_;
  c.sequence = sequence_++;
  commands_.push_back(std::move(c));
}

void Context::DrawTexture(const Rect& r, const render::Texture* texture) {
  Command c;
  c.kind = Command::Kind::Quad;
  c.rect = Placed(r);
  c.color = color_;
  c.texture = texture;
  // For a texture no shared_ptr owns this stays null, and the caller must keep the texture alive
  // until the queue is drawn.
  if (texture) c.keepAlive = texture->weak_from_this().lock();
  Push(std::move(c));
}

void Context::Label(const Rect& r, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  Command c;
  c.kind = Command::Kind::Text;
  c.rect = Placed(r);
  c.color = color_ * style.color;
  c.text = std::string(text);
  c.style = style;
  Push(std::move(c));
}

// Takes a rect that has been through Placed already; placing it again would add the window's
// origin twice.
void Context::Panel(const Rect& placed, const glm::vec4& fill) {
  Command c;
  c.kind = Command::Kind::Quad;
  c.rect = placed;
  c.color = color_ * fill;
  Push(std::move(c));
}

void Context::CenteredText(const Rect& placed, std::string_view text) {
  if (text.empty()) return;
  Command c;
  c.kind = Command::Kind::Text;
  c.rect = placed;
  c.color = color_;
  c.text = std::string(text);
  c.style.align = render::TextAnchor::MiddleCenter;
  // A height of 30 gives 18 pixels; 10 would give 6 and is raised to 8, 50 would give 30 and is
  // cut to 24.
  c.style.fontSize = std::clamp(placed.height * 0.6f, 8.0f, 24.0f);
  Push(std::move(c));
}

void Context::Box(const Rect& r, std::string_view text) {
  const Rect p = Placed(r);
  Panel(p, kBoxFill);
  CenteredText(p, text);
}

// A control is known only by a hash of its label, placed rect and window. If one of these changes
// between press and release, the key no longer matches and the click is lost; two controls alike
// in all three share one key.
bool Context::Clickable(const Rect& placed, std::string_view label, bool& pressed, bool& hover) {
  uint64_t key = std::hash<std::string_view>{}(label);
  for (float f : {placed.x, placed.y, placed.width, placed.height}) key = Mix(key, FloatBits(f));
  key = Mix(key, static_cast<uint64_t>(windowId_ + 1));
  key |= 1;  // never 0, which means "no control"
  hover = placed.Contains(pointer_);
  // The first control called under the pointer takes the press, so a later one overlapping it gets
  // nothing.
  if (pressed_ && hover && activeControl_ == 0) activeControl_ = key;
  pressed = down_ && activeControl_ == key;
  // Releasing outside the control cancels the click. A press and release reported in the same
  // frame still count as one.
  return released_ && activeControl_ == key && hover;
}

bool Context::Button(const Rect& r, std::string_view text) {
  const Rect p = Placed(r);
  bool pressed, hover;
  const bool clicked = Clickable(p, text, pressed, hover);
  Panel(p, pressed ? kButtonPressed : hover ? kButtonHover : kButtonFill);
  CenteredText(p, text);
  return clicked;
}

bool Context::Toggle(const Rect& r, bool value, std::string_view text) {
  const Rect p = Placed(r);
  bool pressed, hover;
  const bool clicked = Clickable(p, text, pressed, hover);
  // The new value is drawn in the frame of the click, without waiting for the caller to pass it
  // back.
  const bool now = clicked ? !value : value;
  const float s = std::min(p.height, 18.0f);
  const Rect box{p.x, p.y + (p.height - s) * 0.5f, s, s};
  Panel(box, hover ? kButtonHover : kButtonFill);
  if (now) Panel({box.x + s * 0.25f, box.y + s * 0.25f, s * 0.5f, s * 0.5f}, kSelectedFill);
  Command c;
  c.kind = Command::Kind::Text;
  c.rect = {p.x + s + 6, p.y, std::max(0.0f, p.width - s - 6), p.height};
  c.color = color_;
  c.text = std::string(text);
  c.style.align = render::TextAnchor::MiddleLeft;
  c.style.fontSize = std::clamp(p.height * 0.6f, 8.0f, 24.0f);
  if (!text.empty()) Push(std::move(c));
  return now;
}

int Context::SelectionGrid(const Rect& r, int selected, std::span<const std::string> labels, int columns) {
  if (labels.empty()) return selected;
  // Keeps the divisions below from dividing by zero; the early return for no labels keeps the
  // upper bound at 1 or more.
  columns = std::clamp(columns, 1, static_cast<int>(labels.size()));
  // Rounds up: 7 labels in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(labels.size()) + columns - 1) / columns;
  const float w = r.width / columns, h = r.height / rows;
  int result = selected;
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
    // With 3 columns, label 4 goes to column 1, row 1. The 2 pixels taken off leave gaps that
    // react to nothing.
    const Rect p = Placed({r.x + w * (i % columns), r.y + h * (i / columns), w - 2, h - 2});
    bool pressed, hover;
    if (Clickable(p, labels[i], pressed, hover)) result = i;
    // Compares with selected, not result, so a new choice lights up once the caller passes it back
    // in.
    Panel(p, i == selected ? kSelectedFill : pressed ? kButtonPressed : hover ? kButtonHover : kButtonFill);
    CenteredText(p, labels[i]);
  }
  return result;
}

int Context::Toolbar(const Rect& r, int selected, std::span<const std::string> labels) {
  // As many columns as labels makes a single row.
  return SelectionGrid(r, selected, labels, static_cast<int>(labels.size()));
}

// Ids must not be negative: -1 stands for no dragged window and for being outside a window.
Rect Context::Window(int id, const Rect& r, std::string_view title, const std::function<void()>& contents) {
  Rect rect = r;
  const Rect placed = Placed(rect);
  const Rect bar{placed.x, placed.y, placed.width, kTitleHeight};
  // Moves from the frame after the press, so the first frame never jumps.
  const bool dragging = draggedWindow_ == id;
  // A press already taken by an earlier control or window does not start a drag, so of two
  // overlapping title bars the one called first moves.
  if (pressed_ && bar.Contains(pointer_) && draggedWindow_ < 0 && activeControl_ == 0) draggedWindow_ = id;
  if (dragging && down_) {
    const glm::vec2 delta = pointer_ - previousPointer_;
    rect.x += delta.x;
    rect.y += delta.y;
  }
  const Rect p = Placed(rect);
  Panel(p, kWindowFill);
  Panel({p.x, p.y, p.width, kTitleHeight}, kTitleFill);
  CenteredText({p.x, p.y, p.width, kTitleHeight}, title);
  if (contents) {
    // Saved and restored so that windows can nest; p already includes the outer origin.
    const glm::vec2 savedOrigin = origin_;
    const int savedWindow = windowId_;
    origin_ = {p.x, p.y};
    windowId_ = id;
    contents();
    origin_ = savedOrigin;
    windowId_ = savedWindow;
  }
  // Relative to the enclosing origin, as r was. The caller must pass it in next frame, or the
  // window jumps back.
  return rect;
}

}  // namespace platform::gui
