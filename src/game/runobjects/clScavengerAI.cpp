/*
 * Runs an AI that wanders between interactables, pretends to search them, and reacts to the player
 * by watching, fleeing or fighting until it is knocked out and drops loot. Update steps the
 * current behaviour, which steers by writing targetNavigationPos; ProcessAgentMovement then passes
 * that point to the navigation agent. Behaviour changes go through RequestBehavior, which undoes
 * the old behaviour's settings before entering the new one. Weapon hits arrive as a flag from the
 * trigger callback and are settled in Update. Renderers are switched off while the camera cannot
 * see the body.
 */
#include "game/runobjects/clScavengerAI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/core/clEngineParts.h"
#include "game/core/clGameRefs.h"
#include "game/core/clJumperStatics.h"
#include "game/core/clMetaDataContainer.h"
#include "game/interactables/clInteractableSearch.h"
#include "game/runobjects/clRunTarget.h"
#include "game/things/clScavengingThing.h"
#include "game/world/clIkControl.h"
#include "game/world/clWorld.h"
#include "platform/log/log.h"
#include "platform/physics/queries.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"

namespace {

using eBehavior = clScavengerAI::eBehavior;

// Shorter vectors than this have no direction.
constexpr float kMinDirection = 1e-4f;

// Drops the height, so that distances and headings are judged on the ground plane.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

// The unit vector of v, or none for a zero-length one.
bool Normalized(const glm::vec3& v, glm::vec3& out) {
  const float len = glm::length(v);
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(len > kMinDirection)) return false;
  out = v / len;
  return true;
}

}  // namespace

PLATFORM_COMPONENT(clScavengerAI) {
  b.Field("cBASE_AI_HP", &clScavengerAI::cBASE_AI_HP);
  b.Field("cBASE_RUN_FROM_PLAYER_COUNT", &clScavengerAI::cBASE_RUN_FROM_PLAYER_COUNT);
  b.Field("agent", &clScavengerAI::agent);
  b.Field("animator", &clScavengerAI::animator);
  b.Field("ikControl", &clScavengerAI::ikControl);
  b.Field("interactableSeekTime", &clScavengerAI::interactableSeekTime);
  b.Field("baseLootAtPlayerDist", &clScavengerAI::baseLootAtPlayerDist);
  b.Field("baseAttackRate", &clScavengerAI::baseAttackRate);
  b.Field("startAttackDist", &clScavengerAI::startAttackDist);
  b.Field("abandonCombatAtPlayerDist", &clScavengerAI::abandonCombatAtPlayerDist);
  b.Field("runFromPlayerDist", &clScavengerAI::runFromPlayerDist);
  b.Field("hp", &clScavengerAI::hp);
  b.Field("generatedLootPos", &clScavengerAI::generatedLootPos);
  b.Field("weaponRoot", &clScavengerAI::weaponRoot);
  b.Field("visibilityMaxDist", &clScavengerAI::visibilityMaxDist);
  b.Field("mrRoot", &clScavengerAI::mrRoot);
}

// --- set-up and the frame ---------------------------------------------------------

void clScavengerAI::Start() {
  platform::Object& self = GetObject();
  // Each reference is looked up only when its field was left empty, so one that is already set is
  // kept.
  if (!agent) agent = platform::Handle<platform::nav::NavAgent>(self.GetComponent<platform::nav::NavAgent>());
  if (!animator)
    animator = platform::Handle<platform::anim::Animator>(self.GetComponentInChildren<platform::anim::Animator>(true));
  if (!ikControl) ikControl = platform::Handle<clIkControl>(self.GetComponentInChildren<clIkControl>(true));
  if (!agent) platform::log::Warning("Scavenger AI with no navigation agent: " + self.Name());
  visitedGameObjects.clear();
  visitedGameObjects.reserve(cVISITED_CAPACITY);
  interactablesLayerMask = platform::LayerMask({cLAYER_INTERACTABLE_TRIGGER});
  // Standing still is the starting order: the agent gets its own position as destination until a
  // behaviour picks another.
  targetNavigationPos = GetTransform().Position();
  previousPosition = targetNavigationPos;
  // Whatever was loaded into hp is replaced by the base value.
  hp = cBASE_AI_HP;
  isAlive = true;
  ShowWeapon(false);
  meshVisibilityState = 0;
  meshVisibilityCounter = 0;
  mrList.clear();
  meshIsVisible = true;
}

// The order matters: the behaviour sets the destination, damage may still change the behaviour,
// and only then does the agent get its orders. The animator is fed last, from the position after
// those steps.
void clScavengerAI::Update() {
  // In any other location the AI is frozen: timers stand still and a hit already flagged waits.
  if (!clWorld::mIsActiveLocation(clWorld::eWorldLocation::cLOCATION_CITY)) return;
  const float dt = GetScene().GetTime().deltaTime;
  const float d = glm::distance(GetTransform().Position(), clJumperStatics::staticPlayerPosition);

  switch (currentBehavior) {
    case eBehavior::SEEK_INTERACTABLES: StepSeek(dt, d); break;
    case eBehavior::FAKE_SEARCHING:
      interactableSeekElapsedTime += dt;
      // The limit was set to cFAKE_SEARCH_TIME when this behaviour was entered; the same two
      // fields time the walk in StepSeek.
      if (interactableSeekElapsedTime > interactableSeekTime) RequestBehavior(eBehavior::SEEK_INTERACTABLES);
      break;
    case eBehavior::LOOK_AT_PLAYER: StepLookAtPlayer(d); break;
    case eBehavior::RUN_FROM_PLAYER: StepRunFromPlayer(dt, d); break;
    case eBehavior::ATTACK_PLAYER: StepAttack(dt, d); break;
    case eBehavior::IDLE:
    case eBehavior::DEAD: break;
  }
  if (currentBehavior == eBehavior::DEAD) return;

  ProcessDamage();
  // Knocked out by this frame's hit: the body no longer walks.
  if (currentBehavior != eBehavior::DEAD) ProcessAgentMovement(dt);

  const glm::vec3 now = GetTransform().Position();
  if (platform::anim::Animator* a = animator.Get(); a && a->HasParameter(cANIM_PARAM_VEL_Z))
    a->SetFloat(cANIM_PARAM_VEL_Z, glm::distance(now, previousPosition));
  previousPosition = now;

  ProcessVisibility();
}

void clScavengerAI::OnTriggerEnter(platform::Collider& other) {
  if (currentBehavior == eBehavior::DEAD) return;
  // Only a flag is raised here, so several contacts before the next ProcessDamage count as one
  // blow.
  if (other.GetObject().CompareTag(cTAG_PLAYER_MELEE_WEAPON)) takeDamageFlag = true;
}

// --- behaviours ------------------------------------------------------------------

void clScavengerAI::RequestBehavior(eBehavior requestedBehavior) {
  // Knocked out is for good: no second loot drop, no second notice.
  if (currentBehavior == eBehavior::DEAD) return;
  // Undo has to run before enter because both touch the same settings. Going from ATTACK_PLAYER to
  // LOOK_AT_PLAYER, undo gives turning back to the agent and enter takes it away again; the other
  // way round the agent would keep turning the body.
  UndoBehavior(currentBehavior);
  previousBehavior = currentBehavior;
  currentBehavior = requestedBehavior;
  EnterBehavior(requestedBehavior);
}

void clScavengerAI::UndoBehavior(eBehavior behavior) {
  switch (behavior) {
    case eBehavior::SEEK_INTERACTABLES: SetAnimBool(cANIM_PARAM_SEARCHING, false); break;
    case eBehavior::LOOK_AT_PLAYER:
      SetAgentRotation(true);
      SetLook(nullptr);
      break;
    case eBehavior::ATTACK_PLAYER:
      SetLook(nullptr);
      SetAgentRotation(true);
      SetAnimBool(cANIM_PARAM_WEAPON_EQUIPPED, false);
      ShowWeapon(false);
      break;
    // Cancels the flight by making the present position the destination; otherwise it would walk
    // on to the escape point.
    case eBehavior::RUN_FROM_PLAYER: targetNavigationPos = GetTransform().Position(); break;
    case eBehavior::FAKE_SEARCHING:
      SetLook(nullptr);
      SetAnimBool(cANIM_PARAM_SEARCHING, false);
      break;
    case eBehavior::IDLE:
    case eBehavior::DEAD: break;
  }
}

void clScavengerAI::EnterBehavior(eBehavior behavior) {
  switch (behavior) {
    case eBehavior::SEEK_INTERACTABLES:
      // The next target is picked on the next frame.
      interactableSeekElapsedTime = interactableSeekTime;
      interactableSeekSubState = eInteractableSeekSubStates::SELECT_TARGET;
      break;
    case eBehavior::LOOK_AT_PLAYER:
      // Stand where it is and turn to the player itself.
      targetNavigationPos = GetTransform().Position();
      SetAgentRotation(false);
      break;
    case eBehavior::ATTACK_PLAYER:
      // Zero makes the first StepAttack aim at once instead of waiting out an interval.
      attackMoveDecisionElapsedTime = 0;
      SetAnimBool(cANIM_PARAM_WEAPON_EQUIPPED, true);
      // This outlasts the fight: from now on StepSeek notices the player without needing it in
      // front, and DecideLookAtPlayer chooses to attack at any distance that still holds its
      // interest.
      metaHasAttackedPlayer = true;
      ShowWeapon(true);
      break;
    case eBehavior::RUN_FROM_PLAYER:
      // Counted on entry and compared in DecideLookAtPlayer. With a limit of 2 it flees at counts
      // 0, 1 and 2, so three times, and attacks after that.
      ++metaRunFromPlayerCount;
      runFromPlayerElapsedTime = 0;
      targetNavigationPos = SeekEscapePoint(GetTransform().Position());
      break;
    case eBehavior::FAKE_SEARCHING:
      if (platform::Object* target = targetInteractable.Get()) SetLook(&target->GetTransform());
      interactableSeekTime = cFAKE_SEARCH_TIME;
      interactableSeekElapsedTime = 0;
      SetAnimBool(cANIM_PARAM_SEARCHING, true);
      break;
    case eBehavior::DEAD: {
      isAlive = false;
      takeDamageFlag = false;
      // The body stays where it fell.
      if (platform::nav::NavAgent* a = agent.Get()) {
        // Update skips ProcessAgentMovement once it is DEAD, so the agent has to be halted here or
        // it would go on along its last path.
        a->ResetPath();
        a->SetStopped(true);
      }
      targetNavigationPos = GetTransform().Position();
      // From here the animation itself may move the body, since the agent no longer does.
      if (platform::anim::Animator* a = animator.Get()) a->applyRootMotion = true;
      SetAnimBool(cANIM_PARAM_DIE, true);
      DropLoot();
      if (clRunTarget* player = PlayerTarget()) player->NotifyScavengerAIDefeated();
      break;
    }
    case eBehavior::IDLE: break;
  }
}

// Alternates between choosing a target and walking to it, with one elapsed timer for both: in
// SELECT_TARGET it spaces out the searches, in GOTO_TARGET it limits the walk.
void clScavengerAI::StepSeek(float dt, float d) {
  interactableSeekElapsedTime += dt;
  if (interactableSeekSubState == eInteractableSeekSubStates::SELECT_TARGET) {
    if (interactableSeekElapsedTime <= cSEEK_RETRY_TIME) return;
    interactableSeekElapsedTime = 0;
    if (!SeekNextInteractableTarget()) return;  // again in a second
    const platform::Object* target = targetInteractable.Get();
    const float distance = target ? glm::distance(GetTransform().Position(), target->GetTransform().Position()) : 0;
    const platform::nav::NavAgent* a = agent.Get();
    // A missing agent or a speed of 0 counts as 1, which keeps the division below valid.
    const float speed = a && a->speed != 0 ? a->speed : 1;
    // A target 12 units away at speed 3 gets 4 seconds plus cSEEK_EXTRA_TIME. The distance is a
    // straight line, so the extra time also has to cover detours.
    interactableSeekTime = distance / speed + cSEEK_EXTRA_TIME;
    interactableSeekSubState = eInteractableSeekSubStates::GOTO_TARGET;
    SetAnimBool(cANIM_PARAM_SEARCHING, false);
    return;
  }
  const platform::nav::NavAgent* a = agent.Get();
  // A short remaining distance alone does not prove arrival; there must also be a path, and one
  // that is not invalid.
  const bool arrived = a && a->RemainingDistance() < cARRIVAL_DISTANCE && a->HasPath() &&
                       a->Status() != platform::nav::PathStatus::Invalid;
  // Arrival is tested before the time limit and before the player, so reaching the target wins
  // when several hold in the same frame.
  if (arrived) {
    interactableSeekTime = cFAKE_SEARCH_TIME;
    RequestBehavior(eBehavior::FAKE_SEARCHING);
  } else if (interactableSeekTime < interactableSeekElapsedTime) {
    // Given up on this one; it stays visited.
    interactableSeekElapsedTime = 0;
    interactableSeekSubState = eInteractableSeekSubStates::SELECT_TARGET;
  } else if (d < cNOTICE_DISTANCE && (metaHasAttackedPlayer || PlayerInFront())) {
    // Before the first fight the player must be in the front half to be noticed; afterwards being
    // near is enough.
    RequestBehavior(eBehavior::LOOK_AT_PLAYER);
  }
}

// The first matching rule wins, so the order sets the priority. Nothing is changed here;
// StepLookAtPlayer acts on the answer.
eBehavior clScavengerAI::DecideLookAtPlayer(float d, bool playerWeaponDrawn) const {
  // Tested first, so that even one that has already attacked gives up on a player who is far away.
  if (d > cLOSE_INTEREST_FACTOR * baseLootAtPlayerDist) return eBehavior::SEEK_INTERACTABLES;
  // Say startAttackDist is 2, runFromPlayerDist is 5, interest reaches beyond 6 and there was no
  // earlier attack. At distance 4 a drawn weapon means attack and a sheathed one means flight, at
  // 1.5 it attacks either way, and at 6 it keeps watching.
  if ((playerWeaponDrawn && d < runFromPlayerDist) || metaHasAttackedPlayer || d < startAttackDist)
    return eBehavior::ATTACK_PLAYER;
  if (d < runFromPlayerDist)
    return metaRunFromPlayerCount > cBASE_RUN_FROM_PLAYER_COUNT ? eBehavior::ATTACK_PLAYER : eBehavior::RUN_FROM_PLAYER;
  return eBehavior::LOOK_AT_PLAYER;
}

void clScavengerAI::StepLookAtPlayer(float d) {
  const clRunTarget* player = PlayerTarget();
  // With no player found, the weapon counts as not drawn and distance decides.
  const eBehavior next = DecideLookAtPlayer(d, player && player->mWeaponIsEquipped());
  if (next != eBehavior::LOOK_AT_PLAYER) {
    RequestBehavior(next);
    return;
  }
  // Needed each frame, because entering this behaviour stopped the agent from turning the body.
  Face(clJumperStatics::staticPlayerPosition - GetTransform().Position());
}

// Both ways out lead to LOOK_AT_PLAYER, which decides afresh: a distant player is forgotten, a
// near one causes another flight or an attack.
void clScavengerAI::StepRunFromPlayer(float dt, float d) {
  if (d > cLOSE_INTEREST_FACTOR * baseLootAtPlayerDist) {
    RequestBehavior(eBehavior::LOOK_AT_PLAYER);
    return;
  }
  runFromPlayerElapsedTime += dt;
  if (runFromPlayerElapsedTime > cRUN_FROM_PLAYER_TIME) RequestBehavior(eBehavior::LOOK_AT_PLAYER);
}

void clScavengerAI::StepAttack(float dt, float d) {
  if (d > abandonCombatAtPlayerDist) {
    RequestBehavior(eBehavior::LOOK_AT_PLAYER);
    return;
  }
  // Counts down to the next aim, so the destination follows the player in steps and not every
  // frame.
  attackMoveDecisionElapsedTime -= dt;
  const platform::Component* player = Player();
  if (!player) return;
  const glm::vec3 playerPos = clJumperStatics::staticPlayerPosition;
  const glm::vec3 playerForward = player->GetTransform().Forward();
  if (attackMoveDecisionElapsedTime <= 0) {
    attackMoveDecisionElapsedTime = cATTACK_REAIM_TIME;
    // The spot lies in front of the player, so the approach ends face to face and not at the
    // player's back.
    targetNavigationPos = playerPos + playerForward * cATTACK_SPOT_AHEAD;
  }
  const platform::nav::NavAgent* a = agent.Get();
  // Still on the way: the agent turns the body along its path, and the swing timer does not
  // advance.
  if (a && a->RemainingDistance() >= cATTACK_REACH) {
    SetAgentRotation(true);
    return;
  }
  // Face to face with a player who faces it.
  SetAgentRotation(false);
  Face(-playerForward);
  attackElaspedTime += dt;
  // The timer counts only time spent within reach and restarts with each swing.
  if (attackElaspedTime > baseAttackRate) {
    FireTrigger(cANIM_PARAM_MELEE_ATTACK_TRIGGER);
    attackElaspedTime = 0;
    // The swing brings its own spot in front of the player, which holds until the next aim
    // replaces it.
    targetNavigationPos = playerPos + playerForward * cATTACK_SWING_SPOT_AHEAD;
  }
}

void clScavengerAI::ProcessDamage() {
  if (!takeDamageFlag) return;
  takeDamageFlag = false;
  // A blow of the weapon of the player it fights; no player, no damage.
  const clRunTarget* player = PlayerTarget();
  // With 3 hit points and blows of 1, the first two leave 2 and 1 and cause a flinch; the third
  // leaves 0 and knocks it out.
  hp -= player ? player->mMeleeAttackDamage() : 0;
  if (hp > 0) {
    FireTrigger(cANIM_PARAM_TAKE_DAMAGE_TRIGGER);
    // Any survived hit turns it on the player. Requesting the attack again while attacking would
    // hide and show the weapon and restart the aim timer, hence the test.
    if (currentBehavior != eBehavior::ATTACK_PLAYER) RequestBehavior(eBehavior::ATTACK_PLAYER);
  } else {
    RequestBehavior(eBehavior::DEAD);
  }
}

void clScavengerAI::ProcessAgentMovement(float dt) {
  platform::nav::NavAgent* a = agent.Get();
  if (!a) return;
  // Sent each frame, so behaviours only need to write targetNavigationPos and never call the agent
  // for it.
  a->SetDestination(targetNavigationPos);
  if (a->Status() != platform::nav::PathStatus::Invalid && !a->IsPathStale()) return;
  // Nudge the target until a path is found; the timer carries over.
  invalidPathElapsedTime += dt;
  if (invalidPathElapsedTime < cINVALID_PATH_NUDGE_TIME) return;
  invalidPathElapsedTime = 0;
  const platform::Transform& t = GetTransform();
  // Range leaves out its upper bound, so the draw is 0 to 3 and stays inside the array.
  const glm::vec3 directions[4] = {t.Forward(), -t.Forward(), t.Right(), -t.Right()};
  // The stored target itself moves, so repeated nudges add up until a behaviour writes a new one.
  targetNavigationPos += directions[platform::random().Range(0, 4)] * cINVALID_PATH_NUDGE;
}

// --- targets ------------------------------------------------------------------------

bool clScavengerAI::HasVisited(const platform::Object& o) const {
  // Compares objects by address; an emptied handle yields null and so matches nothing.
  for (const auto& h : visitedGameObjects)
    if (h.Get() == &o) return true;
  return false;
}

// Picks the nearest unvisited interactable in range and makes it the destination. When none
// qualifies it returns false and leaves the previous target and destination as they were.
bool clScavengerAI::SeekNextInteractableTarget() {
  // Gone interactables can never match again; forget them.
  std::erase_if(visitedGameObjects, [](const platform::Handle<platform::Object>& h) { return !h; });
  const glm::vec3 me = GetTransform().Position();
  platform::Object* best = nullptr;
  // Starting from this limit instead of infinity means a candidate must also be nearer than
  // cSEEK_BEST_DISTANCE.
  float bestDistance = cSEEK_BEST_DISTANCE;
  for (platform::Collider* c : platform::physics::OverlapSphere(GetScene(), me, cSEEK_RADIUS, interactablesLayerMask,
                                                                platform::physics::QueryTriggers::Collide)) {
    platform::Object& o = c->GetObject();
    if (!o.CompareTag(cTAG_INTERACTABLE) || HasVisited(o)) continue;
    const glm::vec3 p = o.GetTransform().Position();
    // The limit is on world height, not on the height above the scavenger.
    if (p.y > cMAX_TARGET_HEIGHT) continue;
    const float distance = glm::distance(me, p);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &o;
    }
  }
  if (!best) return false;
  targetInteractable = platform::Handle<platform::Object>(best);
  targetNavigationPos = best->GetTransform().Position();
  // Marked when chosen, not when reached, so a target it failed to reach in time is not chosen
  // again.
  visitedGameObjects.push_back(targetInteractable);
  return true;
}

// Finds the farthest interactable that is not ahead, visited or not. LOOK_AT_PLAYER, from which it
// flees, turns it to the player, so ahead means towards the player. With none found it returns
// fromPoint, and the caller then stays where it is.
glm::vec3 clScavengerAI::SeekEscapePoint(const glm::vec3& fromPoint) const {
  const glm::vec3 me = GetTransform().Position();
  const glm::vec3 forward = GetTransform().Forward();
  glm::vec3 best = fromPoint;
  float bestDistance = 0;
  for (platform::Collider* c : platform::physics::OverlapSphere(GetScene(), fromPoint, cESCAPE_RADIUS,
                                                                interactablesLayerMask,
                                                                platform::physics::QueryTriggers::Collide)) {
    const platform::Object& o = c->GetObject();
    if (!o.CompareTag(cTAG_INTERACTABLE)) continue;
    const glm::vec3 p = o.GetTransform().Position();
    if (p.y > cMAX_TARGET_HEIGHT) continue;
    glm::vec3 to;
    // One standing right on the scavenger is neither ahead nor behind.
    const float ahead = Normalized(p - me, to) ? glm::dot(to, forward) : 0.0f;
    // Facing (0, 0, 1), a point at offset (3, 0, -4) gives -0.8 and is kept, while one at (0, 0,
    // 5) gives 1 and is skipped. Exactly sideways gives 0 and is kept.
    if (ahead > 0) continue;
    const float distance = glm::distance(fromPoint, p);
    if (distance > bestDistance) {
      bestDistance = distance;
      best = p;
    }
  }
  return best;
}

// --- loot, player, visibility -------------------------------------------------

void clScavengerAI::DropLoot() {
  const clMetaDataContainer* meta = clMetaDataContainer::instance.Get();
  const std::string path = meta ? meta->spawnableLootInteractable.path : std::string();
  if (path.empty()) {
    platform::log::Error("Scavenger AI has no loot template to drop");
    return;
  }
  const platform::Transform* at = generatedLootPos.Get();
  const glm::vec3 pos = at ? at->Position() : GetTransform().Position();
  platform::Transform* parent = nullptr;
  if (clEngineParts* engine = clEngineParts::mFind(*this)) parent = &engine->GetTransform();
  // The upper bound is exclusive, so the added 1 makes cLOOT_MAX itself possible: for 1 to 3 the
  // call is Range(1, 4).
  const int count = platform::random().Range(cLOOT_MIN, cLOOT_MAX + 1);
  for (int i = 0; i < count; ++i) {
    platform::Object* loot = GetScene().Instantiate(path, parent);
    if (!loot) {
      platform::log::Error("Scavenger AI loot template not found: " + path);
      // Further rounds would use the same path, so the loop ends here instead of logging the same
      // error again.
      return;
    }
    // The world position is set after parenting, so the engine's transform does not displace the
    // loot.
    loot->GetTransform().SetPosition(pos);
    loot->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    clInteractableSearch* search = loot->GetComponent<clInteractableSearch>();
    if (!search) {
      platform::log::Error("Scavenger AI loot template has no search interactable: " + path);
      // The object stays in the scene with the contents its template gave it; only the roll is
      // skipped.
      continue;
    }
    // Rolled inside the loop, so each dropped piece gets its own contents.
    const clScavengingThing::stLootDef roll = clScavengingThing::GenerateRandomLoot();
    search->resultThing = roll.resultThing;
    search->resultAmountMin = roll.resultAmountMin;
    search->resultAmountMax = roll.resultAmountMax;
  }
}

// Looked up through the engine on each call and not kept, so callers must handle null every time.
platform::Component* clScavengerAI::Player() const {
  const clEngineParts* engine = clEngineParts::mFind(*this);
  return engine ? engine->mPlayer() : nullptr;
}

// clRunTarget is not a base of platform::Component, so reaching it takes a runtime cast; it gives
// null for no player or for one that does not implement it.
clRunTarget* clScavengerAI::PlayerTarget() const { return dynamic_cast<clRunTarget*>(Player()); }

bool clScavengerAI::PlayerInFront() const {
  glm::vec3 to;
  if (!Normalized(clJumperStatics::staticPlayerPosition - GetTransform().Position(), to)) return false;
  // True for the whole half-space ahead, 90 degrees to either side, with no test for walls
  // between.
  return glm::dot(to, GetTransform().Forward()) > 0;
}

void clScavengerAI::Face(const glm::vec3& direction) {
  glm::vec3 dir;
  // Upright: only the heading follows the player.
  if (!Normalized(Flat(direction), dir)) return;
  // The angle is the turn about the vertical axis that carries +Z onto the direction: (0, 0, 1)
  // gives 0 and (1, 0, 0) gives 90 degrees.
  GetTransform().SetRotation(glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0)));
}

// Works in two stages. State 0 waits some frames, then gathers the renderers and the view distance
// once; after that each call switches those renderers when the camera starts or stops seeing the
// body.
void clScavengerAI::ProcessVisibility() {
  if (meshVisibilityState == 0) {
    // With a collect frame of 3, two calls return here and the third gathers.
    if (++meshVisibilityCounter < cVISIBILITY_COLLECT_FRAME) return;
    mrList.clear();
    // Only children active at this moment are gathered; one switched on later is not governed by
    // the visibility test.
    if (const platform::Transform* root = mrRoot.Get())
      for (const platform::Transform* child : root->Children())
        if (child->GetObject().ActiveSelf())
          for (platform::MeshRenderer* r : child->GetObject().GetComponentsInChildren<platform::MeshRenderer>())
            mrList.emplace_back(r);
    // The camera's far plane replaces the configured distance; without a camera the configured one
    // stays.
    if (const platform::Object* cam = clGameRefs::pMainCamera.pObject.Get())
      if (const auto* camera = cam->GetComponentInChildren<platform::Camera>(true))
        visibilityMaxDist = camera->farClipPlane;
    meshVisibilityState = 1;
    return;
  }
  const platform::Transform* cam = clGameRefs::pMainCamera.pTransform.Get();
  if (!cam) return;
  const glm::vec3 camPos = Flat(cam->Position());
  const glm::vec3 me = Flat(GetTransform().Position());
  glm::vec3 to, forward;
  bool visible = glm::distance(camPos, me) <= visibilityMaxDist;
  // Standing right at the camera counts as seen.
  if (visible && Normalized(me - camPos, to) && Normalized(Flat(cam->Forward()), forward))
    visible = glm::dot(to, forward) > 0;
  // Renderers are touched only on a change, not each frame.
  if (visible == meshIsVisible) return;
  meshIsVisible = visible;
  for (const auto& h : mrList)
    if (platform::MeshRenderer* r = h.Get()) r->SetEnabled(visible);
}

// --- small helpers ------------------------------------------------------------------

void clScavengerAI::SetLook(platform::Transform* target) {
  // A null target ends the looking, which is how UndoBehavior uses it.
  if (clIkControl* ik = ikControl.Get()) ik->lookObj = platform::Handle<platform::Transform>(target);
}

void clScavengerAI::SetAgentRotation(bool agentTurns) {
  // Either the agent turns the body along its path or Face does; with both active they would fight
  // over the rotation.
  if (platform::nav::NavAgent* a = agent.Get()) a->updateRotation = agentTurns;
}

void clScavengerAI::SetAnimBool(const std::string& name, bool value) {
  // An animator without the parameter is passed over, so controllers may differ in what they
  // define.
  if (platform::anim::Animator* a = animator.Get(); a && a->HasParameter(name)) a->SetBool(name, value);
}

void clScavengerAI::FireTrigger(const std::string& name) {
  platform::anim::Animator* a = animator.Get();
  if (!a) return;
  // Both triggers are cleared first, so an older one still pending cannot play after the new one.
  for (const std::string* t : {&cANIM_PARAM_MELEE_ATTACK_TRIGGER, &cANIM_PARAM_TAKE_DAMAGE_TRIGGER})
    if (a->HasParameter(*t)) a->ResetTrigger(*t);
  if (a->HasParameter(name)) a->SetTrigger(name);
}

void clScavengerAI::ShowWeapon(bool show) {
  if (platform::Object* w = weaponRoot.Get()) w->SetActive(show);
}

bool clScavengerAI::mHasPath() const {
  const platform::nav::NavAgent* a = agent.Get();
  // Without an agent the answer is false, the same as for an agent with no path.
  return a && a->HasPath();
}
