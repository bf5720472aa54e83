#pragma once
// The city: the large scavenging area. It switches the renderers of its
// many objects on and off by distance and viewing direction, one list per
// frame, and spawns and removes the scavengers at its spawn points. Its
// distance limits are shared with the adaptive quality controller, which
// lowers them when frames get slow.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/world/clWorldLocation.h"
#include "platform/render/drawable.h"

class clCityCharacter;

class clCityManager : public clWorldLocation {
 public:
  // Which list is culled this frame.
  enum class enPrgCtrl : int {
    Null = 0,
    Ground = 1,
    Buildings = 2,
    Terrain = 3,
    Trees = 4,
    Vehicles = 5,
    Props = 6,
    Interactables = 7,
    InBuildings = 8,
  };

  struct stEntry {
    glm::vec3 pPosition{0, 0, 0};  // at height 0
    platform::Handle<platform::Drawable> pRenderer;
  };

  static constexpr float cDEFAULT_MAX_DEFAULT_DISTANCE = 200;
  static constexpr float cDEFAULT_MAX_IN_BUILDINGS_DISTANCE = 50;
  static constexpr float cDEFAULT_MAX_INTERACTABLES_DISTANCE = 50;
  static constexpr float cDEFAULT_MAX_PROPS_DISTANCE = 150;
  // Nearer than this a renderer stays on whichever way the camera looks.
  static constexpr float cNEAR_ANY_DIRECTION_DISTANCE = 25;
  // Further away, on only when within about 60 degrees of the view.
  static constexpr float cVIEW_DOT_MIN = 0.5f;
  // Out of 100: a spawn point gets a scavenger when the draw is below this.
  static constexpr int cSPAWN_CHANCE = 75;
  static inline const std::string cTAG_BUILDING_INTERIOR_PROP = "BuildingInteriorProp";
  // How often the log tells how the scavengers get on.
  static constexpr float cSCAVENGER_REPORT_SECONDS = 10;

  glm::vec3 cTARGET_POSITION{0, 0, 0};
  static inline float cMAX_DEFAULT_DISTANCE = cDEFAULT_MAX_DEFAULT_DISTANCE;
  static inline float cMAX_IN_BUILDINGS_DISTANCE = cDEFAULT_MAX_IN_BUILDINGS_DISTANCE;
  static inline float cMAX_INTERACTABLES_DISTANCE = cDEFAULT_MAX_INTERACTABLES_DISTANCE;
  static inline float cMAX_PROPS_DISTANCE = cDEFAULT_MAX_PROPS_DISTANCE;

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  platform::Handle<platform::Transform> pCamera;
  std::vector<stEntry> pGround;
  std::vector<stEntry> pBuildings;
  std::vector<stEntry> pTerrain;
  std::vector<stEntry> pTrees;
  std::vector<stEntry> pVehicles;
  std::vector<stEntry> pProps;
  std::vector<stEntry> pInteractables;
  std::vector<stEntry> pInBuildings;
  std::vector<platform::Handle<platform::Object>> cityRoots;
  // Resource paths of the scavenger kinds.
  std::vector<std::string> scavengerAIPrefabs;
  std::vector<platform::Handle<platform::Transform>> scavengerAISpawnPoints;
  // The spawned scavengers; none until the first spawn and after a
  // terminate. Weak: they belong to the world and go with it.
  std::optional<std::vector<platform::Handle<clCityCharacter>>> scavengerAIList;
  float pTime = 0;
  bool pShow = false;
  float pTimeDelay = 0;

  void Show() override { mShowWithRoots(cityRoots); }
  // Its scavengers go with it: they stand under the engine, not under the
  // city, and would be left behind in the next location.
  void Hide() override {
    TerminateScavengerAI();
    mHideWithRoots(cityRoots);
  }
  void SpawnScavengerAI() override;
  void TerminateScavengerAI() override;

  // The city's first active frame: finds the camera and collects the lists.
  void Start() override;
  // One list per frame, in the cycle of enPrgCtrl.
  void Update() override;

  // Whether a renderer at `entry` (height 0) is on, seen from a camera at
  // `cameraAtGround` (height 0) looking along `cameraForward`.
  static bool mIsInView(const glm::vec3& cameraAtGround, const glm::vec3& cameraForward, const glm::vec3& entry,
                        float limit, bool byDirection);
  // Culls one list now; null renderers (destroyed objects) are skipped.
  void mCullList(std::vector<stEntry>& list, float limit, bool byDirection) const;
  // The list and limit of a step; null for Null.
  std::vector<stEntry>* mListFor(enPrgCtrl step);
  static float mLimitFor(enPrgCtrl step);
  static bool mCullsByDirection(enPrgCtrl step);
  static enPrgCtrl mNextStep(enPrgCtrl step);
  // The scavengers still there.
  std::vector<clCityCharacter*> mScavengers() const;
  // "CITY: scavengers N, with a path P, off their spawn points M (D units
  // in all)", for the log.
  std::string mScavengerReport() const;

 private:
  void mCollectRenderers();
  // Renderers below the child `name`; interior props go to `interior` when given.
  void mCollect(const char* name, std::vector<stEntry>& out, std::vector<stEntry>* interior);
  bool mFindCamera();

  // Where each of scavengerAIList appeared, in the same order.
  std::vector<glm::vec3> spawnPositions_;
  float reportElapsed_ = 0;
};
