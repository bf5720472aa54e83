#include "game/services/clIOSTools.h"

#include "platform/device/connectivity.h"
#include "platform/services.h"

bool clIOSTools::mGetNetworkAvailability() { return platform::CurrentServices().connectivity->IsConnected(); }

// The iOS build checks the vibration preference and gives its impulse;
// this build has neither, and the game's own impulses go through clGameFx.
void clIOSTools::Impact(ImpactFeedback) {}
