#pragma once
// The adaptive quality controller's debug switch, apart from the controller
// (flow/clRealtimeConfig, which names it clRealtimeConfig::useRealtimeConfig),
// so that the options screen can invert it.
struct clRealtimeConfigStatics {
  // Toggled by a debug command; the controller itself does not read it.
  static inline bool useRealtimeConfig = false;
};
