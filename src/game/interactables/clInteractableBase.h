#pragma once
// Something in the world the player acts on by standing next to it and
// facing it: a container to search, a tree to cut, a building site to
// hammer, a construct to open, a travel point. The base keeps the ranges,
// the action kind, the tool and depletion rules, two optional hooks and the
// timed progress most kinds use; the player's scanner drives it.
#include <string>

#include "game/things/clScavengingThing.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class SphereCollider;
}

class clInteractableBase : public platform::Component {
 public:
  // Also the index of the action's label sprite.
  enum class eAction : int32_t {
    SEARCH = 0,
    FORCE_OPEN = 1,
    REQUIRES_TOOL = 2,
    HARVEST = 3,
    ACTIVATE = 4,
    NAVIGATE = 5,
    CONSTRUCT_TRIGGER = 6,
    BUILD = 7,
  };
  enum class eResult : int32_t { NOTHING = 0, GIVE_THING = 1, GIVE_THING_SILENT = 2 };
  enum class eEvent : int32_t { NONE = 0, NOTIFICATION = 1, HARDCODED_FUNCTION = 2 };
  enum class eHARDCODED_FUNCTION : int32_t { HARDCODED_FUNCTION_A = 0 };

  using eThing = clScavengingThing::eThing;

  static inline const std::string cTAG_INTERACTABLE = "Interactable";
  static inline const std::string cLAYER_INTERACTABLE_TRIGGER = "InteractableTrigger";

  float actionRange = 2;
  float visibleRange = 10;
  eAction action = eAction::SEARCH;
  float baseActivationTime = 1.5f;
  eThing requiredTool = eThing::TOOL_LOCKPICK;
  bool consumesTool = true;
  // -1: never used up.
  int harvestCountBeforeDepletion = 1;
  bool drainsResource = false;
  eThing drainedResource = eThing::RES_WOOD;

  eEvent evOnStart = eEvent::NONE;
  eHARDCODED_FUNCTION evOnStartHardcodedFunc = eHARDCODED_FUNCTION::HARDCODED_FUNCTION_A;
  int evOnStartParamInt = 0;
  float evOnStartParamFloat = 0;
  std::string evOnStartParamString;

  eEvent eventOnResult = eEvent::NONE;
  eHARDCODED_FUNCTION evOnResultHardcodedFunc = eHARDCODED_FUNCTION::HARDCODED_FUNCTION_A;
  int evOnResultParamInt = 0;
  float evOnResultParamFloat = 0;
  std::string evOnResultParamString;

  float activationElapsedTime = 0;
  int currentHarvestCount = 0;
  // Progress 0 … 1, read by the scanner's gauge, the player and the partners.
  float activationLerpVal = 0;

  // Adds the detection sphere, tags and layers the object, then Init().
  void Start() override;

  virtual void HardcodedFunctionA(int paramInt, float paramFloat, const std::string& paramString);
  virtual void EventScannerInteractionStarted();
  virtual void EventScannerInteractionAborted();
  // Tap-driven kinds take their progress here; true on the feed that completes.
  virtual bool EventFeedInteractionProgressPercentage(float progressFeed);
  // One frame of timed progress; true when it completed this frame.
  virtual bool EventScannerInteractionProgress();
  virtual void ResetForNewHarvest();
  virtual void FullReset();
  virtual void Init() {}
  virtual void InteractableLockReleased() {}
  virtual void DeliverPlayload() {}
  virtual void ConsumeTool() {}
  virtual void DisableInteractable() {}

  // Progress as a fraction of baseActivationTime. Nothing to do (a zero or
  // negative time) counts as done rather than never finishing.
  float mProgressFraction() const;
  const platform::Handle<platform::SphereCollider>& mDetectionCollider() const { return collider; }

 protected:
  // Result hook, count, tool, payload, then reset or disable. Returns true.
  bool mRunCompletionSequence();
  void mRunHook(eEvent ev, eHARDCODED_FUNCTION func, int paramInt, float paramFloat, const std::string& paramString);

 private:
  platform::Handle<platform::SphereCollider> collider;
};
