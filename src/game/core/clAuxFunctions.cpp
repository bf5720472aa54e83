/*
 * Formats numbers and text, measures angles and distances, searches the scene hierarchy and works
 * out the time left in a calendar day. The public functions mostly wrap a few file-local helpers:
 * both number formatters build on Digits and Grouped, both word wraps on BoxLines, and the
 * ancestor search on StartsWithIgnoringCase. Nothing is kept between calls except the random
 * engine that mGetUniqueIdentifier seeds on first use. The ray cast depends on the current scene,
 * and the short form of mAvaliateTime24h reads the running time and passes it to the long form.
 */
#include "game/core/clAuxFunctions.h"

#include <cctype>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/files/data_dir.h"
#include "platform/physics/queries.h"
#include "platform/render/drawable.h"
#include "platform/scene/layers.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace {

// The decimal digits of |v|, padded with zeros to at least minDigits.
std::string Digits(int64_t v, int minDigits) {
  // Through unsigned so the most negative value has a magnitude too.
  uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  const std::string s = std::to_string(magnitude);
  // The comparison is made in int so that a zero or negative minDigits means no padding, and the
  // subtraction runs only when it cannot wrap. For -42 and 4 digits, s is "42", pad is 2 and the
  // result "0042"; the sign is left to the caller.
  const size_t pad = static_cast<int>(s.size()) < minDigits ? static_cast<size_t>(minDigits) - s.size() : 0;
  std::string out(pad, '0');
  out += s;
  return out;
}

// Expects digits only, since a minus sign would be counted as one.
std::string Grouped(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in where the digits still to come are a multiple of three: "1234567" gets one
    // with 6 left and one with 3 left. The test on i keeps "123" from starting with a comma.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Copies the text and adds breaks, dropping no character but the input's own line feeds. A word
// longer than the width is never split, because only a space can trigger a break.
std::string BoxLines(int aCharCount, std::string_view aString, bool endLines) {
  std::string out;
  size_t lineStart = 0;
  while (true) {
    // Text that ends in a line feed has one more, empty line after it, so with endLines "a\n"
    // becomes "a\n\n", and empty text becomes "\n".
    const size_t lineEnd = aString.find('\n', lineStart);
    const std::string_view line =
        aString.substr(lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
    int count = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      out += line[i];
      ++count;
      // The space itself is counted and stays before the break: with aCharCount 6, "aaaa bbbb"
      // reaches 5 at the space and becomes "aaaa \nbbbb".
      if (line[i] == ' ' && count >= aCharCount - 1 && i + 1 < line.size()) {
        out += '\n';
        count = 0;
      }
    }
    if (endLines) out += '\n';
    if (lineEnd == std::string_view::npos) break;
    lineStart = lineEnd + 1;
  }
  return out;
}

// std::tolower is undefined for negative values other than EOF, so a plain char has to pass
// through unsigned char first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// An empty prefix matches any text.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

}  // namespace

std::string clAuxFunctions::mGetApplicationSavePath() {
  std::string path = platform::DataDir().generic_string();
  // generic_string uses forward slashes on every platform, so this is the only separator to look
  // for.
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string clAuxFunctions::mFormatValue(int64_t aValue) {
  std::string out = aValue < 0 ? "-" : "";
  out += Grouped(Digits(aValue, 1));
  return out;
}

std::string clAuxFunctions::mFormatValue(int64_t aValue, int aNumDigits) {
  if (aNumDigits < 2 || aNumDigits > 11) return std::to_string(aValue);
  // Padding never shortens a number: 42 with 5 digits gives "00,042", while 12345 with 2 digits
  // stays "12345", ungrouped because fewer than 4 were asked for.
  const std::string digits = Digits(aValue, aNumDigits);
  std::string out = aValue < 0 ? "-" : "";
  out += aNumDigits >= 4 ? Grouped(digits) : digits;
  return out;
}

std::string clAuxFunctions::mBoxStringAtCharCount(int aCharCount, std::string_view aString) {
  return BoxLines(aCharCount, aString, true);
}

std::string clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(int aCharCount, std::string_view aString) {
  return BoxLines(aCharCount, aString, false);
}

float clAuxFunctions::FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool clAuxFunctions::mIsMobile() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

// The comparison is strict, so a tolerance of 0 is never met, even by equal values.
bool clAuxFunctions::mIsApproximately(float a, float b, float aTolerance) { return std::abs(a - b) < aTolerance; }

// The lengths of v1 and v2 scale both atan2 arguments alike and cancel out, but n must have unit
// length. From +x to +y about +z the arguments are 1 and 0, giving 90 degrees.
float clAuxFunctions::mAngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n) {
  return glm::degrees(std::atan2(glm::dot(n, glm::cross(v1, v2)), glm::dot(v1, v2)));
}

float clAuxFunctions::mGetSignedAngleOn2DPlane(const glm::quat& aRotationA, const glm::quat& aRotationB) {
  const glm::vec3 forwardA = aRotationA * glm::vec3(0, 0, 1);
  const glm::vec3 forwardB = aRotationB * glm::vec3(0, 0, 1);
  // With x first, the heading is 0 along +z and grows toward +x, where it is 90.
  const float headingA = glm::degrees(std::atan2(forwardA.x, forwardA.z));
  const float headingB = glm::degrees(std::atan2(forwardB.x, forwardB.z));
  float delta = std::fmod(headingB - headingA, 360.0f);
  // Two headings can differ by almost a full turn although the directions are close: from 170 to
  // -170 the raw difference is -340, which becomes 20.
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return delta;
}

bool clAuxFunctions::mRaycast(const glm::vec3& aPosition, float aDistance, const glm::vec3& aDirection,
                              int aLayerMask, bool /*aDraw*/) {
  platform::Scene* scene = platform::Scene::Current();
  if (!scene) return false;
  // The cast keeps the bit pattern, so a mask of -1 turns into all 32 bits set.
  return platform::physics::Raycast(*scene, aPosition, aDirection, aDistance, static_cast<uint32_t>(aLayerMask))
      .has_value();
}

void clAuxFunctions::mSetTextureOnSpriteRenderer(std::shared_ptr<platform::render::Texture> aTexture,
                                                 platform::Drawable& aRenderer) {
  platform::render::PropertyBlock block = aRenderer.GetPropertyBlock();
  block.SetTexture(platform::render::kMainTexture, std::move(aTexture));
  aRenderer.SetPropertyBlock(block);
}

void clAuxFunctions::mSetLayerRecursively(platform::Object& aObject, std::string_view aLayerName) {
  const int layer = platform::LayerFromName(aLayerName);
  if (layer < 0) return;
  aObject.SetLayerRecursively(layer);
}

std::string clAuxFunctions::mGetUniqueIdentifier() {
  // Not the game's seeded random source: identifiers must differ between
  // runs of the app, not repeat.
  static std::mt19937_64 engine{std::random_device{}()};
  const uint64_t hi = engine();
  const uint64_t lo = engine();
  unsigned char bytes[16];
  for (int i = 0; i < 8; ++i) {
    // Takes each half's lowest byte first; any fixed order would do, as all the bits are random.
    bytes[i] = static_cast<unsigned char>(hi >> (8 * i));
    bytes[8 + i] = static_cast<unsigned char>(lo >> (8 * i));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  // Sets the top two bits to 10, so the digit printed first for this byte is 8, 9, a or b.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // variant 1
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all with
    // the dashes.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0f];
  }
  return out;
}

std::string clAuxFunctions::mReverseString(std::string_view aString) {
  // Texts are UTF-8: keep each character's bytes together.
  std::vector<std::string_view> characters;
  size_t i = 0;
  while (i < aString.size()) {
    // Takes at least one byte each time, so the loop advances even over a stray continuation byte.
    size_t j = i + 1;
    while (j < aString.size() && (static_cast<unsigned char>(aString[j]) & 0xC0) == 0x80) ++j;
    characters.push_back(aString.substr(i, j - i));
    i = j;
  }
  std::string out;
  out.reserve(aString.size());
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) out += *it;
  return out;
}

// Counts divisions by ten: 1000 goes to 100, 10 and 1, giving 4. A negative number skips the loop
// and gives 1.
int clAuxFunctions::mGetNumberCount(int n) {
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

platform::Transform* clAuxFunctions::mGetTransformParentByName(platform::Transform* aTransform,
                                                               std::string_view aName) {
  platform::Transform* t = aTransform;
  for (int steps = 0; t && steps <= 99; ++steps, t = t->Parent())
    if (StartsWithIgnoringCase(t->GetObject().Name(), aName)) return t;
  return nullptr;
}

int64_t clAuxFunctions::mAvaliateTime24h(tLocalTime aStart, double aOffset) {
  return mAvaliateTime24h(aStart, aOffset, platform::RealtimeSinceStartup());
}

int64_t clAuxFunctions::mAvaliateTime24h(tLocalTime aStart, double aOffset, double aRunningTime) {
  using namespace std::chrono;
  const auto elapsed = duration_cast<tTicks>(duration<double>(aRunningTime - aOffset));
  const tLocalTime now = aStart + elapsed;
  const auto startDay = floor<days>(aStart);
  // A time before aStart's day also gives 0, which happens when aOffset is far enough above the
  // running time. Within the day the result is at least one tick, so 0 is unambiguous.
  if (floor<days>(now) != startDay) return 0;
  // Starting at 23:00 with 1800 seconds run and no offset, now is 23:30 and the result is
  // 18,000,000,000 ticks.
  return (time_point_cast<tTicks>(startDay + days{1}) - now).count();
}
