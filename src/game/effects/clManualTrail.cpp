/*
 * Simulates a trailing line as a chain of world-space points. Start finds or adds the line
 * renderer and lays the points out straight along the chosen local axis. Update pins point 0 to
 * the object and eases each further point towards a spot one offset away from the point before it.
 * Positions and velocities are parallel lists of equal size, and WriteLine hands the positions to
 * the renderer after both steps.
 */
#include "game/effects/clManualTrail.h"

#include <algorithm>

#include "game/effects/clEffectsCommon.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clManualTrail) {
  b.Field("trailResolution", &clManualTrail::trailResolution);
  b.Field("offset", &clManualTrail::offset);
  b.Field("localDirectionToUse", &clManualTrail::localDirectionToUse);
  b.Field("lagTime", &clManualTrail::lagTime);
}

glm::vec3 clManualTrail::ReadFacing() {
  const platform::Transform& tr = GetTransform();
  switch (localDirectionToUse) {
    case LocalDirections::XAxis:
      return tr.Right();
    case LocalDirections::YAxis:
      return tr.Up();
    case LocalDirections::ZAxis:
      return tr.Forward();
  }
  platform::log::Warning("The variable 'localDirectionToUse' on the 'ManualTrail' script, located on object " +
                         GetObject().Name() + ", was somehow invalid. Please investigate!");
  // With a zero direction each rest position equals the point before it, so the trail gathers on
  // the object.
  return glm::vec3(0);
}

void clManualTrail::Start() {
  platform::LineRenderer* line = GetObject().GetComponent<platform::LineRenderer>();
  if (!line) line = GetObject().AddComponent<platform::LineRenderer>();
  lineRenderer = platform::Handle<platform::LineRenderer>(line);
  // A negative count from a template means no points, not a huge list.
  const size_t count = static_cast<size_t>(std::max(0, trailResolution));
  facingDirection = ReadFacing();
  const glm::vec3 origin = GetTransform().Position();
  lineSegmentPositions.resize(count);
  lineSegmentVelocities.assign(count, glm::vec3(0));
  // With an offset of 0.5, point 3 starts 1.5 units from the object.
  for (size_t i = 0; i < count; ++i)
    lineSegmentPositions[i] = origin + facingDirection * (offset * static_cast<float>(i));
  WriteLine();
}

void clManualTrail::Update() {
  // Without points there is no element 0 to pin.
  if (lineSegmentPositions.empty()) return;
  facingDirection = ReadFacing();
  const float delta = GetScene().GetTime().deltaTime;
  lineSegmentPositions[0] = GetTransform().Position();
  for (size_t i = 1; i < lineSegmentPositions.size(); ++i) {
    // The point before has already moved this frame, so the loop must run from front to back; the
    // lag adds up along the chain.
    const glm::vec3 rest = lineSegmentPositions[i - 1] + facingDirection * offset;
    lineSegmentPositions[i] =
        effects::SmoothDamp(lineSegmentPositions[i], rest, lineSegmentVelocities[i], lagTime, delta);
  }
  WriteLine();
}

void clManualTrail::WriteLine() {
  if (platform::LineRenderer* line = lineRenderer.Get()) {
    // The points are world positions, wherever the object goes.
    line->useWorldSpace = true;
    line->SetPositions(lineSegmentPositions);
  }
}
