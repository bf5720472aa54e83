#pragma once
// Small stateless helpers shared across the game: number and text
// formatting, angles, save path, layers, hierarchy look-up, shuffling and
// the daily-reset clock.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/random/random.h"

namespace platform {
class Drawable;
class Object;
class Transform;
namespace render {
class Texture;
}
}  // namespace platform

class clAuxFunctions {
 public:
  // 100-nanosecond ticks and a local wall-clock time in them.
  using tTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using tLocalTime = std::chrono::local_time<tTicks>;

  // The folder saved files go in, ending in "/".
  static std::string mGetApplicationSavePath();

  // Thousands separators, no decimals: 1234567 -> "1,234,567".
  static std::string mFormatValue(int64_t aValue);
  // Zero-padded to aNumDigits (2 ... 11); from 4 digits on with separators
  // (4 -> "0,000", 7 -> "0,000,000"). Other counts give the plain number.
  static std::string mFormatValue(int64_t aValue, int aNumDigits);

  // Word wrap: a line break goes after the first space at or beyond
  // aCharCount - 1 characters since the last break (never after a line's
  // last character); every input line ends with "\n".
  static std::string mBoxStringAtCharCount(int aCharCount, std::string_view aString);
  // The same without the "\n" after each input line, so the input's lines
  // run together.
  static std::string mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, std::string_view aString);

  // Distance on the ground plane (height ignored).
  static float FlatDistance(const glm::vec3& a, const glm::vec3& b);
  // True on a phone build.
  static bool mIsMobile();
  static bool mIsApproximately(float a, float b, float aTolerance);
  // Signed angle in degrees from v1 to v2 about the axis n.
  static float mAngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n);
  // Signed difference (-180 ... 180) from the compass heading of A's forward
  // vector to B's.
  static float mGetSignedAngleOn2DPlane(const glm::quat& aRotationA, const glm::quat& aRotationB);

  // Whether a ray from aPosition along aDirection hits a collider on the
  // layers of aLayerMask within aDistance (the current scene's physics).
  // aDraw asks for the ray to be shown while debugging; there is no debug
  // line drawing yet, so it only takes the argument.
  static bool mRaycast(const glm::vec3& aPosition, float aDistance, const glm::vec3& aDirection, int aLayerMask,
                       bool aDraw = false);

  // Draws aRenderer with aTexture as its main texture ("_MainTex"), for that
  // renderer only: its other overrides stay, its shared material is untouched.
  static void mSetTextureOnSpriteRenderer(std::shared_ptr<platform::render::Texture> aTexture,
                                          platform::Drawable& aRenderer);

  // Puts the object and all its children on the named layer; an unknown
  // name changes nothing.
  static void mSetLayerRecursively(platform::Object& aObject, std::string_view aLayerName);
  // A new random identifier, as "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
  static std::string mGetUniqueIdentifier();
  // Characters (not bytes) in reverse order.
  static std::string mReverseString(std::string_view aString);
  static int mGetiOSVersion() { return 0; }
  // Decimal digits of a non-negative number (0 has one).
  static int mGetNumberCount(int n);
  // aTransform itself or the nearest of up to 99 ancestors whose name starts
  // with aName, ignoring case; null when none does.
  static platform::Transform* mGetTransformParentByName(platform::Transform* aTransform, std::string_view aName);

  // In-place shuffle: element i swaps with element i + floor(r * (n - i)).
  // The game's random source may return exactly 1, which would point one
  // past the end, so the pick is held inside the array.
  template <class R, class Draw>
    requires std::ranges::random_access_range<R> && std::ranges::sized_range<R>
  static void mShuffle(R&& aArray, Draw&& aDraw) {
    const auto n = static_cast<int64_t>(std::ranges::size(aArray));
    auto first = std::ranges::begin(aArray);
    for (int64_t i = 0; i < n; ++i) {
      const int64_t left = n - i;
      auto k = static_cast<int64_t>(std::floor(static_cast<double>(aDraw()) * static_cast<double>(left)));
      k = std::clamp<int64_t>(k, 0, left - 1);
      using std::swap;
      swap(first[i], first[i + k]);
    }
  }
  template <class R>
    requires std::ranges::random_access_range<R> && std::ranges::sized_range<R>
  static void mShuffle(R&& aArray) {
    mShuffle(std::forward<R>(aArray), [] { return platform::random().Value(); });
  }

  // Ticks left until the midnight after aStart, while aStart plus the
  // running time minus aOffset seconds is still aStart's calendar day;
  // otherwise 0.
  static int64_t mAvaliateTime24h(tLocalTime aStart, double aOffset);
  // The same with the running time given (seconds since the app started).
  static int64_t mAvaliateTime24h(tLocalTime aStart, double aOffset, double aRunningTime);
};
