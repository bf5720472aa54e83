#include "app/desktop_controls.h"

#include <algorithm>

#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/flow/clEngine.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/screens/clInterface.h"
#include "platform/input/input.h"

namespace app {

using platform::input::Key;
using platform::input::TouchAction;

glm::vec2 SteerOffset(SteerKeys k) {
  glm::vec2 o{0, 0};
  if (k.up) o.y += DesktopControls::kForward;
  if (k.down) o.y -= DesktopControls::kForward;
  if (k.right) o.x += DesktopControls::kSideways;
  if (k.left) o.x -= DesktopControls::kSideways;
  return o;
}

void GoBack() {
  clEngine* engine = clGameRefs::pEngine.pScript.Get();
  clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get();
  if (engine)
    if (auto* hud = dynamic_cast<clInterface*>(engine->theInterface.Get()); hud && hud->BagIsShowing()) {
      hud->HideBag();
      return;
    }
  // A prompt waits for its own answer.
  if (const clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr)
    if (std::any_of(popups->popupList.begin(), popups->popupList.end(), [](const auto& p) { return p.Get(); }))
      return;
  if (engine && engine->IsPausedByMenu()) {
    clNotificationCenter::PostNotification(nullptr, clNotificationNames::NTF_BTN_RESUME);
    return;
  }
  if (clEngine::gameIsLive && engine && engine->currentState == clEngine::STATE_IDLE) {
    clNotificationCenter::PostNotification(nullptr, clNotificationNames::NTF_BTN_PAUSE);
    return;
  }
  // Outside a run: from a menu screen back to the one before; the main
  // screen is the first.
  if (menus && menus->activeSubMenuIndex > clMenuManager::SUB_IDX_MAIN_MENU)
    clNotificationCenter::PostNotification(nullptr, clNotificationNames::NTF_GO_PREVIOUS);
}

DesktopControls::DesktopControls(platform::input::Input& input) : input_(input) { onBack = GoBack; }

glm::vec2 DesktopControls::Anchor() const {
  return {0.5f * static_cast<float>(input_.ScreenWidth()), 0.35f * static_cast<float>(input_.ScreenHeight())};
}

void DesktopControls::PollInput(platform::Scene&) { Update(); }

void DesktopControls::Update() {
  const platform::input::Input& in = input_;
  const SteerKeys keys{in.GetKey(Key::Up) || in.GetKey(Key::W), in.GetKey(Key::Down) || in.GetKey(Key::S),
                       in.GetKey(Key::Left) || in.GetKey(Key::A), in.GetKey(Key::Right) || in.GetKey(Key::D)};

  // A tap lasts one frame: pressed in one, lifted in the next.
  if (tapping_) {
    input_.InjectTouch(kFinger, TouchAction::Release, tapAt_);
    tapping_ = false;
  } else if (keys.Any()) {
    const float scale = static_cast<float>(in.ScreenHeight()) / 1024.0f;
    const glm::vec2 at = Anchor() + SteerOffset(keys) * scale;
    if (!steering_) {
      input_.InjectTouch(kFinger, TouchAction::Press, Anchor());
      steering_ = true;
    }
    input_.InjectTouch(kFinger, TouchAction::Move, at);
  } else {
    if (steering_) {
      input_.InjectTouch(kFinger, TouchAction::Release);
      steering_ = false;
    } else if (in.GetKeyDown(Key::Space)) {
      tapAt_ = in.MousePosition();
      input_.InjectTouch(kFinger, TouchAction::Press, tapAt_);
      tapping_ = true;
    }
  }

  if (in.GetKeyDown(Key::Escape) && onBack) onBack();
  if (in.GetKeyDown(Key::F11) && onToggleFullscreen) onToggleFullscreen();
}

}  // namespace app
