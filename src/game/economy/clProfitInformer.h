/*
 * Declares the pool behind these texts: each element runs its own timer and state, while the
 * informer picks a free one and counts the busy ones.
 */
#pragma once
// Floating texts that rise and fade next to a point in the world, for
// profit read-outs.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class TextLabel;
}

class clProfitInformerElement : public platform::Component {
 public:
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_SHOW = 1;
  static constexpr int STATE_RISE = 2;
  static constexpr float cDEFAULT_Z = 0;
  // Length of both the show and the rise stage, so a text lives about one second. The fade in
  // Update uses a slope of 2, which is 1 / 0.5, so a new length needs a new slope.
  static constexpr float cSTAGE_SECONDS = 0.5f;
  static inline const glm::vec3 cPARKED_POSITION{300, 0, 0};

  platform::Handle<platform::TextLabel> txtInfo;
  int currentState = STATE_IDLE;
  float elapsedTime = 0;

  void Start() override;
  void Update() override;
  void Inform(const std::string& txt, const glm::vec3& pos, const glm::vec4& color);

 private:
  void Park();
};

class clProfitInformer : public platform::Component {
 public:
  static constexpr int cGRADE_BAD = 0;
  static constexpr int cGRADE_LOW = 1;
  static constexpr int cGRADE_MEDIUM = 2;
  static constexpr int cGRADE_HIGH = 3;

  static inline platform::Handle<clProfitInformer> instance;

  std::vector<platform::Handle<clProfitInformerElement>> elements;
  std::vector<glm::vec4> colorGrades;
  // Also sets the height of the next text, so each text started must be matched by one
  // ElementFinished.
  int activeElementCount = 0;

  void Awake() override { instance = platform::Handle<clProfitInformer>(this); }

  void TryInform(const std::string& txt, int grade, const glm::vec3& pos);
  void ElementFinished();
};
