/*
 * Reads a JSON timeline of touches, keys and pad events and feeds it into Input frame by frame.
 * Load reads the file under a size cap and passes its text to Parse, which keeps the script whole
 * or logs one error and drops all of it. Play walks a cursor over the steps sorted by frame, so a
 * step is injected once unless the script is rewound. It has to run before Input::NewFrame for its
 * events to reach that frame's snapshot.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/files/file_io.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace platform::input {
namespace {

using json = nlohmann::json;

// Action names must match exactly, in lower case.
std::optional<TouchAction> TouchActionFromName(const std::string& name) {
  if (name == "press") return TouchAction::Press;
  if (name == "move") return TouchAction::Move;
  if (name == "release") return TouchAction::Release;
  if (name == "cancel") return TouchAction::Cancel;
  return std::nullopt;
}

// Leaves out untouched when the member is absent, not a number or out of range.
bool ReadCoordinate(const json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  const double d = it->get<double>();
  // Checked as a double, before narrowing. Up to this limit a float still holds every whole number
  // exactly.
  if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
  out = static_cast<float>(d);
  return true;
}

// The member when it is a string, else "" (which names nothing).
std::string Text(const json& j, const char* key) {
  // On anything but an object, find returns end(), so a bare number in a list reads as an empty
  // name instead of throwing.
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The member when it is a whole number from 0 to the largest int: an id.
bool ReadIndex(const json& j, const char* key, int& out) {
  auto it = j.find(key);
  // A number written as 1.0 is a float to the JSON library and is refused here.
  if (it == j.end() || !it->is_number_integer()) return false;
  // An unsigned value too large for int64_t turns negative in this conversion, so the check below
  // refuses it too.
  const int64_t v = it->get<int64_t>();
  if (v < 0 || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// One entry of a step's "pad" list; false (and `error`) when it is none.
bool ReadPadEvent(const json& p, InputScript::PadEvent& ev, std::string& error) {
  using Kind = InputScript::PadEvent::Kind;
  if (!p.is_object()) {
    error = "a pad event must be an object";
    return false;
  }
  // Leaving "pad" out keeps the default pad 0, but a malformed value is an error rather than a
  // fallback to 0.
  if (p.contains("pad") && !ReadIndex(p, "pad", ev.pad)) {
    error = "\"pad\" must be a whole number, 0 or more";
    return false;
  }
  const std::string action = Text(p, "action");
  // The button is looked at first, so an entry with both "button" and "axis" is a button event and
  // its axis is ignored.
  if (p.contains("button")) {
    const std::optional<PadButton> button = PadButtonFromName(Text(p, "button"));
    if (!button) {
      error = "unknown pad button";
      return false;
    }
    if (action != "down" && action != "up") {
      error = "pad button action must be \"down\" or \"up\"";
      return false;
    }
    ev.kind = Kind::Button;
    ev.button = *button;
    ev.down = action == "down";
    return true;
  }
  if (p.contains("axis")) {
    const std::optional<PadAxis> axis = PadAxisFromName(Text(p, "axis"));
    if (!axis) {
      error = "unknown pad axis";
      return false;
    }
    // The range is the same for sticks and triggers; a trigger value below 0 passes here and is
    // clamped to 0 by Input::InjectPadAxis.
    if (!ReadCoordinate(p, "value", ev.value) || std::fabs(ev.value) > 1) {
      error = "a pad axis needs a \"value\" from -1 to 1";
      return false;
    }
    ev.kind = Kind::Axis;
    ev.axis = *axis;
    return true;
  }
  // Reached only without a button or an axis, where the action alone must say what happens.
  if (action == "connect" || action == "disconnect") {
    ev.kind = action == "connect" ? Kind::Connect : Kind::Disconnect;
    return true;
  }
  error = "a pad event needs a \"button\", an \"axis\" or the action \"connect\" or \"disconnect\"";
  return false;
}

// Fills `error` and returns false at the first thing that is not a script.
bool ReadSteps(const json& doc, std::vector<InputScript::Step>& steps, std::string& error) {
  // The tests run in this order because indexing a const object with a missing key is not allowed.
  // The same pattern guards the lookups in each entry below.
  if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array()) {
    error = "no \"frames\" list";
    return false;
  }
  size_t index = 0;
  for (const json& entry : doc["frames"]) {
    const std::string where = "frames[" + std::to_string(index++) + "]";
    // The signed read also catches numbers past the int64_t range, which come out negative, so the
    // unsigned read below gets a value that fits.
    if (!entry.is_object() || !entry.contains("frame") || !entry["frame"].is_number_integer() ||
        entry["frame"].get<int64_t>() < 0) {
      error = where + ": \"frame\" must be a whole number, 0 or more";
      return false;
    }
    InputScript::Step step;
    step.frame = entry["frame"].get<uint64_t>();
    if (entry.contains("touches")) {
      if (!entry["touches"].is_array()) {
        error = where + ": \"touches\" must be a list";
        return false;
      }
      for (const json& t : entry["touches"]) {
        InputScript::TouchEvent ev;
        if (!t.is_object() || !ReadIndex(t, "id", ev.id)) {
          error = where + ": a touch needs an \"id\" of 0 or more";
          return false;
        }
        const std::optional<TouchAction> action = TouchActionFromName(Text(t, "action"));
        if (!action) {
          error = where + ": touch action must be \"press\", \"move\", \"release\" or \"cancel\"";
          return false;
        }
        ev.action = *action;
        const bool needsPosition = ev.action == TouchAction::Press || ev.action == TouchAction::Move;
        // One coordinate calls for the other: a release with only "x" is refused, while a release
        // with neither passes and leaves hasPosition false.
        if (t.contains("x") || t.contains("y") || needsPosition) {
          if (!ReadCoordinate(t, "x", ev.position.x) || !ReadCoordinate(t, "y", ev.position.y)) {
            error = where + ": a touch needs numbers \"x\" and \"y\"";
            return false;
          }
          ev.hasPosition = true;
        }
        step.touches.push_back(ev);
      }
    }
    if (entry.contains("keys")) {
      if (!entry["keys"].is_array()) {
        error = where + ": \"keys\" must be a list";
        return false;
      }
      for (const json& k : entry["keys"]) {
        // No object test is needed here: an entry that is not an object has no "key" text and ends
        // as an unknown key.
        const std::optional<Key> key = KeyFromName(Text(k, "key"));
        if (!key) {
          error = where + ": unknown key";
          return false;
        }
        const std::string action = Text(k, "action");
        if (action != "down" && action != "up") {
          error = where + ": key action must be \"down\" or \"up\"";
          return false;
        }
        step.keys.push_back(InputScript::KeyEvent{*key, action == "down"});
      }
    }
    if (entry.contains("pad")) {
      if (!entry["pad"].is_array()) {
        error = where + ": \"pad\" must be a list";
        return false;
      }
      for (const json& p : entry["pad"]) {
        InputScript::PadEvent ev;
        if (!ReadPadEvent(p, ev, error)) {
          // ReadPadEvent reports the bare problem; the place is put in front here, as in
          // "frames[2]: unknown pad button".
          error = where + ": " + error;
          return false;
        }
        step.pads.push_back(ev);
      }
    }
    steps.push_back(std::move(step));
  }
  // Play stops at the first step that lies ahead and LastFrame reads the last one, so both need
  // ascending frames. The sort is stable to keep steps of one frame in file order.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const InputScript::Step& a, const InputScript::Step& b) { return a.frame < b.frame; });
  return true;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view label) {
  InputScript script;
  // With exceptions off, broken JSON comes back as a discarded value, which is tested below.
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  std::string error;
  if (doc.is_discarded()) {
    error = "not valid JSON";
  } else if (ReadSteps(doc, script.steps_, error)) {
    // An empty "frames" list also gets here: such a script is Ok() and Finished() from the start.
    script.ok_ = true;
    return script;
  }
  // ReadSteps appends as it goes, so a failure at the third entry leaves two steps behind; they
  // must not be played.
  script.steps_.clear();
  log::Error("Input script " + std::string(label) + ": " + error);
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
  // One byte over the cap tells a file that is too large.
  FileContents read = TryReadFile(path, kMaxFileBytes + 1);
  std::string problem = read.missing ? "cannot be read: " + read.reason : read.reason;
  // Exactly 16 MiB is accepted and one byte more is not. This message replaces any reason given by
  // the read.
  if (read.bytes && read.bytes->size() > kMaxFileBytes)
    problem = "larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB";
  if (!problem.empty()) {
    log::Error("Input script " + path.string() + ": " + problem);
    return {};
  }
  return Parse(std::string_view(reinterpret_cast<const char*>(read.bytes->data()), read.bytes->size()),
               path.string());
}

void InputScript::Play(Input& input, uint64_t frame) {
  // Takes overdue steps as well: if frame jumps from 3 to 6, the steps for 4, 5 and 6 are all
  // queued in this call. That is also how a step for frame 0 plays in frame 1.
  for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
    const Step& step = steps_[next_];
    // Within a step the touches go first, then keys, then pad events, whatever their order in the
    // JSON object.
    for (const TouchEvent& t : step.touches) {
      // The overload without a position lets a release or cancel end the touch where the finger
      // already is, rather than at (0, 0).
      if (t.hasPosition)
        input.InjectTouch(t.id, t.action, t.position);
      else
        input.InjectTouch(t.id, t.action);
    }
    for (const KeyEvent& k : step.keys) input.InjectKey(k.key, k.down);
    for (const PadEvent& p : step.pads) {
      switch (p.kind) {
        case PadEvent::Kind::Connect: input.InjectPadConnected(p.pad, true); break;
        case PadEvent::Kind::Disconnect: input.InjectPadConnected(p.pad, false); break;
        case PadEvent::Kind::Button: input.InjectPadButton(p.pad, p.button, p.down); break;
        case PadEvent::Kind::Axis: input.InjectPadAxis(p.pad, p.axis, p.value); break;
      }
    }
  }
}

}  // namespace platform::input
