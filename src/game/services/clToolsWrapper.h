#pragma once
// Local notifications: none on any platform of this game.
#include <string>

class clToolsWrapper {
 public:
  static void mAddNotification(const std::string& /*aTitle*/, const std::string& /*aBody*/,
                               const std::string& /*aCancelLabel*/, const std::string& /*aFirstLabel*/,
                               const std::string& /*aSecondLabel*/) {}
};
