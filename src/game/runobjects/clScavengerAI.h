#pragma once
// Another scavenger roaming the city: walks on the navigation mesh from one
// interactable to the next and pretends to search it, watches the player
// who comes near, flees or attacks by distance and by the player's drawn
// weapon, fights back when hit, and when knocked out drops 3 to 5 pieces of
// loot the player can search. It does nothing while the active location is
// not the city. The city spawns and removes them as its characters
// (world/clCityCharacter).
// The templates are "Game/Scavengers/Scavenger_0" … "_2"; they walk on the
// first baked platform::nav::NavSurface of the scene (the city's), stepped
// by the scene's platform::nav::NavSystem.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "game/world/clCityCharacter.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clIkControl;
class clRunTarget;

class clScavengerAI : public clCityCharacter {
 public:
  enum class eBehavior : int32_t {
    IDLE = 0,  // never entered
    SEEK_INTERACTABLES = 1,
    LOOK_AT_PLAYER = 2,
    ATTACK_PLAYER = 3,
    RUN_FROM_PLAYER = 4,
    FAKE_SEARCHING = 5,
    DEAD = 333,
  };
  enum class eInteractableSeekSubStates : int32_t { SELECT_TARGET = 0, GOTO_TARGET = 1 };

  static inline const std::string cANIM_PARAM_VEL_Z = "paramVelZ";
  static inline const std::string cANIM_PARAM_SEARCHING = "paramSearching";
  static inline const std::string cANIM_PARAM_WEAPON_EQUIPPED = "paramWeaponEquipped";
  static inline const std::string cANIM_PARAM_DIE = "paramDie";
  static inline const std::string cANIM_PARAM_MELEE_ATTACK_TRIGGER = "paramMeleeAttack";
  static inline const std::string cANIM_PARAM_TAKE_DAMAGE_TRIGGER = "paramTakeDamage";
  static inline const std::string cTAG_SCAVENGER_AI = "ScavengerAI";
  static inline const std::string cTAG_PLAYER_MELEE_WEAPON = "PlayerMeleeWeapon";
  static inline const std::string cTAG_INTERACTABLE = "Interactable";
  static inline const std::string cLAYER_INTERACTABLE_TRIGGER = "InteractableTrigger";

  static constexpr float cSEEK_RADIUS = 80;
  static constexpr float cESCAPE_RADIUS = 50;
  static constexpr float cMAX_TARGET_HEIGHT = 2;  // higher interactables are out of reach
  static constexpr float cSEEK_BEST_DISTANCE = 9999;
  static constexpr float cSEEK_RETRY_TIME = 1;
  static constexpr float cSEEK_EXTRA_TIME = 5;  // on top of the walk there
  static constexpr float cFAKE_SEARCH_TIME = 3;
  static constexpr float cARRIVAL_DISTANCE = 0.5f;
  static constexpr float cNOTICE_DISTANCE = 20;
  static constexpr float cLOSE_INTEREST_FACTOR = 1.5f;  // × baseLootAtPlayerDist
  static constexpr float cRUN_FROM_PLAYER_TIME = 5;
  static constexpr float cATTACK_REAIM_TIME = 1;
  static constexpr float cATTACK_SPOT_AHEAD = 2;
  static constexpr float cATTACK_SWING_SPOT_AHEAD = 0.3f;
  static constexpr float cATTACK_REACH = 1;
  static constexpr float cINVALID_PATH_NUDGE_TIME = 1;
  static constexpr float cINVALID_PATH_NUDGE = 1;
  static constexpr int cLOOT_MIN = 3;
  static constexpr int cLOOT_MAX = 5;
  static constexpr int cVISIBILITY_COLLECT_FRAME = 6;
  static constexpr int cVISITED_CAPACITY = 100;

  // Tuning (template values override these).
  float cBASE_AI_HP = 100;
  int cBASE_RUN_FROM_PLAYER_COUNT = 5;

  bool isAlive = true;
  glm::vec3 targetNavigationPos{0, 0, 0};
  eBehavior previousBehavior = eBehavior::IDLE;
  eBehavior currentBehavior = eBehavior::SEEK_INTERACTABLES;
  platform::Handle<platform::nav::NavAgent> agent;
  platform::Handle<platform::anim::Animator> animator;
  platform::Handle<clIkControl> ikControl;
  platform::Handle<platform::Object> targetInteractable;
  float interactableSeekTime = 5;
  float interactableSeekElapsedTime = 0;
  eInteractableSeekSubStates interactableSeekSubState = eInteractableSeekSubStates::SELECT_TARGET;
  float baseLootAtPlayerDist = 20;
  float attackMoveDecisionElapsedTime = 0;
  float baseAttackRate = 1;
  float attackElaspedTime = 0;
  float startAttackDist = 10;
  float abandonCombatAtPlayerDist = 30;
  float runFromPlayerDist = 15;
  bool takeDamageFlag = false;
  bool metaHasAttackedPlayer = false;
  int metaRunFromPlayerCount = 0;
  float runFromPlayerElapsedTime = 0;
  float invalidPathElapsedTime = 0;
  float hp = 100;
  platform::Handle<platform::Transform> generatedLootPos;
  platform::Handle<platform::Object> weaponRoot;
  float visibilityMaxDist = 200;
  int meshVisibilityState = 0;
  int meshVisibilityCounter = 0;
  platform::Handle<platform::Transform> mrRoot;
  std::vector<platform::Handle<platform::MeshRenderer>> mrList;
  bool meshIsVisible = true;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

  bool IsAlive() const { return isAlive; }
  void RequestBehavior(eBehavior requestedBehavior);

  // What watching the player leads to at distance d: LOOK_AT_PLAYER means
  // keep watching.
  eBehavior DecideLookAtPlayer(float d, bool playerWeaponDrawn) const;
  // The nearest unvisited interactable within reach; true when one was
  // found (it becomes the target and is remembered as visited).
  bool SeekNextInteractableTarget();
  // The interactable behind the scavenger farthest from fromPoint within
  // cESCAPE_RADIUS, or fromPoint when there is none.
  glm::vec3 SeekEscapePoint(const glm::vec3& fromPoint) const;
  bool HasVisited(const platform::Object& o) const;

  bool mHasPath() const override;

 private:
  void UndoBehavior(eBehavior behavior);
  void EnterBehavior(eBehavior behavior);
  void StepSeek(float dt, float d);
  void StepLookAtPlayer(float d);
  void StepRunFromPlayer(float dt, float d);
  void StepAttack(float dt, float d);
  void ProcessDamage();
  void ProcessAgentMovement(float dt);
  void ProcessVisibility();
  void DropLoot();
  // The run's player, through the engine of this scavenger's world, and
  // what it is to a scavenger.
  platform::Component* Player() const;
  clRunTarget* PlayerTarget() const;
  bool PlayerInFront() const;
  void SetLook(platform::Transform* target);
  void SetAgentRotation(bool agentTurns);
  void SetAnimBool(const std::string& name, bool value);
  void FireTrigger(const std::string& name);
  void ShowWeapon(bool show);
  // Turns to look along `direction` on the ground plane; a zero one is ignored.
  void Face(const glm::vec3& direction);

  uint32_t interactablesLayerMask = 0;
  // Remembered by handle: a destroyed interactable's memory cannot match a
  // new object that happens to reuse its address.
  std::vector<platform::Handle<platform::Object>> visitedGameObjects;
  glm::vec3 previousPosition{0, 0, 0};
};
