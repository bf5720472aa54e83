/*
 * Runs a pooled gold coin from hand-out to payment. Init marks it in play, StartEnemy puts it at
 * rest or throws it, and Process then moves it through its states. A touch only records the
 * collection; the gold is paid in a later Process, after which the coin returns itself to the
 * pool.
 */
#include "game/runobjects/clCoin.h"

#include "game/core/clGameDefs.h"
#include "game/runobjects/clRunTarget.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clCoin) {
  b.Base<clEnemyBase>();
  b.Field("coinMesh", &clCoin::coinMesh);
}

namespace {
constexpr float kArchStartSpeed = 25;
constexpr float kArchGravity = 85;
constexpr float kSpinDegreesPerSecond = 360;
constexpr float kRestingRotX = -90;
}  // namespace

void clCoin::Init() {
  clEnemyBase::Init();
  // Takes the coin out of the free ones: the factory steps only unavailable instances, and Kill
  // does nothing on an available one.
  isAvailable = false;
  currentState = STATE_HAS_INIT;
  hasBeenCollected = false;
}

void clCoin::StartEnemy(const glm::vec3& pos, const glm::vec3& aDir, int paramA, int) {
  GetTransform().SetPosition(pos);
  dir = aDir;
  platform::Transform* mesh = coinMesh.Get();
  // A paramA of -1 asks for a coin at rest; any other value throws it.
  if (paramA == -1) {
    rotX = kRestingRotX;
    newY = 0;
    if (mesh) {
      mesh->SetLocalPosition({0, 0, 0});
      mesh->SetLocalEulerAngles({kRestingRotX, 0, 0});
    }
    currentState = STATE_IDLE;
    return;
  }
  accel = kArchStartSpeed;
  newY = 1;
  if (mesh) mesh->SetLocalPosition({0, 1, 0});
  currentState = STATE_ARCH;
}

void clCoin::Process() {
  const float dt = GetScene().GetTime().deltaTime;
  if (currentState == STATE_ARCH) {
    // From height 1 at speed 25, the coin peaks near 4.7 and lands after about 0.63 s.
    accel -= kArchGravity * dt;
    newY += accel * dt;
    rotX += kSpinDegreesPerSecond * dt;
    if (newY <= 0) {
      newY = 0;
      rotX = kRestingRotX;
      // A coin touched in flight goes straight to payment instead of resting.
      currentState = hasBeenCollected ? STATE_DELIVER_PAYLOAD : STATE_IDLE;
    }
    // The object itself travels by dir per second, while only the mesh is given the arch's height
    // and spin.
    GetTransform().Translate(dir * dt);
    if (platform::Transform* mesh = coinMesh.Get()) {
      glm::vec3 p = mesh->LocalPosition();
      p.y = newY;
      mesh->SetLocalPosition(p);
      mesh->SetLocalEulerAngles({rotX, 0, 0});
    }
    return;
  }
  if (currentState == STATE_DELIVER_PAYLOAD) {
    // The payment is skipped if the player is gone or is no clRunTarget, but the coin is still
    // returned.
    if (auto* player = dynamic_cast<clRunTarget*>(jumper.Get())) player->CollectGold(cDEFAULT_GOLD_COIN_VALUE);
    mFireParticle(clGameDefs::cPARTICLE_COLLECT_COIN, GetTransform().Position(), false);
    Kill();
  }
}

void clCoin::mPlayerTouched() {
  // Repeated contacts before the payment must not start a second one.
  if (hasBeenCollected) return;
  hasBeenCollected = true;
  // An arching coin delivers when it lands.
  if (currentState == STATE_IDLE) currentState = STATE_DELIVER_PAYLOAD;
}

void clCoin::OnCollisionEnter(const platform::Collision& collision) {
  platform::Rigidbody* body = collision.GetRigidbody();
  if (body && body->GetObject().GetComponent<clRunTarget>()) mPlayerTouched();
}

// Damage sends the coin back to the pool without paying gold, and none of it counts as dealt.
float clCoin::NotifyTakeDamage(float) {
  Kill();
  return 0;
}

// The parking spot was given as a local position under the factory, so it is restored as one.
void clCoin::KillFX() { GetTransform().SetLocalPosition(defaultFactoryPosition); }
