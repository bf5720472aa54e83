/*
 * Finds the menu buttons that can be pressed, keeps one as the focus and presses it or draws a
 * ring round it. mTargets searches the scene afresh for each question, and its sorted list goes
 * through mValidFocus, which settles the focus before a move, a press or a redraw uses it. The
 * static calls work on the live component held in instance and mostly do nothing without one. What
 * they share is focused_, focusRoot_, moved_ and ringShown_; the first three start over when
 * another popup or screen comes to the front.
 */
#include "game/menus/clMenuFocus.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clPopupManager.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {

// The popup in front, else the live menu screen; null during play.
platform::Transform* FrontRoot() {
  clMenuManager* menus = clMenuManager::GetInstance();
  if (!menus) return nullptr;
  // Searched from the back of the list, so the popup added last wins; entries whose popup is gone
  // are skipped.
  if (const clPopupManager* popups = menus->pPopupManager.Get())
    for (auto it = popups->popupList.rbegin(); it != popups->popupList.rend(); ++it)
      if (clPopup* p = it->Get()) return &p->GetTransform();
  // A screen counts only once an active index is set. The first screen after a clear is therefore
  // ignored until its TRANSITION_IN step, while in a swap the new screen counts as soon as
  // pSubMenu points at it.
  if (clSubMenu* screen = menus->pSubMenu.Get(); screen && menus->activeSubMenuIndex != clMenuManager::SUB_IDX_NONE)
    return &screen->GetTransform();
  return nullptr;
}

// The edges count as on screen, and without an input object there is no size to test against, so
// every point passes.
bool OnScreen(glm::vec2 p, const platform::input::Input* input) {
  if (!input) return true;
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(input->ScreenWidth()) &&
         p.y <= static_cast<float>(input->ScreenHeight());
}

// Rows top first, each left to right; buttons whose middles are within half
// the smaller height of the row's first share its row.
void SortInReadingOrder(std::vector<clMenuFocus::stTarget>& targets) {
  // Screen y grows upwards, so the larger y comes first.
  std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.centre.y > b.centre.y; });
  size_t rowStart = 0;
  while (rowStart < targets.size()) {
    size_t rowEnd = rowStart + 1;
    const auto& first = targets[rowStart];
    // Measured from the row's first button, not the last one added, so a slanting line of buttons
    // can't chain into one row. With a first button 100 high at y 500, one 60 high at y 475 joins
    // (25 <= 30), but at y 460 it starts a new row (40 > 30).
    while (rowEnd < targets.size() && first.centre.y - targets[rowEnd].centre.y <=
                                          0.5f * std::min(first.size.y, targets[rowEnd].size.y))
      ++rowEnd;
    std::sort(targets.begin() + static_cast<long>(rowStart), targets.begin() + static_cast<long>(rowEnd),
              [](const auto& a, const auto& b) { return a.centre.x < b.centre.x; });
    rowStart = rowEnd;
  }
}

// Unit vectors with y up. NEXT and PREVIOUS have no direction, and mTargetAfterMove deals with
// them before it asks.
glm::vec2 Direction(clMenuFocus::eMove move) {
  switch (move) {
    case clMenuFocus::eMove::UP: return {0, 1};
    case clMenuFocus::eMove::DOWN: return {0, -1};
    case clMenuFocus::eMove::LEFT: return {-1, 0};
    case clMenuFocus::eMove::RIGHT: return {1, 0};
    default: return {0, 0};
  }
}

int IndexOf(const std::vector<clMenuFocus::stTarget>& targets, const clMenuTouchComponent* button) {
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].button == button) return static_cast<int>(i);
  return -1;
}

// Where a button a tap would work on shows; nothing when it is hidden,
// switched off or off the screen.
std::optional<clMenuFocus::stTarget> ShownTarget(clMenuTouchComponent* b, const platform::input::Input* input) {
  // A button with an empty touchUpNotification would post nothing, so it is no target either.
  if (!b->IsActiveAndEnabled() || !b->isInputEnabled || !b->touchEventsEnabled || b->touchUpNotification.empty())
    return std::nullopt;
  const platform::Camera* camera = b->pCamera.Get();
  const auto* collider = b->GetObject().GetComponent<platform::Collider2D>();
  if (!camera || !collider || !collider->IsActiveAndEnabled()) return std::nullopt;
  glm::vec3 corner, ex, ey;
  if (!collider->WorldQuad(corner, ex, ey)) return std::nullopt;
  // The box starts inside out so that the first corner replaces both ends. All four corners are
  // projected because a turned or tilted button may have its extremes at any of them.
  glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const glm::vec3& w : {corner, corner + ex, corner + ey, corner + ex + ey}) {
    const glm::vec2 s(camera->WorldToScreenPoint(w));
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  const clMenuFocus::stTarget t{b, 0.5f * (lo + hi), hi - lo, b->focusFirst};
  // Only the middle has to be on screen; a button partly cut off by the edge still counts.
  if (!OnScreen(t.centre, input)) return std::nullopt;
  return t;
}

}  // namespace

// The list holds plain pointers, so use it at once and build it again next time; across frames the
// focus is kept as a handle instead.
std::vector<clMenuFocus::stTarget> clMenuFocus::mTargets() {
  std::vector<stTarget> out;
  platform::Transform* root = FrontRoot();
  platform::Scene* scene = platform::Scene::Current();
  if (!root || !scene) return out;
  const platform::input::Input* input = scene->GetServices().input;
  for (clMenuTouchComponent* b : scene->FindObjectsOfType<clMenuTouchComponent>()) {
    if (&b->GetTransform() != root && !b->GetTransform().IsChildOf(root)) continue;
    if (auto t = ShownTarget(b, input)) out.push_back(*t);
  }
  SortInReadingOrder(out);
  return out;
}

// Any button marked first wins whatever its size, and an empty list gives -1. Otherwise a later
// button must be over a tenth larger than the best so far: with areas 1000, 1080 and 1150 the
// second fails against 1100, but the third passes and wins.
int clMenuFocus::mDefaultTarget(const std::vector<stTarget>& targets) {
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].first) return static_cast<int>(i);
  int best = -1;
  float bestArea = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    const float area = targets[i].size.x * targets[i].size.y;
    // Within a tenth counts as the same size.
    if (best < 0 || area > bestArea * 1.1f) {
      best = static_cast<int>(i);
      bestArea = area;
    }
  }
  return best;
}

int clMenuFocus::mTargetAfterMove(const std::vector<stTarget>& targets, int from, eMove move) {
  const int n = static_cast<int>(targets.size());
  if (n == 0) return -1;
  if (from < 0 || from >= n) return mDefaultTarget(targets);
  if (move == eMove::NEXT) return (from + 1) % n;
  // Adding n first keeps the sum from going negative: with three buttons, from 0 gives (0 + 2) % 3
  // = 2.
  if (move == eMove::PREVIOUS) return (from + n - 1) % n;
  const glm::vec2 d = Direction(move);
  int best = -1;
  float bestScore = 0;
  for (int i = 0; i < n; ++i) {
    if (i == from) continue;
    const glm::vec2 delta = targets[i].centre - targets[from].centre;
    const float along = glm::dot(delta, d);
    // Skips buttons behind or level with the current one; the one pixel of slack keeps rounding
    // from making a neighbour in the same row count as above or below.
    if (along <= 1) continue;
    // Straight ahead beats nearer but off to the side.
    const float across = std::fabs(delta.x * d.y - delta.y * d.x);
    // Moving right, a button 200 ahead and level scores 200, while one 100 ahead and 80 to the
    // side scores 100 + 160 = 260, so the first is taken. Equal scores go to the earlier in
    // reading order.
    const float score = along + 2 * across;
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

// Must run before focused_ is trusted. ringShown_ is left alone, so a ring that is showing carries
// over to the next screen.
void clMenuFocus::mFollowFrontRoot() {
  platform::Transform* root = FrontRoot();
  if (root == focusRoot_.Get()) return;
  focusRoot_ = root ? platform::Handle<platform::Transform>(root) : platform::Handle<platform::Transform>();
  focused_.Reset();
  moved_ = false;
}

// Returns null when there are no targets. If a key-moved focus stops showing, it falls back to the
// default and then stays there, because moved_ remains set.
clMenuTouchComponent* clMenuFocus::mValidFocus(const std::vector<stTarget>& targets) {
  mFollowFrontRoot();
  // Until a key moves it the focus keeps to the default: buttons that
  // spring in from off the screen join the targets late.
  if (!moved_ || IndexOf(targets, focused_.Get()) < 0) {
    const int i = mDefaultTarget(targets);
    focused_ = i >= 0 ? platform::Handle<clMenuTouchComponent>(targets[static_cast<size_t>(i)].button)
                      : platform::Handle<clMenuTouchComponent>();
  }
  return focused_.Get();
}

bool clMenuFocus::mMenuInFront() { return FrontRoot() != nullptr; }

clMenuTouchComponent* clMenuFocus::mFocused() {
  clMenuFocus* self = instance.Get();
  return self ? self->mValidFocus(mTargets()) : nullptr;
}

bool clMenuFocus::mRingShown() {
  const clMenuFocus* self = instance.Get();
  return self && self->ringShown_;
}

void clMenuFocus::mHideRing() {
  if (clMenuFocus* self = instance.Get()) self->ringShown_ = false;
}

void clMenuFocus::mMove(eMove move) {
  clMenuFocus* self = instance.Get();
  if (!self) return;
  const std::vector<stTarget> targets = mTargets();
  clMenuTouchComponent* current = self->mValidFocus(targets);
  if (!current) return;
  // The ring was hidden, so the player could not see where a move would start from; this press is
  // spent on showing it.
  if (!self->ringShown_) {
    self->ringShown_ = true;
    return;
  }
  const int next = mTargetAfterMove(targets, IndexOf(targets, current), move);
  // No button lies that way: the focus stays put and moved_ is not touched, so an unmoved focus
  // can still follow a changing default.
  if (next < 0) return;
  self->focused_ = platform::Handle<clMenuTouchComponent>(targets[static_cast<size_t>(next)].button);
  self->moved_ = true;
}

// Refused while a screen is being swapped or a swipe holds the input, so a key can't press a
// button in the middle of a transition.
bool clMenuFocus::mPressFocused() {
  clMenuFocus* self = instance.Get();
  const clMenuManager* menus = clMenuManager::GetInstance();
  if (!self || !menus || !menus->IsMenuIdle() || clMenuHooks::mSwipeControlHasInputLock()) return false;
  clMenuTouchComponent* button = self->mValidFocus(mTargets());
  if (!button) return false;
  self->ringShown_ = true;
  button->mPressAsTap();
  return true;
}

bool clMenuFocus::mPressPopupBack() {
  clMenuManager* menus = clMenuManager::GetInstance();
  const clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr;
  if (!popups || !menus->IsMenuIdle()) return false;
  const std::vector<stTarget> targets = mTargets();
  if (!popups->mAnyOpen()) return false;
  // With a popup open the targets are those of the front one, so a cancel button on a popup behind
  // it is not reached.
  for (const stTarget& t : targets)
    if (t.button->touchUpNotification == clPopupManager::NTF_BTN_CANCEL) {
      t.button->mPressAsTap();
      return true;
    }
  // With two or more buttons and no cancel, choosing one would answer for the player.
  if (targets.size() != 1) return false;
  targets.front().button->mPressAsTap();
  return true;
}

// Looks through the whole scene rather than under the front root, so it also finds buttons that
// mTargets leaves out during play. The first match found is pressed.
bool clMenuFocus::mPressShownButton(const std::string& notification) {
  platform::Scene* scene = platform::Scene::Current();
  if (!scene || clMenuHooks::mSwipeControlHasInputLock()) return false;
  for (clMenuTouchComponent* b : scene->FindObjectsOfType<clMenuTouchComponent>())
    if (b->touchUpNotification == notification && ShownTarget(b, scene->GetServices().input)) {
      b->mPressAsTap();
      return true;
    }
  return false;
}

// The line stays disabled until mPlaceRing has a button to put it round. Its points are world
// positions, so where its object stands does not matter.
platform::LineRenderer* clMenuFocus::mMakeRingLine(const char* name, int order) {
  // Beside the menus, not among them: the manager's children are its screens.
  platform::Object& o = GetScene().CreateObject(name);
  auto* line = o.AddComponent<platform::LineRenderer>();
  line->loop = true;
  line->useWorldSpace = true;
  line->sortingOrder = order;
  line->SetEnabled(false);
  return line;
}

void clMenuFocus::Awake() {
  instance = this;
  ringShade_ = platform::Handle<platform::LineRenderer>(mMakeRingLine("FocusRingShade", cRING_SORTING_ORDER));
  ring_ = platform::Handle<platform::LineRenderer>(mMakeRingLine("FocusRing", cRING_SORTING_ORDER + 1));
  // Warm white over a soft dark edge: it reads on grass, sky and the panels.
  ring_.Get()->SetColors({1.0f, 0.93f, 0.55f, 1.0f}, {1.0f, 0.93f, 0.55f, 1.0f});
  ringShade_.Get()->SetColors({0.1f, 0.05f, 0.0f, 0.55f}, {0.1f, 0.05f, 0.0f, 0.55f});
}

// The lines are objects of their own in the scene and would outlive this component. The instance
// is cleared only if no newer component has taken it over.
void clMenuFocus::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
  for (platform::LineRenderer* line : {ring_.Get(), ringShade_.Get()})
    if (line) GetScene().Destroy(&line->GetObject());
}

// Passing null hides both lines, which is how LateUpdate turns the ring off.
void clMenuFocus::mPlaceRing(const clMenuTouchComponent* button) {
  platform::LineRenderer* ring = ring_.Get();
  platform::LineRenderer* shade = ringShade_.Get();
  const auto* collider = button ? button->GetObject().GetComponent<platform::Collider2D>() : nullptr;
  const platform::Camera* camera = button ? button->pCamera.Get() : nullptr;
  glm::vec3 corner, ex, ey;
  const bool show = ring && shade && collider && camera && collider->WorldQuad(corner, ex, ey);
  for (platform::LineRenderer* line : {ring, shade})
    if (line) line->SetEnabled(show);
  if (!show) return;

  // A rounded rectangle a little outside the button's touch area, just in
  // front of it.
  const float w = glm::length(ex), h = glm::length(ey);
  // A flat touch area has no direction to divide out and would give invalid points.
  if (w <= 0 || h <= 0) return;
  const glm::vec3 ux = ex / w, uy = ey / h;
  // Sizes follow the shorter side, so the ring suits any button. For an area 2 by 1 the thickness
  // is 0.07, pad 0.042 + 0.04 = 0.082 and radius 0.3. The line's inner edge then lies 0.082 -
  // 0.035 = 0.047 outside the area.
  const float thickness = 0.07f * std::min(w, h);
  const float pad = 0.6f * thickness + 0.04f * std::min(w, h);
  const float radius = 0.3f * std::min(w, h);
  const glm::vec3 centre = corner + 0.5f * (ex + ey) - camera->GetTransform().Forward() * 0.05f;
  // The middles of the corner arcs: in that example hx is 1 + 0.082 - 0.3 = 0.782, and adding the
  // radius back reaches 1.082, half the width plus the pad.
  const float hx = 0.5f * w + pad - radius, hy = 0.5f * h + pad - radius;
  constexpr int kCornerSteps = 6;
  constexpr float kQuarter = 1.5707964f;
  std::vector<glm::vec3> points;
  // Anticlockwise from the top right, matching the quarter turn that c adds to the angle; another
  // order would make the outline cross itself.
  const glm::vec2 corners[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= kCornerSteps; ++s) {
      // Each corner sweeps a quarter turn in 7 points, both ends included, 28 in all. For c = 1
      // and s = 3 the angle is 1.5 quarters, or 135 degrees, the middle of the top left arc. The
      // straight sides come from joining one arc to the next.
      const float a = kQuarter * (static_cast<float>(c) + static_cast<float>(s) / kCornerSteps);
      const glm::vec2 p = corners[c] + radius * glm::vec2(std::cos(a), std::sin(a));
      points.push_back(centre + ux * p.x + uy * p.y);
    }
  const int layer = button->GetObject().Layer();
  ring->GetObject().SetLayer(layer);
  shade->GetObject().SetLayer(layer);
  ring->SetPositions(points);
  ring->SetWidth(thickness, thickness);
  shade->SetPositions(points);
  // Nearly twice as wide on the same points, so a dark rim shows on both sides of the bright line.
  shade->SetWidth(thickness * 1.9f, thickness * 1.9f);
}

// The ring is placed again every frame it shows, so it keeps up with buttons that are still
// springing in.
void clMenuFocus::LateUpdate() {
  // A screen change must still drop a key-moved focus, but the targets are
  // a scene-wide search: only worth building while the ring shows.
  mFollowFrontRoot();
  mPlaceRing(ringShown_ ? mValidFocus(mTargets()) : nullptr);
}
