#pragma once
// The engine's services, handed to the game through the scene. The first
// four may be null where the application runs without that service. The
// device's are never null: each starts as this desktop's own, and a port
// or a test puts its own in its place (keeping it alive while it is set).
namespace platform {

namespace audio { class AudioDevice; }
namespace render { class Renderer; }
namespace physics { class PhysicsWorld; }
namespace input { class Input; }
namespace anim { class Animator; }
class Clock;
namespace device {
class Connectivity;
class ShareSheet;
class UrlOpener;
}  // namespace device
namespace social { class Service; }
namespace haptics { class Device; }
namespace video { enum class Backend; }

struct Services {
  Services();

  audio::AudioDevice* audio = nullptr;
  render::Renderer* renderer = nullptr;
  physics::PhysicsWorld* physics = nullptr;
  input::Input* input = nullptr;

  Clock* clock;                         // the local time
  device::Connectivity* connectivity;   // whether a network can be reached
  device::ShareSheet* share;            // hands a picture on
  social::Service* social;              // leaderboards and achievements
  haptics::Device* haptics;             // the vibration motor
  device::UrlOpener* urlOpener;         // shows a web page or a store page
  video::Backend video;                 // what the game's video players decode with
};

// The services of the scene made last that still lives, or the desktop's
// own when there is none: for game code that has no component at hand.
const Services& CurrentServices();

}  // namespace platform
