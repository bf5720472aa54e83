#pragma once
// A command carried by a trigger tagged "GameMetaCommand". The player only
// checks that such a trigger carries one; no command is carried out.
#include "platform/scene/component.h"

class clGameMetaCommand : public platform::Component {
 public:
  enum class eGameMetaCommand : int { SPEED_UP_X1_5 = 0, SPEED_UP_X2_0 = 1, FINISH_LEVEL = 2, ESCAPE_ZONE = 3 };

  eGameMetaCommand metaCommand = eGameMetaCommand::SPEED_UP_X1_5;
};
