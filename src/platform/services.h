#pragma once
// The engine's services, handed to the game through the scene. Each
// pointer may be null where the application runs without that service.
namespace platform {

namespace audio { class AudioDevice; }
namespace render { class Renderer; }
namespace physics { class PhysicsWorld; }
namespace input { class Input; }
namespace anim { class Animator; }

struct Services {
  audio::AudioDevice* audio = nullptr;
  render::Renderer* renderer = nullptr;
  physics::PhysicsWorld* physics = nullptr;
  input::Input* input = nullptr;
};

}  // namespace platform
