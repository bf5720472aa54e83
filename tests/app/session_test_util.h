#pragma once
// Driving an in-process session the way a player does: frames until
// something holds, and taps on the buttons on screen; its engine and player.
#include <string>

#include <glm/vec2.hpp>

#include "app/session.h"
#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/player/clJumper.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace session_test {

// The running game's engine and player; null while there is none.
inline clEngine* Engine() { return clGameRefs::pEngine.pScript.Get(); }
inline clJumper* Player() { return Engine() ? Engine()->jumper.Get() : nullptr; }

// Frames until pred() holds, at most `limit`; false if it never did (or the
// session stopped).
template <class Pred>
bool RunUntil(app::Session& session, Pred pred, int limit = 2000) {
  for (int i = 0; i < limit && !pred(); ++i)
    if (!session.Step()) return false;
  return pred();
}

inline void Steps(app::Session& session, int n) {
  for (int i = 0; i < n; ++i) session.Step();
}

// Touches the middle of the visible button that posts `notification` and
// lifts the finger a few frames later; false when there is none.
inline bool TapButton(app::Session& session, const std::string& notification) {
  platform::Scene& scene = session.GetScene();
  for (clMenuTouchComponent* b : scene.FindObjectsOfType<clMenuTouchComponent>()) {
    if (!b->IsActiveAndEnabled() || b->touchUpNotification != notification || !b->pCamera) continue;
    const glm::vec2 at(b->pCamera->WorldToScreenPoint(b->GetTransform().Position()));
    platform::input::Input& in = *scene.GetServices().input;
    in.InjectTouch(0, platform::input::TouchAction::Press, at);
    Steps(session, 3);
    in.InjectTouch(0, platform::input::TouchAction::Release, at);
    Steps(session, 3);
    return true;
  }
  return false;
}

}  // namespace session_test
