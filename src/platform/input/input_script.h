#pragma once
// A timeline of touches and keys for headless runs, played into Input so a
// run can be repeated from its seed and its script:
//   { "frames": [ { "frame": 10,
//                   "touches": [ {"id": 0, "action": "press", "x": 384, "y": 300} ],
//                   "keys": [ {"key": "Space", "action": "down"} ] }, ... ] }
// Frame numbers are the scene's frame count (the first frame is 1; frame 0
// plays in the first frame). Touch actions: "press", "move", "release",
// "cancel"; x and y are pixels from the bottom-left, y up, and may be left
// out of "release" and "cancel". Key actions: "down", "up"; key names as in
// keys.h, any letter case. Gamepad events go in "pad":
//   "pad": [ {"action": "connect"}, {"button": "South", "action": "down"},
//            {"axis": "LeftY", "value": 1.0}, {"pad": 1, "action": "disconnect"} ]
// "pad" picks the pad (0 when left out); buttons and axes are named as in
// gamepad.h, buttons go "down" or "up", axis values run from -1 to 1 (y up).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/gamepad.h"
#include "platform/input/keys.h"
#include "platform/input/touch.h"

namespace platform::input {

class Input;

class InputScript {
 public:
  struct TouchEvent {
    int id = 0;
    TouchAction action = TouchAction::Press;
    bool hasPosition = false;
    glm::vec2 position{0, 0};
  };
  struct KeyEvent {
    Key key = Key::Unknown;
    bool down = false;
  };
  struct PadEvent {
    enum class Kind { Connect, Disconnect, Button, Axis };
    Kind kind = Kind::Connect;
    int pad = 0;
    PadButton button = PadButton::South;
    bool down = false;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;
  };
  struct Step {
    uint64_t frame = 0;
    std::vector<TouchEvent> touches;
    std::vector<KeyEvent> keys;
    std::vector<PadEvent> pads;
  };

  InputScript() = default;

  // Scripts are small; a larger file is refused rather than read.
  static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

  // A file that is missing, not a regular file (a folder, FIFO or device is
  // never read from), larger than kMaxFileBytes or not a valid script gives
  // one "ERROR: " log line and an empty script (Ok() false): nothing of it
  // is ever played.
  static InputScript Load(const std::filesystem::path& path);
  static InputScript Parse(std::string_view json, std::string_view label);

  bool Ok() const { return ok_; }
  const std::vector<Step>& Steps() const { return steps_; }
  // Frame of the last step; 0 when empty.
  uint64_t LastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

  // Queues every step up to and including this frame that has not been
  // played yet, in frame order (steps of one frame in file order).
  void Play(Input& input, uint64_t frame);
  bool Finished() const { return next_ >= steps_.size(); }
  void Rewind() { next_ = 0; }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool ok_ = false;
};

}  // namespace platform::input
