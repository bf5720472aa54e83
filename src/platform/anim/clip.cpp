/*
 * Normalizes clip data, then answers stateless questions about it: a channel's value at a clip
 * time, which events a span of playing time passes, and where in the clip that time falls. Prepare
 * comes first, because the other functions count on ordered times and a positive length. Playing
 * time keeps growing across loops, and ClipTime folds it back into one pass.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace platform::anim {

glm::vec3 Channel::Sample(float time) const {
  if (keys.empty()) return glm::vec3(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above keep both neighbours valid. Among inner keys that share a time, the last
  // written wins at that instant, which makes a step.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  return glm::mix(a.value, b.value, (time - a.time) / span);
}

void Clip::Prepare() {
  // The negated comparison also catches a NaN length.
  if (!(length >= kMinClipLength) || !std::isfinite(length)) length = kMinClipLength;
  auto inside = [this](float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, length) : 0.0f; };
  for (auto& e : events) e.time = inside(e.time);
  std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  for (auto& c : channels) {
    for (auto& k : c.keys) k.time = inside(k.time);
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }
}

void CollectEventHits(const std::vector<ClipEvent>& events, float length, bool loop, double from, double to,
                      bool includeFrom, std::vector<EventHit>& out) {
  out.clear();
  if (events.empty() || !(to >= from)) return;
  auto inSpan = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
  if (!loop) {
    for (size_t i = 0; i < events.size(); ++i)
      if (inSpan(events[i].time)) out.push_back({events[i].time, i});
    return;
  }
  // Loop k covers [k·length, (k+1)·length]; an event at the very end of a
  // loop comes before one at the start of the next, though both fall on
  // the same instant.
  const double len = length;
  // Starts one loop early to catch an end event: with length 2 and an included start at 4, loop 1
  // still supplies its event at 2 + 2 = 4.
  const double firstLoop = std::max(0.0, std::floor(from / len) - 1);
  const double lastLoop = std::floor(to / len);
  for (double k = firstLoop; k <= lastLoop; ++k)
    for (size_t i = 0; i < events.size(); ++i) {
      const double t = k * len + events[i].time;
      if (inSpan(t)) out.push_back({t, i});
    }
}

float ClipTime(double playingTime, float length, bool loop) {
  if (playingTime <= 0) return 0;
  if (!loop) return static_cast<float>(std::min<double>(playingTime, length));
  return static_cast<float>(std::fmod(playingTime, static_cast<double>(length)));
}

}  // namespace platform::anim
