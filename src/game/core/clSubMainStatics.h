#pragma once
// The main screen's queue of one message for its next start, apart from the
// screen (screens/clSubMain, which names them clSubMain::nextMessage and
// clSubMain::cMESSAGE_...), so that the player can queue a message.
struct clSubMainStatics {
  static constexpr int cMESSAGE_NONE = -1;
  static constexpr int cMESSAGE_TUTORIAL_CITY = 0;
  static constexpr int cMESSAGE_TUTORIAL_SHELTER = 1;
  static constexpr int cMESSAGE_TUTORIAL_MARKET = 2;
  static constexpr int cMESSAGE_CAREFUL_RADIATION = 3;
  static constexpr int cMESSAGE_MADE_SAFE_WITH_LOOT = 4;
  static constexpr int cMESSAGE_CAREFUL_OTHERS = 5;

  static inline int nextMessage = cMESSAGE_NONE;
  static void SetNextMessage(int msg) { nextMessage = msg; }
};
