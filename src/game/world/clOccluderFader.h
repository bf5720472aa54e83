#pragma once
// Keeps the player in sight on a level: whatever of the level's map or the
// run's pool stands between the main camera and the player (a tree, a prop,
// the house, a felled trunk) fades to a ghost while it is in the way and
// comes back once it is not. The city's buildings have their own
// see-through (clTransparentBuilding) and are left to it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clOccluderFader : public platform::Component {
 public:
  static constexpr float cFADED_ALPHA = 0.3f;
  // Alpha per second: out quickly, back gently.
  static constexpr float cFADE_OUT_SPEED = 5.0f;
  static constexpr float cFADE_IN_SPEED = 2.0f;
  // The sight lines run to the player's knees and head.
  static constexpr float cSIGHT_LOW = 0.8f;
  static constexpr float cSIGHT_HIGH = 1.6f;
  // Half the player's width: a line that passes this close still hides it.
  static constexpr float cSIGHT_RADIUS = 0.4f;
  // The sight lines are checked every few frames; the fades move every frame.
  static constexpr int cCHECK_EVERY_FRAMES = 6;
  // What can stand in the way is found through a grid of square cells on
  // the ground, this wide; anything larger is looked at on every check.
  static constexpr float cCELL_SIZE = 2.0f;
  static constexpr int64_t cMAX_CELLS_ACROSS = 64;
  // What can stand in the way is listed again at once for a new map; a map
  // gains no renderers in play, so otherwise (once something was made or
  // destroyed anywhere) only every so many checks, for safety.
  static constexpr int cLIST_EVERY_CHECKS = 1000;

  void Update() override;
  void OnDisable() override;

  // Whether the renderer's mesh, widened by `radius`, stands on the line
  // from `eye` to `target` before the line comes within `radius` of it.
  static bool mBlocksSight(const platform::MeshRenderer& renderer, const glm::vec3& eye, const glm::vec3& target,
                           float radius);
  // How far a renderer is faded: 1 when it is not (or no longer) faded.
  float mAlphaOf(const platform::MeshRenderer& renderer) const;
  size_t mFadedCount() const { return faded_.size(); }

 private:
  struct stFaded {
    platform::Handle<platform::MeshRenderer> renderer;
    std::vector<platform::render::MaterialPtr> original;  // given back when it has faded in
    std::vector<platform::render::MaterialPtr> ghost;     // see-through copies, drawn meanwhile
    std::vector<float> baseAlpha;                         // each copy's own alpha, unfaded
    float alpha = 1;
    bool blocking = true;
  };

  // A mesh renderer of the map or the pool, filed in the grid by its
  // bounding sphere; it hears when it moves, so only what moved is filed
  // again.
  struct stCandidate : platform::TransformWatcher {
    clOccluderFader* owner = nullptr;
    size_t index = 0;
    platform::Handle<platform::MeshRenderer> renderer;
    glm::vec3 centre{0};
    float radius = -1;  // below 0: nothing to draw
    int64_t cell = 0;   // kBigCell: larger than a cell
    bool moved = true;
    void TransformChanged() override;
  };
  static constexpr int64_t kBigCell = INT64_MIN;

  // Lists them again when the map changed, or something was made or
  // destroyed and the list is old enough.
  void mRefreshCandidates(const platform::Transform* map, const platform::Transform* pool);
  // Measures what moved again and files it in its cell.
  void mRefileMoved();
  void mFile(stCandidate& c);
  void mUnfile(const stCandidate& c);
  // Marks what blocks the sight lines now; what newly does starts to fade.
  void mCheck(const glm::vec3& eye, const glm::vec3& feet, const platform::Transform* player);
  void mFadeOut(platform::MeshRenderer& renderer);
  // Moves each fade one frame; false once a renderer is back (or gone).
  bool mStep(stFaded& f, float dt);
  void mRestoreAll();
  // The level's map and the pool, the parents of what can stand in the way.
  static const platform::Transform* mMapRoot();
  static const platform::Transform* mPoolRoot();
  static int64_t mCellIndex(float v);
  static int64_t mCellKey(int64_t cx, int64_t cz);

  std::vector<stFaded> faded_;
  std::vector<std::unique_ptr<stCandidate>> candidates_;
  std::unordered_map<int64_t, std::vector<size_t>> grid_;  // cell → candidates
  std::vector<size_t> moved_;
  uint64_t candidatesVersion_ = ~uint64_t{0};
  const platform::Transform* candidatesMap_ = nullptr;
  const platform::Transform* candidatesPool_ = nullptr;
  int checksSinceListed_ = 0;
  int framesToCheck_ = 0;
};
