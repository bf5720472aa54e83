#pragma once
// An animation clip: a length, a loop flag, named events at times, and a
// few keyframed channels that move child transforms (enough to make a
// swing visible without skinned meshes).
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace platform::anim {

// The one argument an event hands its handler, if any.
enum class EventArg { None, String, Float, Int };

struct ClipEvent {
  float time = 0;    // seconds into the clip
  std::string name;  // handler called on the animator's object
  EventArg arg = EventArg::None;
  std::string stringArg;
  float floatArg = 0;
  int intArg = 0;
};

enum class ChannelProperty { Position, Rotation, Scale };

struct Key {
  float time = 0;  // seconds into the clip
  glm::vec3 value{0};
};

// Drives one local property of the transform at `path` below the
// animator's object ("" is the object itself). Rotation keys are Euler
// degrees, so a key may turn further than half a circle from the last.
struct Channel {
  std::string path;
  ChannelProperty property = ChannelProperty::Rotation;
  std::vector<Key> keys;

  // Linear between keys, held before the first and after the last.
  // Expects keys sorted by time (Clip::Prepare sorts them).
  glm::vec3 Sample(float time) const;
};

// Clips shorter than this are played as this long: a zero-length loop
// would never finish a frame.
inline constexpr float kMinClipLength = 1e-3f;

struct Clip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<ClipEvent> events;
  std::vector<Channel> channels;

  // Makes the clip safe to play: length at least kMinClipLength, event and
  // key times inside the clip, events and keys in time order (equal times
  // keep their written order).
  void Prepare();
};

// One pass of an event over its time.
struct EventHit {
  double time;  // playing time, seconds since the state was entered
  size_t event;  // index into the clip's events
};

// The passes of `events` (sorted by time, inside [0, length]) while the
// playing time goes from `from` to `to` (seconds since the state was
// entered; from <= to), in time order. The start is included only when
// `includeFrom` is set, so consecutive spans never fire an event twice. A
// looping clip passes each event once per loop; a clip that does not loop
// passes each once, and then holds its last frame.
void CollectEventHits(const std::vector<ClipEvent>& events, float length, bool loop, double from, double to,
                      bool includeFrom, std::vector<EventHit>& out);

// Where in the clip a playing time falls.
float ClipTime(double playingTime, float length, bool loop);

}  // namespace platform::anim
