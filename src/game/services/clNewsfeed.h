#pragma once
// The newsfeed's video panel in a menu: once the news manager has a
// promotion ready it moves into the screen's corner, plays the promoted
// game's video with the game's title, and a tap on it opens the game's
// store page.
#include <memory>

#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/video/video_player.h"

class clNewsfeed : public platform::Component {
 public:
  enum class enPrgCtrl : int { Null = 0, Idle = 1, Show = 2, Input = 3 };

  static constexpr float cMARGIN = 0.93f;
  static constexpr float cMARGIN_NOTCHED = 0.5f;
  static constexpr float cY = -2.6f;
  static constexpr float cY_NOTCHED = -3.9f;
  static constexpr int cVIDEO_SIZE = 512;
  static constexpr float cVIDEO_PIXELS_PER_UNIT = 200;

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  platform::Handle<platform::Object> pRoot;  // shown while the video plays
  // The surface the video's pictures are drawn on.
  platform::Handle<platform::SpriteRenderer> pVideoScreen;
  platform::Handle<platform::TextLabel> pCaption;
  std::unique_ptr<platform::video::VideoPlayer> pVideoPlayer;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void mIdle();
  void mShowPanel();
  void mInput();
  // The primary pointer went down this frame, at that screen point.
  bool mPressed(glm::vec2& aScreen) const;
};
