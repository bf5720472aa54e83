#pragma once
// The marker by the player's bike: its particles, label and sprite show
// only while the bike lies ahead of the player, to lead the way back.
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clBikeParticles : public platform::Component {
 public:
  platform::Handle<platform::Object> particles;
  platform::Handle<platform::TextLabel> txt;
  platform::Handle<platform::SpriteRenderer> sr;

  void Update() override;
  // Ahead means a positive dot product of the player's forward direction
  // with the way to the marker; exactly beside is not ahead.
  static bool mIsAhead(const glm::vec3& playerPos, const glm::vec3& playerForward, const glm::vec3& markerPos);

 private:
  void mShow(bool on);
};
