#pragma once
// An empty marker, placed on scene objects that still need work.
#include "platform/scene/component.h"

class clTODO : public platform::Component {};
