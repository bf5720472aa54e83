#pragma once
// References to the long-lived managers and to the current world's engine.
// Each entry is empty until its owner fills it; all are weak, so a reader
// never sees a manager that has gone (test before use where boot may not
// have finished, and always for pEngine, which is empty between worlds).
#include "game/core/clGenericHolder.h"
#include "platform/scene/handle.h"

class clSoundManager;
class clProfileManager;
class clPlayfield;
class clAdManager;
class clGameManager;
class clNewsManager;
class clEngine;
class clMainCamera;
class clMenuCamera;
class clMenuManager;

class clGameRefs {
 public:
  static inline clGenericHolder<clMainCamera> pMainCamera;
  static inline clGenericHolder<clMenuCamera> pMenuCamera;
  static inline clGenericHolder<clMenuManager> pMenuManager;
  static inline platform::Handle<clSoundManager> pSoundManager;
  static inline platform::Handle<clProfileManager> pProfileManager;
  static inline platform::Handle<clPlayfield> pPlayfield;
  static inline platform::Handle<clAdManager> pAdManager;
  static inline platform::Handle<clGameManager> pGameManager;
  static inline clGenericHolder<clEngine> pEngine;
  // Only the news manager's own boot step fills this; the boot sequence
  // does not run it, so it stays empty.
  static inline platform::Handle<clNewsManager> pNewsManager;
};
