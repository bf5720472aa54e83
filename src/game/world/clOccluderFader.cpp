/*
 * Finds meshes standing between the main camera and the player and swaps their materials for
 * see-through copies until the view is clear. Every few frames a check brings the candidate list
 * and its ground grid up to date, tests nearby candidates against two sight lines and sets the
 * blocking flags. The fade step runs every frame, reads those flags, moves the alphas and puts the
 * original materials back at full alpha. The list, the grid and the moved indices refer to one
 * another by index, so they are rebuilt together.
 */
#include "game/world/clOccluderFader.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "game/core/clEngineParts.h"
#include "game/core/clEngineStatics.h"
#include "game/core/clGameRefs.h"
#include "game/core/clLevelDirector.h"
#include "game/world/clMainCamera.h"
#include "game/world/clTransparentBuilding.h"
#include "platform/render/camera.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clOccluderFader) {}

namespace {

// Where the segment from a to b (0 … 1) enters and leaves a box; false when
// it misses it.
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& lo, const glm::vec3& hi) {
  // Each axis narrows the stretch of the segment that lies inside the box. Going from x 0 to 10
  // past a box at 4 to 6 leaves 0.4 to 0.6; if another axis allows just 0.7 to 0.9, the stretches
  // do not overlap and it is a miss.
  float enter = 0, leave = 1;
  const glm::vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to this axis would divide by nearly zero, so it is enough to ask whether
    // it starts between the two faces.
    if (std::abs(d[i]) < 1e-9f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - a[i]) / d[i];
    float t1 = (hi[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

const platform::Component* CurrentPlayer() {
  const clEngineParts* engine = clEngineParts::mCurrent();
  return engine ? engine->mPlayer() : nullptr;
}

glm::vec3 AxisScales(const glm::mat4& m) {
  // The length of a matrix column is the scale along that axis, without its sign.
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Squared distance from a point to the segment from a along dir (unit) for `reach`.
float SquaredDistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& dir, float reach) {
  // Clamping keeps the nearest point on the segment, so things behind the eye or past the end are
  // measured to that end.
  const float along = std::clamp(glm::dot(p - a, dir), 0.0f, reach);
  const glm::vec3 d = p - (a + dir * along);
  return glm::dot(d, d);
}

// One transparent material is enough to leave the whole renderer as it is.
bool SeeThroughAlready(const platform::MeshRenderer& r) {
  const size_t n = std::max<size_t>(1, r.sharedMaterials.size());
  for (size_t i = 0; i < n; ++i)
    if (r.MaterialFor(i).IsTransparent()) return true;
  return false;
}

}  // namespace

bool clOccluderFader::mBlocksSight(const platform::MeshRenderer& renderer, const glm::vec3& eye,
                                   const glm::vec3& target, float radius) {
  if (!renderer.mesh || renderer.mesh->indices.empty()) return false;
  const glm::vec3 line = target - eye;
  const float length = glm::length(line);
  // The line stops short of the player: what the player stands on or
  // leans against is not in the way.
  const float reach = length - radius;
  // Written as a negation so that NaN is turned away too, along with an eye already within the
  // radius of the target.
  if (!(reach > 0) || !std::isfinite(reach)) return false;
  const glm::vec3 dir = line / length;
  const glm::vec3 end = eye + dir * reach;

  // A cheap look first: the mesh's bounding sphere against the line.
  const glm::mat4& m = renderer.GetTransform().LocalToWorld();
  const platform::render::Bounds& b = renderer.mesh->GetBounds();
  const glm::vec3 scale = AxisScales(m);
  const glm::vec3 centre = glm::vec3(m * glm::vec4(b.Center(), 1));
  // The largest axis scale makes the sphere cover a mesh that is stretched unevenly.
  const float sphere = glm::length(b.Extents()) * std::max({scale.x, scale.y, scale.z});
  if (SquaredDistanceToSegment(centre, eye, dir, reach) > (sphere + radius) * (sphere + radius)) return false;

  // Then the line in the mesh's own space against its box, widened by the
  // radius along each of its axes.
  if (std::abs(glm::determinant(glm::mat3(m))) < 1e-12f) return false;
  const glm::mat4 inv = glm::inverse(m);
  // The box is in mesh units, so the world radius is divided by the scale: 0.4 at scale 2 becomes
  // 0.2. The lower bound on the scale avoids dividing by zero.
  const glm::vec3 pad = radius / glm::max(scale, glm::vec3(1e-6f));
  return SegmentHitsBox(glm::vec3(inv * glm::vec4(eye, 1)), glm::vec3(inv * glm::vec4(end, 1)), b.min - pad,
                        b.max + pad);
}

float clOccluderFader::mAlphaOf(const platform::MeshRenderer& renderer) const {
  for (const stFaded& f : faded_)
    if (f.renderer.Get() == &renderer) return f.alpha;
  return 1;
}

// Works on clones, because changing a shared material would fade its other users as well. Call it
// just once per fade: a second call would store the ghosts as the originals.
void clOccluderFader::mFadeOut(platform::MeshRenderer& renderer) {
  stFaded f;
  f.renderer = platform::Handle<platform::MeshRenderer>(&renderer);
  f.original = renderer.sharedMaterials;
  const size_t n = std::max<size_t>(1, f.original.size());
  for (size_t i = 0; i < n; ++i) {
    platform::render::MaterialPtr ghost = renderer.MaterialFor(i).Clone();
    ghost->transparent = true;
    f.baseAlpha.push_back(ghost->color.a);
    f.ghost.push_back(std::move(ghost));
  }
  renderer.sharedMaterials = f.ghost;
  faded_.push_back(std::move(f));
}

const platform::Transform* clOccluderFader::mMapRoot() {
  const clEngineParts* engine = clEngineParts::mCurrent();
  const clLevelDirector* director = engine ? engine->mDirector() : nullptr;
  return director ? director->mMapRoot() : nullptr;
}

const platform::Transform* clOccluderFader::mPoolRoot() {
  const clEngineParts* engine = clEngineParts::mCurrent();
  return engine ? engine->mPoolRoot() : nullptr;
}

void clOccluderFader::stCandidate::TransformChanged() {
  // The flag lets an index into the moved list once, however often the transform changes between
  // two checks.
  if (moved) return;
  moved = true;
  owner->moved_.push_back(index);
}

int64_t clOccluderFader::mCellIndex(float v) {
  // Floor keeps cells even across zero: -1 falls in cell -1 and 1 in cell 0. The clamp keeps the
  // result within 32 bits, which the key relies on.
  return static_cast<int64_t>(std::floor(std::clamp(v / cCELL_SIZE, -1e9f, 1e9f)));
}

// The x index fills the upper half and the z index the lower. With indices held to a billion
// either way, two cells cannot share a key, and none can equal kBigCell.
int64_t clOccluderFader::mCellKey(int64_t cx, int64_t cz) { return (cx << 32) ^ (cz & 0xffffffff); }

void clOccluderFader::mFile(stCandidate& c) {
  platform::MeshRenderer* r = c.renderer.Get();
  const platform::render::Mesh* mesh = r ? r->mesh.get() : nullptr;
  if (!mesh) {
    c.radius = -1;
    return;
  }
  const glm::mat4& m = r->GetTransform().LocalToWorld();
  const platform::render::Bounds& b = mesh->GetBounds();
  const glm::vec3 scale = AxisScales(m);
  c.centre = glm::vec3(m * glm::vec4(b.Center(), 1));
  c.radius = glm::length(b.Extents()) * std::max({scale.x, scale.y, scale.z});
  // Something broken (no finite place) is never in the way.
  if (!std::isfinite(c.radius) || !std::isfinite(c.centre.x) || !std::isfinite(c.centre.z)) {
    c.radius = -1;
    return;
  }
  // Filed by its centre alone, so a thing may reach up to one cell beyond its own; the search in
  // mCheck widens its range to match.
  c.cell = c.radius > cCELL_SIZE ? kBigCell : mCellKey(mCellIndex(c.centre.x), mCellIndex(c.centre.z));
  grid_[c.cell].push_back(c.index);
}

void clOccluderFader::mUnfile(const stCandidate& c) {
  // Uses the cell and radius of the last filing, so it must run before mFile overwrites them. A
  // negative radius means it was never put in the grid.
  if (c.radius < 0) return;
  auto it = grid_.find(c.cell);
  if (it == grid_.end()) return;
  std::erase(it->second, c.index);
}

void clOccluderFader::mRefreshCandidates(const platform::Transform* map, const platform::Transform* pool) {
  const uint64_t version = GetScene().ComponentsVersion();
  const bool sameRoots = map == candidatesMap_ && pool == candidatesPool_;
  // With the same roots and a changed version, checks are counted and the thousandth rebuilds the
  // list. At one check in six frames that is about 6000 frames.
  if (sameRoots && (version == candidatesVersion_ || ++checksSinceListed_ < cLIST_EVERY_CHECKS)) return;
  checksSinceListed_ = 0;
  candidatesVersion_ = version;
  candidatesMap_ = map;
  candidatesPool_ = pool;
  candidates_.clear();
  grid_.clear();
  moved_.clear();
  for (const platform::Transform* root : {map, pool}) {
    if (!root) continue;
    for (platform::MeshRenderer* r : root->GetObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
      // Held by pointer, so the address handed to Watch stays valid when the vector grows.
      auto c = std::make_unique<stCandidate>();
      c->owner = this;
      c->index = candidates_.size();
      c->renderer = platform::Handle<platform::MeshRenderer>(r);
      r->GetTransform().Watch(*c);
      mFile(*c);
      c->moved = false;
      candidates_.push_back(std::move(c));
    }
  }
}

void clOccluderFader::mRefileMoved() {
  for (size_t i : moved_) {
    stCandidate& c = *candidates_[i];
    mUnfile(c);
    mFile(c);
    c.moved = false;
  }
  moved_.clear();
}

void clOccluderFader::mCheck(const glm::vec3& eye, const glm::vec3& feet, const platform::Transform* player) {
  // Cleared first and raised again below, so an early return leaves everything fading back in.
  for (stFaded& f : faded_) f.blocking = false;
  mRefreshCandidates(mMapRoot(), mPoolRoot());
  mRefileMoved();
  const clMainCamera* main = clGameRefs::pMainCamera.pScript.Get();
  const platform::Camera* camera = main ? main->pCamera.Get() : nullptr;
  const glm::vec3 low = feet + glm::vec3(0, cSIGHT_LOW, 0);
  const glm::vec3 high = feet + glm::vec3(0, cSIGHT_HIGH, 0);
  // Both sight lines lie within this much of the one to their middle.
  const glm::vec3 middle = (low + high) * 0.5f;
  const float length = glm::length(middle - eye);
  if (!(length > 1e-4f) || !std::isfinite(length)) return;
  const glm::vec3 dir = (middle - eye) / length;
  // The half gap between the lines is added to the sight radius: 0.4 + 0.8 / 2 = 0.8. One distance
  // test can then rule out both lines.
  const float width = cSIGHT_RADIUS + (cSIGHT_HIGH - cSIGHT_LOW) * 0.5f;

  const auto look = [&](size_t i) {
    const stCandidate& c = *candidates_[i];
    const float reach = c.radius + width;
    if (c.radius < 0 || SquaredDistanceToSegment(c.centre, eye, dir, length) > reach * reach) return;
    platform::MeshRenderer* r = c.renderer.Get();
    if (!r || !r->Visible()) return;
    if (camera && !camera->DrawsLayer(r->GetObject().Layer())) return;
    if (!mBlocksSight(*r, eye, low, cSIGHT_RADIUS) && !mBlocksSight(*r, eye, high, cSIGHT_RADIUS)) return;
    const platform::Transform& t = r->GetTransform();
    if (player && t.IsChildOf(player)) return;
    if (clTransparentBuilding::mIsBuildingPart(t)) return;
    // Looked up before the transparency test, since a faded renderer wears transparent ghosts and
    // would otherwise be passed over and begin to return while still in the way.
    auto known = std::find_if(faded_.begin(), faded_.end(), [r](const stFaded& f) { return f.renderer.Get() == r; });
    if (known != faded_.end()) known->blocking = true;
    else if (!SeeThroughAlready(*r)) mFadeOut(*r);
  };
  // The cells the sight lines cross, and those beside them whose things
  // (at most a cell across) may reach over.
  const float pad = width + cCELL_SIZE;
  const int64_t loX = mCellIndex(std::min(eye.x, middle.x) - pad), hiX = mCellIndex(std::max(eye.x, middle.x) + pad);
  const int64_t loZ = mCellIndex(std::min(eye.z, middle.z) - pad), hiZ = mCellIndex(std::max(eye.z, middle.z) + pad);
  if (auto it = grid_.find(kBigCell); it != grid_.end())
    for (size_t i : it->second) look(i);
  // A camera far off (a broken value) has nothing sensible in between.
  if (hiX - loX > cMAX_CELLS_ACROSS || hiZ - loZ > cMAX_CELLS_ACROSS) return;
  for (int64_t cx = loX; cx <= hiX; ++cx)
    for (int64_t cz = loZ; cz <= hiZ; ++cz)
      if (auto it = grid_.find(mCellKey(cx, cz)); it != grid_.end())
        for (size_t i : it->second) look(i);
}

bool clOccluderFader::mStep(stFaded& f, float dt) {
  platform::MeshRenderer* r = f.renderer.Get();
  if (!r) return false;
  // Something else gave it other materials meanwhile: those stand.
  if (r->sharedMaterials != f.ghost) return false;
  // Fading out from 1 to 0.3 takes 0.7 / 5 = 0.14 seconds, and coming back 0.7 / 2 = 0.35 seconds.
  if (f.blocking) f.alpha = std::max(cFADED_ALPHA, f.alpha - cFADE_OUT_SPEED * dt);
  else f.alpha = std::min(1.0f, f.alpha + cFADE_IN_SPEED * dt);
  if (!f.blocking && f.alpha >= 1) {
    r->sharedMaterials = f.original;
    return false;
  }
  // Scales each copy's own alpha, so a material at 0.5 goes down to 0.15 and keeps its proportion
  // to the others.
  for (size_t i = 0; i < f.ghost.size(); ++i) f.ghost[i]->color.a = f.baseAlpha[i] * f.alpha;
  return true;
}

void clOccluderFader::mRestoreAll() {
  // Renderers that were given other materials meanwhile keep them.
  for (stFaded& f : faded_)
    if (platform::MeshRenderer* r = f.renderer.Get(); r && r->sharedMaterials == f.ghost) r->sharedMaterials = f.original;
  faded_.clear();
}

void clOccluderFader::Update() {
  const platform::Transform* eye = clGameRefs::pMainCamera.pTransform.Get();
  const platform::Component* player = CurrentPlayer();
  if (clEngineStatics::gameIsLive && eye && player) {
    // The counter starts at zero, so the first live frame checks at once and then every sixth one
    // does.
    if (--framesToCheck_ <= 0) {
      framesToCheck_ = cCHECK_EVERY_FRAMES;
      mCheck(eye->Position(), player->GetTransform().Position(), &player->GetTransform());
    }
  } else {
    // With no live game, eye or player nothing counts as blocking, and the step below brings the
    // faded ones back gradually.
    for (stFaded& f : faded_) f.blocking = false;
  }
  const float dt = GetScene().GetTime().deltaTime;
  std::erase_if(faded_, [this, dt](stFaded& f) { return !mStep(f, dt); });
}

// The fades advance in Update, so the originals are put back here at once.
void clOccluderFader::OnDisable() { mRestoreAll(); }
