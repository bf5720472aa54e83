/*
 * Walks the player through a fixed list of constructs to build, one at a time. Update first waits
 * for the player and the shelter world, reads the saved position from the profile, then waits for
 * the live run before showing any text. Outside debugging, progress comes from two sides: a
 * reported build that matches the current row, and a check of the construct's level for builds
 * made before their row came up. Both end in MarkCurrentObjectiveAsCompleted, which saves the new
 * position. The disabled flag is static, so it outlives a single helper.
 */
#include "game/economy/clObjectiveHelper.h"

#include "game/core/clAuxFunctions.h"
#include "game/core/clEngineParts.h"
#include "game/core/clEngineStatics.h"
#include "game/core/clGameRefs.h"
#include "game/economy/clConstruct.h"
#include "game/economy/clEconomyPlayer.h"
#include "game/interactables/clInteractableScanner.h"
#include "game/persistence/clProfileManager.h"
#include "game/world/clShelter.h"
#include "game/world/clWorld.h"
#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clObjectiveHelper) {
  b.Field("txtObjective", &clObjectiveHelper::txtObjective);
  b.Field("srBase", &clObjectiveHelper::srBase);
}

namespace {
using Id = clConstruct::eConstructID;
using Ev = clObjectiveHelper::eObjectiveEvent;
constexpr int Param(Id id) { return static_cast<int>(id); }
constexpr int kCount = static_cast<int>(clObjectiveHelper::objectiveDefinitions.size());
}  // namespace

// Row order is the order of play, and the profile stores a position in this table: inserting or
// moving a row changes what a saved index points at. Each param serves twice, as the value a build
// event must carry and as the construct's position in the shelter's list.
const std::array<clObjectiveHelper::stObjectiveDefinition, 10> clObjectiveHelper::objectiveDefinitions = {{
    {Ev::BUILD_CONSTRUCT, Param(Id::PLANT_BOXES),
     "BUILD THE PLANTBOX TO GENERATE FOOD YOU CAN COLLECT AND TRADE IN THE MARKET"},
    {Ev::BUILD_CONSTRUCT, Param(Id::RAW_MATERIALS), "BUILD THE MATERIALS GENERATOR TO CREATE USEFUL RAW MATERIALS"},
    {Ev::BUILD_CONSTRUCT, Param(Id::WORKBENCH),
     "COLLECT RAW MATERIALS THEN BUILD THE WORKBENCH TO CRAFT USEFUL RESOURCES"},
    {Ev::BUILD_CONSTRUCT, Param(Id::REFINARY), "BUILD A REFINERY TO GENERATE FUEL"},
    {Ev::BUILD_CONSTRUCT, Param(Id::LAB), "BUILD THE CHEM LAB TO GENERATE CHEMICALS"},
    {Ev::BUILD_CONSTRUCT, Param(Id::RADIO), "BUILD THE RADIO STATION TO NEGOTIATE BETTER MARKET DEALS"},
    {Ev::BUILD_CONSTRUCT, Param(Id::LIBRARY), "BUILD THE LIBRARY TO IMPROVE LOOT QUALITY AND QUANTITY"},
    {Ev::BUILD_CONSTRUCT, Param(Id::STORAGE), "BUILD THE STORAGE TO HOLD MORE GENERATED RESOURCES OFFLINE"},
    {Ev::BUILD_CONSTRUCT, Param(Id::RADIATION_SUIT),
     "BUILD THE RADIATION FACILITY TO SCAVENGE FOR LONGER PERIODS OF TIME"},
    {Ev::BUILD_CONSTRUCT, Param(Id::SEWING_MACHINE), "BUILD THE SWEWING MACHINE TO CARRY MORE LOOT AT A TIME"},
}};

void clObjectiveHelper::Awake() {
  DEBUG_OUTPUT_LOG = false;
  DEBUG_MARK_EVENT_COMPLETED = false;
  instance = platform::Handle<clObjectiveHelper>(this);
  // The box waits for the live run.
  HideInterfaceDisplay();
}

void clObjectiveHelper::OnDestroy() {
  // The handle may already point at a newer helper, whose registration must survive this one's
  // destruction.
  if (instance.Get() == this) instance.Reset();
}

void clObjectiveHelper::DebugLog(const std::string& text) const {
  if (DEBUG_OUTPUT_LOG) platform::log::Info(text);
}

void clObjectiveHelper::Update() {
  if (DEBUG_MARK_EVENT_COMPLETED) {
    DEBUG_MARK_EVENT_COMPLETED = false;
    MarkCurrentObjectiveAsCompleted();
  }
  switch (currentState) {
    case eState::WAIT_INIT: {
      clEngineParts* engine = clEngineParts::mCurrent();
      platform::Component* player = engine ? engine->mPlayer() : nullptr;
      if (!player) break;
      jumper = platform::Handle<platform::Component>(player);
      const clWorld* world = clWorld::instance.Get();
      // A missing world counts as not being in the shelter. This stops only this helper: the
      // static flag stays untouched, so a later helper can still start.
      if (!world || world->activeLocation != clWorld::eWorldLocation::cLOCATION_SHELTER) {
        DebugLog("OBJECTIVE_HELPER: Not in Shelter.");
        currentState = eState::DEAD;
        break;
      }
      clWorldLocation* first = world->worldLocations.empty() ? nullptr : world->worldLocations[0].Get();
      clShelter* s = first ? first->GetObject().GetComponent<clShelter>() : nullptr;
      if (!s) {
        platform::log::Error("OBJECTIVE_HELPER: Could not get shelter script from world location");
        systemIsDisabled = true;
        currentState = eState::IDLE;  // ends in DEAD on the next frame
        break;
      }
      shelter = platform::Handle<clShelter>(s);
      const clProfileManager* profiles = clGameRefs::pProfileManager.Get();
      if (!profiles) break;  // wait for the store; the index lives there
      currentObjectiveIndex = profiles->mGetShelterData().objectiveIndex;
      if (currentObjectiveIndex < 0) currentObjectiveIndex = 0;
      // Ten rows give valid positions 0 to 9; finishing the last one saves 10, which lands here on
      // the next load and keeps the chain finished.
      if (currentObjectiveIndex >= kCount) {
        DebugLog("OBJECTIVE_HELPER: No more objectives defined. Shutting down system.");
        systemIsDisabled = true;
        currentState = eState::DEAD;
        break;
      }
      DebugLog("OBJECTIVE_HELPER: Loaded objective index: " + std::to_string(currentObjectiveIndex));
      indexLoaded = true;
      verifyCurrentObjectiveIsNotAlreadyAchievedFlag = true;
      currentState = eState::WAIT_GAME_LIVE;
      break;
    }
    case eState::WAIT_GAME_LIVE:
      if (clEngineStatics::gameIsLive) {
        SetupCurrentObjectiveInterfaceDisplay();
        currentState = eState::IDLE;
      }
      break;
    case eState::IDLE: {
      const auto* player = dynamic_cast<const clEconomyPlayer*>(jumper.Get());
      // The cast gives null both for a vanished player and for one of another type. No transition
      // here leads out of DEAD, so the end of the live run retires this helper.
      if (!player || !clEngineStatics::gameIsLive || systemIsDisabled) {
        HideInterfaceDisplay();
        currentState = eState::DEAD;
        break;
      }
      const clInteractableScanner* scanner = player->mScanner();
      const bool inRange = scanner && scanner->wasWithinActionRangeLastFrame;
      // The text gives way while something is in the player's action range. Testing isDisplaying
      // as well makes each call happen on a change, not on every frame.
      if (isDisplaying && inRange) HideInterfaceDisplay();
      else if (!isDisplaying && !inRange) SetupCurrentObjectiveInterfaceDisplay();
      if (verifyCurrentObjectiveIsNotAlreadyAchievedFlag) {
        // Cleared first because completing a row sets it again for the next one. Rows are
        // therefore checked one per frame: with index 3 and rows 3 and 4 already built, one frame
        // moves to 4, the next to 5, and the third stops there if row 5 is not built.
        verifyCurrentObjectiveIsNotAlreadyAchievedFlag = false;
        if (VerifyNewObjectiveIsNotAlreadyAchieved()) {
          DebugLog("OBJECTIVE_HELPER: Current objective seems to be already achieved. Marking as completed...");
          MarkCurrentObjectiveAsCompleted();
        }
      }
      break;
    }
    case eState::DEAD:
      break;
  }
}

void clObjectiveHelper::SetupCurrentObjectiveInterfaceDisplay() {
  if (systemIsDisabled) return;
  if (currentObjectiveIndex < 0 || currentObjectiveIndex >= kCount) return;
  if (platform::SpriteRenderer* base = srBase.Get()) base->SetEnabled(true);
  if (platform::TextLabel* text = txtObjective.Get()) {
    text->text = clAuxFunctions::mBoxStringAtCharCount(
        cWRAP_CHARS, objectiveDefinitions[static_cast<size_t>(currentObjectiveIndex)].objectiveDesc);
    text->SetEnabled(true);
  }
  isDisplaying = true;
}

void clObjectiveHelper::HideInterfaceDisplay() {
  if (platform::SpriteRenderer* base = srBase.Get()) base->SetEnabled(false);
  if (platform::TextLabel* text = txtObjective.Get()) text->SetEnabled(false);
  isDisplaying = false;
}

// Reads the construct's level straight from the shelter: above 0 counts as built. A missing
// shelter, object or component counts as not achieved, so the chain waits rather than skips.
bool clObjectiveHelper::VerifyNewObjectiveIsNotAlreadyAchieved() {
  if (currentObjectiveIndex >= 0 && currentObjectiveIndex < kCount) {
    const int position = objectiveDefinitions[static_cast<size_t>(currentObjectiveIndex)].objectiveParam;
    const clShelter* s = shelter.Get();
    // A shelter whose list is shorter than the chain expects has simply not
    // got that construct: not achieved, and no read past the list.
    if (s && position >= 0 && position < static_cast<int>(s->constructs.size()))
      if (const platform::Object* o = s->constructs[static_cast<size_t>(position)].Get())
        if (const clConstruct* c = o->GetComponent<clConstruct>(); c && c->level > 0) return true;
  }
  DebugLog("OBJECTIVE_HELPER: Current objective seems not to be achieved");
  return false;
}

void clObjectiveHelper::MarkCurrentObjectiveAsCompleted() {
  if (systemIsDisabled) {
    DebugLog("OBJECTIVE_HELPER: Cannot mark objective as completed with system disabled.");
    return;
  }
  if (!indexLoaded) return;  // nothing to advance from yet
  DebugLog("OBJECTIVE_HELPER: Current event marked as completed");
  // The old text goes now; IDLE then finds nothing displayed and shows the next row once nothing
  // is in action range.
  HideInterfaceDisplay();
  currentObjectiveIndex += 1;
  if (clProfileManager* profiles = clGameRefs::pProfileManager.Get()) {
    // The whole shelter record is read, changed in one field and written back, so the other
    // shelter values keep what they hold.
    clProfileManagerDefs::stShelterData data = profiles->mGetShelterData();
    data.objectiveIndex = currentObjectiveIndex;
    profiles->mSetShelterData(data);
    profiles->mSaveData();
  }
  if (currentObjectiveIndex < kCount) {
    verifyCurrentObjectiveIsNotAlreadyAchievedFlag = true;
    DebugLog("OBJECTIVE_HELPER: New objective setup");
  } else {
    DebugLog("OBJECTIVE_HELPER: No more objectives defined. Shutting down system.");
    systemIsDisabled = true;
  }
}

void clObjectiveHelper::NotifyObjectiveEvent(eObjectiveEvent ev, int param) {
  clObjectiveHelper* self = instance.Get();
  if (systemIsDisabled) {
    if (self) self->DebugLog("OBJECTIVE_HELPER: System disabled. Event Ignored");
    return;
  }
  // Events arriving before the index is loaded are dropped; the level check in IDLE can still pick
  // up such a build afterwards.
  if (!self || !self->indexLoaded) return;
  if (self->currentObjectiveIndex < 0 || self->currentObjectiveIndex >= kCount) {
    self->DebugLog("OBJECTIVE_HELPER: No more objectives defined. Ignoring event.");
    return;
  }
  const stObjectiveDefinition& row = objectiveDefinitions[static_cast<size_t>(self->currentObjectiveIndex)];
  if (ev != row.objectiveEvent) {
    self->DebugLog("OBJECTIVE_HELPER: Irrelevant event reported.");
    return;
  }
  // A construct built ahead of its turn ends here; the level check completes its row once the
  // chain reaches it.
  if (param != row.objectiveParam) {
    self->DebugLog("OBJECTIVE_HELPER: Relevant event, but mismatched param. Ignoring.");
    return;
  }
  self->DebugLog("OBJECTIVE_HELPER: Relevant event, Param matches");
  self->MarkCurrentObjectiveAsCompleted();
}
