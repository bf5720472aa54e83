/*
 * Registers the city with its base, its roots and its scavenger spawn points.
 */
#include "world/clCityManager.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clCityManager) {
  b.Base<clWorldLocation>();
  b.Field("cityRoots", &clCityManager::cityRoots);
  b.Field("scavengerAISpawnPoints", &clCityManager::scavengerAISpawnPoints);
}
