#pragma once
// The run engine's global switches. They live here, apart from the engine
// component itself, so the core utilities (the interpolator above all) can
// read them without depending on the whole engine.

struct clEngineStatics {
  // Multiplies the frame time of every interpolator that asks for it.
  static inline float scrollFactor = 1;
  // The run is being played.
  static inline bool gameIsLive = false;
  // This run is the tutorial.
  static inline bool tutorialModeActive = false;
};
