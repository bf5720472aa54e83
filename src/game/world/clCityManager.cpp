/*
 * Culls the city's renderers and manages its scavengers. Start sorts the renderers below named
 * children into lists; from then on Update takes the list of the current step, tests its entries
 * against the camera and moves on, so a given list is refreshed every eighth frame that has a
 * camera. Spawning fills two parallel lists, the scavenger handles and their starting positions,
 * which the periodic report matches by index and a terminate drops together.
 */
#include "game/world/clCityManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/core/clEngineParts.h"
#include "game/core/clGameRefs.h"
#include "game/world/clCityCharacter.h"
#include "game/world/clMainCamera.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clCityManager) {
  b.Base<clWorldLocation>();
  b.Field("cityRoots", &clCityManager::cityRoots);
  b.Field("scavengerAIPrefabs", &clCityManager::scavengerAIPrefabs);
  b.Field("scavengerAISpawnPoints", &clCityManager::scavengerAISpawnPoints);
}

namespace {

// Camera and entries are both brought to height 0, so culling distances are horizontal and a high
// camera does not shrink the visible radius.
glm::vec3 AtGround(glm::vec3 p) {
  p.y = 0;
  return p;
}

}  // namespace

// --- culling -----------------------------------------------------------------

bool clCityManager::mIsInView(const glm::vec3& cameraAtGround, const glm::vec3& cameraForward,
                              const glm::vec3& entry, float limit, bool byDirection) {
  const glm::vec3 toEntry = entry - cameraAtGround;
  const float d = std::sqrt(toEntry.x * toEntry.x + toEntry.y * toEntry.y + toEntry.z * toEntry.z);
  // The limit itself is already out of view: at a limit of 150, an entry 150 away is off.
  if (!(d < limit)) return false;
  if (!byDirection || d <= cNEAR_ANY_DIRECTION_DISTANCE) return true;
  // d > 25 here, so the direction is never of zero length.
  const glm::vec3 dir = toEntry / d;
  // The camera's forward keeps its pitch while dir is level, so looking down lowers the result: at
  // 45 degrees down, an entry straight ahead scores about 0.71, and one 60 degrees to the side
  // about 0.35, which is off.
  return dir.x * cameraForward.x + dir.y * cameraForward.y + dir.z * cameraForward.z > cVIEW_DOT_MIN;
}

// Entries are judged by the position stored when they were collected, so a renderer that has moved
// since is still measured from its old place.
void clCityManager::mCullList(std::vector<stEntry>& list, float limit, bool byDirection) const {
  const platform::Transform* cam = pCamera.Get();
  if (!cam) return;
  const glm::vec3 c = AtGround(cam->Position());
  const glm::vec3 forward = cam->Forward();
  for (stEntry& e : list) {
    platform::Drawable* r = e.pRenderer.Get();
    if (!r) continue;
    const bool on = mIsInView(c, forward, e.pPosition, limit, byDirection);
    if (r->Enabled() != on) r->SetEnabled(on);
  }
}

std::vector<clCityManager::stEntry>* clCityManager::mListFor(enPrgCtrl step) {
  switch (step) {
    case enPrgCtrl::Ground: return &pGround;
    case enPrgCtrl::Buildings: return &pBuildings;
    case enPrgCtrl::Terrain: return &pTerrain;
    case enPrgCtrl::Trees: return &pTrees;
    case enPrgCtrl::Vehicles: return &pVehicles;
    case enPrgCtrl::Props: return &pProps;
    case enPrgCtrl::Interactables: return &pInteractables;
    case enPrgCtrl::InBuildings: return &pInBuildings;
    default: return nullptr;
  }
}

// The limits are read anew at each step, so a changed limit takes effect when the cycle next
// reaches a list that uses it.
float clCityManager::mLimitFor(enPrgCtrl step) {
  switch (step) {
    case enPrgCtrl::Props: return cMAX_PROPS_DISTANCE;
    case enPrgCtrl::Interactables: return cMAX_INTERACTABLES_DISTANCE;
    case enPrgCtrl::InBuildings: return cMAX_IN_BUILDINGS_DISTANCE;
    default: return cMAX_DEFAULT_DISTANCE;
  }
}

bool clCityManager::mCullsByDirection(enPrgCtrl step) {
  return step != enPrgCtrl::Ground && step != enPrgCtrl::Buildings;
}

// Null leads back to Null and has no list, so the cycle does not run until Start sets Ground. A
// new step needs its place here as well as in mListFor, or its list is never reached.
clCityManager::enPrgCtrl clCityManager::mNextStep(enPrgCtrl step) {
  switch (step) {
    case enPrgCtrl::Ground: return enPrgCtrl::Buildings;
    case enPrgCtrl::Buildings: return enPrgCtrl::Terrain;
    case enPrgCtrl::Terrain: return enPrgCtrl::Trees;
    case enPrgCtrl::Trees: return enPrgCtrl::Vehicles;
    case enPrgCtrl::Vehicles: return enPrgCtrl::Props;
    case enPrgCtrl::Props: return enPrgCtrl::Interactables;
    case enPrgCtrl::Interactables: return enPrgCtrl::InBuildings;
    case enPrgCtrl::InBuildings: return enPrgCtrl::Ground;
    default: return enPrgCtrl::Null;
  }
}

// Once set, the handle is kept; until then each call asks the shared registry again, which lets
// Update pick up a camera that arrives late.
bool clCityManager::mFindCamera() {
  if (pCamera) return true;
  pCamera = clGameRefs::pMainCamera.pTransform;
  return static_cast<bool>(pCamera);
}

void clCityManager::mCollect(const char* name, std::vector<stEntry>& out, std::vector<stEntry>* interior) {
  const size_t before = out.size();
  if (platform::Object* child = GetObject().FindChild(name))
    for (platform::Drawable* r : child->GetComponentsInChildren<platform::Drawable>(true)) {
      r->castShadows = false;
      r->receiveShadows = false;
      stEntry e{AtGround(r->GetTransform().Position()), platform::Handle<platform::Drawable>(r)};
      if (interior && r->GetObject().CompareTag(cTAG_BUILDING_INTERIOR_PROP))
        interior->push_back(e);
      else
        out.push_back(e);
    }
  // Only what went to `out` is counted, so interior props are missing from the figure logged for
  // Buildings.
  platform::log::Info(std::string(name) + ": Added -> " + std::to_string(out.size() - before));
}

void clCityManager::mCollectRenderers() {
  mCollect("Buildings", pBuildings, &pInBuildings);
  mCollect("Ground", pGround, nullptr);
  mCollect("Trees", pTrees, nullptr);
  mCollect("Props", pProps, nullptr);
  mCollect("Vehicles", pVehicles, nullptr);
  mCollect("Terrain", pTerrain, nullptr);
  mCollect("Interactables", pInteractables, nullptr);
}

void clCityManager::Start() {
  mFindCamera();
  mCollectRenderers();
  pPrgCtrl = enPrgCtrl::Ground;
}

void clCityManager::Update() {
  // The timer runs only while the list has entries, and it restarts from zero after each report
  // instead of carrying the excess over.
  if (scavengerAIList && !scavengerAIList->empty()) {
    reportElapsed_ += GetScene().GetTime().deltaTime;
    if (reportElapsed_ >= cSCAVENGER_REPORT_SECONDS) {
      reportElapsed_ = 0;
      platform::log::Info(mScavengerReport());
    }
  }
  // The camera may come after the city (a world built before its camera);
  // without it nothing is culled, everything stays as it is.
  if (!mFindCamera()) return;
  if (std::vector<stEntry>* list = mListFor(pPrgCtrl))
    mCullList(*list, mLimitFor(pPrgCtrl), mCullsByDirection(pPrgCtrl));
  pPrgCtrl = mNextStep(pPrgCtrl);
}

// --- scavengers --------------------------------------------------------------

void clCityManager::SpawnScavengerAI() {
  // Spawning again without a terminate would lose track of the first lot,
  // which then could never be removed.
  if (scavengerAIList) TerminateScavengerAI();
  // The list exists from here on even if nothing spawns, so "spawned, but empty" differs from "not
  // spawned".
  scavengerAIList.emplace();
  spawnPositions_.clear();
  reportElapsed_ = 0;
  const int kinds = static_cast<int>(scavengerAIPrefabs.size());
  if (kinds == 0) {
    platform::log::Warning("City has no scavenger AI prefabs");
    return;
  }
  platform::Transform* parent = nullptr;
  if (clEngineParts* engine = clEngineParts::mFind(*this)) parent = &engine->GetTransform();
  int kind = platform::random().Range(0, kinds);
  for (const auto& h : scavengerAISpawnPoints) {
    // A point that fails the draw is skipped before the kind advances. With 3 kinds and a first
    // kind of 2, the points that pass get 2, 0, 1, 2 and so on, however many are skipped between
    // them.
    if (platform::random().Range(0, 100) >= cSPAWN_CHANCE) continue;
    if (const platform::Transform* point = h.Get())
      // A copy without its script is logged and removed there.
      if (clCityCharacter* s = clCityCharacter::mSpawn(GetScene(), scavengerAIPrefabs[kind], *point, parent)) {
        // Both lists must grow together, since mScavengerReport pairs them by index; a failed
        // spawn adds to neither.
        scavengerAIList->emplace_back(s);
        spawnPositions_.push_back(point->Position());
      }
    // An empty point handle or a failed spawn still uses up its kind.
    kind = (kind + 1) % kinds;
  }
}

void clCityManager::TerminateScavengerAI() {
  if (!scavengerAIList) return;
  clCityCharacter::mTerminate(*scavengerAIList);
  scavengerAIList.reset();
  spawnPositions_.clear();
}

std::string clCityManager::mScavengerReport() const {
  int alive = 0, withPath = 0, moved = 0;
  float distance = 0;
  if (scavengerAIList)
    for (size_t i = 0; i < scavengerAIList->size(); ++i) {
      const clCityCharacter* s = (*scavengerAIList)[i].Get();
      // Scavengers that are gone keep their slot, so the index still matches spawnPositions_.
      if (!s) continue;
      ++alive;
      if (s->mHasPath()) ++withPath;
      const glm::vec3 d = s->GetTransform().Position() - spawnPositions_[i];
      const float walked = std::sqrt(d.x * d.x + d.z * d.z);
      // Small shifts do not count as moved but do enter the sum: walks of 0.3 and 2.0 give one off
      // its spawn point and 2.3 units in all. Height is left out of both.
      if (walked > 0.5f) ++moved;
      distance += walked;
    }
  char tail[48];
  std::snprintf(tail, sizeof tail, " (%.1f units in all)", distance);
  return "CITY: scavengers " + std::to_string(alive) + ", with a path " + std::to_string(withPath) +
         ", off their spawn points " + std::to_string(moved) + tail;
}

// The result is packed, so its indices do not match scavengerAIList once a scavenger has gone. The
// raw pointers are for immediate use; keep a handle for anything longer.
std::vector<clCityCharacter*> clCityManager::mScavengers() const {
  std::vector<clCityCharacter*> out;
  if (scavengerAIList)
    for (const auto& h : *scavengerAIList)
      if (clCityCharacter* s = h.Get()) out.push_back(s);
  return out;
}
