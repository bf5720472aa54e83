#include "app/location_switch.h"

#include <string>

#include <glm/geometric.hpp>

#include "game/core/clGameRefs.h"
#include "game/flow/clEngine.h"
#include "game/interactables/clInteractableNavigate.h"
#include "game/player/clJumper.h"
#include "game/world/clWorldLocation.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/templates/template.h"

namespace app {
namespace {

using Loc = clWorld::eWorldLocation;

const char* TemplateOf(Loc loc) {
  switch (loc) {
    case Loc::cLOCATION_SHELTER: return "World/Shelter";
    case Loc::cLOCATION_CITY: return "World/City";
    case Loc::cLOCATION_MARKET: return "World/Market";
    default: return "";
  }
}

// Where the player asked to travel last: the destinations are the
// locations' own numbers.
Loc LastDestination() { return static_cast<Loc>(static_cast<int>(clJumper::bufferDestination)); }

// The way home in the city: the travel point to the shelter nearest the
// start, which the HUD's compass points at.
const clInteractableNavigate* WayHome(const clWorldLocation& location, const glm::vec3& from) {
  const clInteractableNavigate* best = nullptr;
  float bestDistance = 0;
  for (const clInteractableNavigate* n : location.GetObject().GetComponentsInChildren<clInteractableNavigate>()) {
    if (n->destination != clInteractableNavigate::eNavigation::SHELTER) continue;
    const float d = glm::distance(n->GetTransform().Position(), from);
    if (!best || d < bestDistance) {
      best = n;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

std::optional<clWorld::eWorldLocation> LocationFromName(std::string_view aName) {
  if (aName == "shelter") return Loc::cLOCATION_SHELTER;
  if (aName == "city") return Loc::cLOCATION_CITY;
  if (aName == "market") return Loc::cLOCATION_MARKET;
  return std::nullopt;
}

void LocationSwitch::EndFrame(platform::Scene&) {
  clWorld* world = clWorld::instance.Get();
  if (!world) return;
  if (world_.Get() != world) {
    // A new world: every location is off until we switch ours on.
    world_ = platform::Handle<clWorld>(world);
    playerMoved_ = false;
    sawPlayerInit_ = false;
    if (worldsActivated_ > 0) location_ = LastDestination();
    if (!platform::templates::Exists(TemplateOf(location_)))
      platform::log::Warning(std::string("--location: no template ") + TemplateOf(location_) +
                             " yet; the location stays empty");
    world->ActivateWorld(location_);
    ++worldsActivated_;
    platform::log::Info("--location: activated location " + std::to_string(static_cast<int>(location_)));
  }
  if (playerMoved_) return;
  clEngine* engine = clGameRefs::pEngine.pScript.Get();
  clJumper* player = engine ? engine->jumper.Get() : nullptr;
  if (!player) return;
  // The player puts itself at the level's start when it leaves INIT; ours
  // comes after that.
  if (player->currentState == clJumper::ePlayerState::INIT) {
    sawPlayerInit_ = true;
    return;
  }
  if (!sawPlayerInit_) return;
  playerMoved_ = true;
  if (world->activeLocation != location_) return;
  const clWorldLocation* location = world->GetLocation(location_);
  if (!location || location->playerStartLocations.empty()) return;
  platform::Transform* start = world->GetPlayerStartPosition(0);
  if (!start) return;
  player->GetTransform().SetPosition(start->Position());
  player->GetTransform().SetRotation(start->Rotation());
  clJumper::staticPlayerPosition = player->GetTransform().Position();
  // The player marked the way out where the level's start was.
  if (location_ == Loc::cLOCATION_CITY) {
    const clInteractableNavigate* home = WayHome(*location, start->Position());
    clJumper::exitPrefabPos = home ? home->GetTransform().Position()
                                   : start->Position() + 5.0f * player->GetTransform().Forward();
  }
  if (platform::Rigidbody* body = player->rb.Get()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

}  // namespace app
