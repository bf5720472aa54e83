#pragma once
// The objectives chain of the shelter: one construct to build at a time,
// shown in a text box; building it advances the chain, and the position is
// kept in the profile. Constructs report builds through NotifyObjectiveEvent.
#include <array>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class TextLabel;
class SpriteRenderer;
}  // namespace platform
class clShelter;

class clObjectiveHelper : public platform::Component {
 public:
  enum class eObjectiveEvent : int32_t { BUILD_CONSTRUCT = 0 };
  enum class eState : int32_t { WAIT_INIT = 0, WAIT_GAME_LIVE = 1, IDLE = 2, DEAD = 333 };

  struct stObjectiveDefinition {
    eObjectiveEvent objectiveEvent = eObjectiveEvent::BUILD_CONSTRUCT;
    int objectiveParam = 0;
    std::string objectiveDesc;
  };

  static constexpr int cWRAP_CHARS = 20;
  static const std::array<stObjectiveDefinition, 10> objectiveDefinitions;

  bool DEBUG_OUTPUT_LOG = false;
  bool DEBUG_MARK_EVENT_COMPLETED = false;
  eState currentState = eState::WAIT_INIT;
  int currentObjectiveIndex = 0;
  bool isDisplaying = false;
  platform::Handle<platform::TextLabel> txtObjective;
  platform::Handle<platform::SpriteRenderer> srBase;
  // The run's player (a clEconomyPlayer).
  platform::Handle<platform::Component> jumper;
  platform::Handle<clShelter> shelter;

  static inline platform::Handle<clObjectiveHelper> instance;
  // Once set, the chain stays finished for the rest of the process.
  static inline bool systemIsDisabled = false;

  static void NotifyObjectiveEvent(eObjectiveEvent ev, int param);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void MarkCurrentObjectiveAsCompleted();
  bool VerifyNewObjectiveIsNotAlreadyAchieved();
  void SetupCurrentObjectiveInterfaceDisplay();
  void HideInterfaceDisplay();

 private:
  bool verifyCurrentObjectiveIsNotAlreadyAchievedFlag = false;
  // The index has been read from the profile; events before that would be
  // matched against a default index and could move the saved chain back.
  bool indexLoaded = false;
  void DebugLog(const std::string& text) const;
};
