/*
 * Drives a list of particle records from the scene clock. Awake initialises them with one shared
 * time, LateUpdate advances them and acts on whether one is still alive, and both KillLoop forms
 * pass the request to each record.
 */
#include "game/effects/clAutoDestructParticleSystem.h"

#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clAutoDestructParticleSystem) {
  b.Field("autoDestruct", &clAutoDestructParticleSystem::autoDestruct);
  b.Field("overrideLayer", &clAutoDestructParticleSystem::overrideLayer);
  b.Field("sortingLayerName", &clAutoDestructParticleSystem::sortingLayerName);
  b.Field("particles", &clAutoDestructParticleSystem::particles);
}

float clAutoDestructParticleSystem::Now() const { return static_cast<float>(GetScene().GetTime().time); }

void clAutoDestructParticleSystem::Awake() {
  const float now = Now();
  for (clParticleData& data : particles) data.Init(now);
}

void clAutoDestructParticleSystem::LateUpdate() {
  const float now = Now();
  bool anyAlive = false;
  // The |= does not short-circuit, so each record is processed even after an earlier one reported
  // alive.
  for (clParticleData& data : particles) anyAlive |= data.Process(now);
  // An empty list counts as nothing alive.
  if (!anyAlive && autoDestruct) GetScene().Destroy(&GetObject());
}

void clAutoDestructParticleSystem::KillLoop() {
  const float now = Now();
  for (clParticleData& data : particles) data.KillLoop(now);
}

void clAutoDestructParticleSystem::KillLoop(float aTimeToLive) {
  const float now = Now();
  for (clParticleData& data : particles) data.KillLoop(aTimeToLive, now);
}
