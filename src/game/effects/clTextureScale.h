#pragma once
// Rescales a texture in place, nearest-pixel or bilinear, splitting the
// destination rows over worker threads. Nothing in the game calls it; it
// is a tool for content code.
//
// One scaling runs at a time: a call made while another is in progress (on
// another thread) waits for it to finish, as both may touch the same
// texture.
#include "platform/render/texture.h"

class clTextureScale {
 public:
  enum class eMode { POINT, BILINEAR };

  // Destination rows start … end - 1 of one worker.
  struct ThreadData {
    int start = 0;
    int end = 0;
  };

  // False (texture unchanged, a warning logged) for a size below 1 or above
  // the texture limit.
  static bool Point(platform::render::Texture& tex, int newWidth, int newHeight);
  static bool Bilinear(platform::render::Texture& tex, int newWidth, int newHeight);

  // The same with the number of slices asked for (at least 1, at most one
  // per row); returns how many slices finished, 0 when refused.
  static int Scale(platform::render::Texture& tex, int newWidth, int newHeight, eMode mode, int aMaxThreads);
};
