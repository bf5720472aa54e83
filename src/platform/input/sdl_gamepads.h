#pragma once
// Gamepads through SDL's game controller API, plugged in and out while the
// game runs: every pad SDL knows a mapping for is opened as it arrives and
// closed as it leaves, and its buttons and axes go to the Input.
//
//   input::SdlGamepads pads(input);      // after the window (SDL is up)
//   window.PollEvents([&](const SDL_Event& e) { input.HandleSdlEvent(e); pads.HandleSdlEvent(e); });
#include <cstdint>
#include <memory>
#include <vector>

struct _SDL_GameController;
union SDL_Event;

namespace platform::input {

class Input;

class SdlGamepads {
 public:
  // Starts SDL's game controller system and opens the pads already there.
  // Where it cannot start: one warning, and no pad is ever seen.
  explicit SdlGamepads(Input& input);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  bool Ok() const { return started_; }
  int OpenCount() const { return static_cast<int>(open_.size()); }

  // Device added / removed, buttons and axes; other events are left alone.
  void HandleSdlEvent(const SDL_Event& event);

 private:
  struct Close {
    void operator()(_SDL_GameController* c) const;
  };
  struct Open {
    int32_t instance;
    std::unique_ptr<_SDL_GameController, Close> controller;
  };
  void OpenDevice(int deviceIndex);
  void CloseInstance(int32_t instance);

  Input& input_;
  bool started_ = false;
  std::vector<Open> open_;
};

}  // namespace platform::input
