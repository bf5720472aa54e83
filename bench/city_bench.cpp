// The city's CPU cost per frame with 20 scavengers walking a baked
// navigation mesh while the player strolls round, against the 16.7 ms
// budget of a 60 Hz frame. Two cities: a block grid made here (64
// buildings, 160 searchable containers), and the game's own city template
// with its culling. Headless: physics, navigation, animation and the null
// renderer, the systems the game runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/core/clGameRefs.h"
#include "game/core/clMetaDataContainer.h"
#include "game/flow/clEngine.h"
#include "game/interactables/clInteractableSearch.h"
#include "game/player/clJumper.h"
#include "game/runobjects/clScavengerAI.h"
#include "game/world/clCityCharacter.h"
#include "game/world/clMainCamera.h"
#include "game/world/clWorld.h"
#include "platform/anim/animation_system.h"
#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/templates/template.h"

namespace {

constexpr double kBudgetSeconds = 1.0 / 60.0;
// Simulated time per step, passed to `scene.Frame` whatever the real time taken, so a slow machine
// still simulates the same amount of game time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kScavengers = 20;
constexpr int kBlocks = 8;            // buildings per side
// With buildings 14 wide, a pitch of 22 leaves streets 8 wide.
constexpr float kBlockPitch = 22.0f;  // building plus street
constexpr float kBuilding = 14.0f;

// Processor time summed over the threads of the process; time spent asleep or preempted adds
// nothing, so only differences between two calls mean anything here.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The world under test. `scene` holds raw pointers to the systems declared above it, and members
// are destroyed in reverse order, so the scene goes first; keep it below them. `surface`, `player`
// and `camera` point to things created in the scene and must not be used after it.
struct City {
  platform::physics::PhysicsWorld physics;
  platform::nav::NavSystem navigation;
  platform::anim::AnimationSystem animation;
  std::unique_ptr<platform::render::Renderer> renderer = platform::render::CreateRenderer(true, nullptr);
  platform::Scene scene;
  platform::nav::NavSurface* surface = nullptr;
  clJumper* player = nullptr;
  platform::Object* camera = nullptr;
  float playerAngle = 0;
  float ringRadius = 60;

  // `useTemplate`: the game's city ("World/City"); else the block grid.
  explicit City(bool useTemplate) {
    scene.GetServices().physics = &physics;
    scene.GetServices().renderer = renderer.get();
    scene.AddSystem(&physics);
    scene.AddSystem(&navigation);
    scene.AddSystem(&animation);
    scene.AddSystem(renderer.get());
    // A fixed seed, set before anything is spawned, so that runs start from the same random
    // sequence.
    platform::random().Seed(11);

    clWorld* world = scene.CreateObject("World").AddComponent<clWorld>();
    world->activeLocation = clWorld::eWorldLocation::cLOCATION_CITY;
    scene.CreateObject("MetaData").AddComponent<clMetaDataContainer>()->spawnableLootInteractable.path =
        "Game/Scavengers/ScavengerLoot";
    platform::Object& root = scene.CreateObject("Engine");
    clEngine* engine = root.AddComponent<clEngine>();
    // Engine and player are switched off before the first frame: they are there to be looked up,
    // while `Frame` moves the player by hand.
    engine->SetEnabled(false);
    clGameRefs::pEngine.mAssign(root);
    player = scene.CreateObject("Player", &root.GetTransform()).AddComponent<clJumper>();
    player->SetEnabled(false);
    engine->jumper = platform::Handle<clJumper>(player);
    // A child of the player, so it follows the walk from 7 up and 7.5 behind, tilted 40 degrees,
    // and what it sees changes as the player goes round.
    camera = &scene.CreateObject("MainCamera", &player->GetTransform());
    camera->GetTransform().SetLocalPosition({0, 7, -7.5f});
    camera->GetTransform().SetLocalEulerAngles({40, 0, 0});
    camera->AddComponent<platform::Camera>()->farClipPlane = 200;
    clGameRefs::pMainCamera.mAssign(*camera);

    if (useTemplate) BuildFromTemplate();
    else BuildBlocks();
  }

  // Either early return leaves a city without scavengers and the ring at 60; without the template
  // `surface` stays null too, which `RunCity` allows for.
  void BuildFromTemplate() {
    platform::Object* city = scene.Instantiate("World/City");
    if (!city) return;
    surface = city->GetComponent<platform::nav::NavSurface>();
    std::vector<platform::Transform*> points;
    if (platform::Object* spawns = city->FindChild("SpawnPoints"))
      for (platform::Transform* p : spawns->GetTransform().Children()) points.push_back(p);
    if (points.empty()) return;
    for (int n = 0; n < kScavengers; ++n) {
      // More scavengers than points: the later ones stand a little aside.
      platform::Object& point = scene.CreateObject("SpawnPoint");
      // With 8 points, n = 17 takes point 17 % 8 = 1 and stands 17 / 8 = 2 steps of 1.5 aside, so
      // 3 units along x.
      point.GetTransform().SetPosition(points[n % points.size()]->Position() +
                                       glm::vec3(static_cast<float>(n / points.size()) * 1.5f, 0, 0));
      clCityCharacter::mSpawn(scene, "Game/Scavengers/Scavenger_" + std::to_string(n % 3), point.GetTransform());
    }
    ringRadius = 30;
  }

  void BuildBlocks() {
    // Ground, blocks of buildings with streets between, containers along
    // the streets.
    platform::Object& city = scene.CreateObject("City");
    // 8 * 22 / 2 = 88: the grid runs from -88 to 88 on both axes, with building centres from -77
    // to 77. The ground is 186 wide and its top lies at y = 0.
    const float half = kBlocks * kBlockPitch * 0.5f;
    Box(city, "Ground", {0, -0.5f, 0}, {half * 2 + 10, 1, half * 2 + 10});
    int containers = 0;
    for (int i = 0; i < kBlocks; ++i)
      for (int j = 0; j < kBlocks; ++j) {
        const glm::vec3 c(-half + (i + 0.5f) * kBlockPitch, 0, -half + (j + 0.5f) * kBlockPitch);
        // Heights cycle through 4, 6, 8, 10 and 12; i = 1, j = 2 gives 13 % 5 = 3, so 10. The
        // centre is raised by half of it to stand the building on the ground.
        const float height = 4.0f + static_cast<float>((i * 7 + j * 3) % 5) * 2.0f;
        Box(city, "Building", c + glm::vec3(0, height * 0.5f, 0), {kBuilding, height, kBuilding});
        // Two containers where i + j is even and three where it is odd: 32 * 2 + 32 * 3 = 160.
        for (int k = 0; k < 2 + (i + j) % 2; ++k) {
          // 7 to the wall plus 2 puts a container 9 from the centre, in the street, as the next
          // wall is 15 away.
          const float side = kBuilding * 0.5f + 2.0f;
          const glm::vec3 offsets[3] = {{side, 0, -3}, {-3, 0, side}, {-side, 0, 4}};
          platform::Object& box = scene.CreateObject("Container" + std::to_string(containers++));
          box.GetTransform().SetPosition(c + offsets[k]);
          box.AddComponent<clInteractableSearch>();
        }
      }
    surface = city.AddComponent<platform::nav::NavSurface>();

    for (int n = 0; n < kScavengers; ++n) {
      platform::Object& point = scene.CreateObject("SpawnPoint");
      const int i = n % 5, j = n / 5;
      // Five columns by four rows. z comes to -66, -22, 22 or 66, the middle lines of streets, so
      // no spawn point falls inside a building whatever its x.
      point.GetTransform().SetPosition({-half + (i * 1.7f + 1) * kBlockPitch, 0, -half + (j * 2.0f + 1) * kBlockPitch});
      clCityCharacter::mSpawn(scene, "Game/Scavengers/Scavenger_" + std::to_string(n % 3), point.GetTransform());
    }
  }

  static void Box(platform::Object& parent, const char* name, const glm::vec3& center, const glm::vec3& size) {
    platform::Object& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetPosition(center);
    o.AddComponent<platform::BoxCollider>()->size = size;
    o.AddComponent<platform::MeshRenderer>()->mesh = platform::render::LoadMesh("Cube");
    o.GetTransform().SetLocalScale(size);
    // The transform's scale now carries the size, so the collider must end as a unit cube;
    // otherwise the size would count twice.
    o.GetComponent<platform::BoxCollider>()->size = {1, 1, 1};
  }

  void Frame() {
    // The player walks the ring street, so scavengers meet it now and then.
    playerAngle += kFrame * 0.05f;
    // 0.05 rad/s is 3 units per second at radius 60 and 1.5 at radius 30. The 300 warm-up and 6000
    // measured frames make 105 s, or 5.25 rad, a little short of one lap.
    const glm::vec3 at(std::cos(playerAngle) * ringRadius, 0, std::sin(playerAngle) * ringRadius);
    clJumper::staticPlayerPosition = at;
    player->GetTransform().SetPosition(at);
    // Faces along the tangent, the direction of travel: at angle 0 the player stands on +x and
    // looks towards +z.
    player->GetTransform().LookAt(at + glm::vec3(-std::sin(playerAngle), 0, std::cos(playerAngle)));
    scene.Frame(kFrame);
  }

  // Counts scavengers really on the move; one with a path but slower than 0.1, as when blocked, is
  // left out.
  int Walking() {
    int n = 0;
    for (clScavengerAI* s : scene.FindObjectsOfType<clScavengerAI>())
      if (s->agent && s->agent->HasPath() && glm::length(s->agent->Velocity()) > 0.1f) ++n;
    return n;
  }
};

void RunCity(benchmark::State& state, bool useTemplate) {
  platform::log::SetStderr(false);
  if (useTemplate && !platform::templates::Exists("World/City")) {
    state.SkipWithError("no city template");
    platform::log::SetStderr(true);
    return;
  }
  {
    // The inner scope destroys the city before the global references are cleared below, and the
    // counters are filled inside it because they read from the city.
    City city(useTemplate);
    // The bake and the first seconds of seeking.
    for (int i = 0; i < 300; ++i) city.Frame();
    int walkingSeen = 0;
    const double start = CpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
      city.Frame();
      // A sample every 600 frames, ten in a run of 6000, keeps the cost of the search out of
      // nearly all frames.
      if (++frames % 600 == 0) walkingSeen = std::max(walkingSeen, city.Walking());
    }
    const double perFrame = (CpuSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["cpu_us_per_frame"] = perFrame * 1e6;
    state.counters["budget_ratio"] = perFrame / kBudgetSeconds;
    const bool baked = city.surface && city.surface->Mesh();
    state.counters["bake_ms"] = city.surface ? city.surface->LastBakeMilliseconds() : 0;
    state.counters["polygons"] = baked ? city.surface->Mesh()->PolygonCount() : 0;
    state.counters["agents"] = city.navigation.ActiveAgentCount();
    state.counters["walking_max"] = walkingSeen;
  }
  // These references outlive the city, and the next benchmark in this process assigns its own.
  clGameRefs::pEngine.mClear();
  clGameRefs::pMainCamera.mClear();
  platform::log::SetStderr(true);
}

void BM_CityFrame(benchmark::State& state) { RunCity(state, false); }
void BM_CityTemplateFrame(benchmark::State& state) { RunCity(state, true); }
// The fixed count gives both cities the same 100 s of game time, and spares the library trial runs
// that would each build and bake a city again.
BENCHMARK(BM_CityFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_CityTemplateFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
