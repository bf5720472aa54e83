#pragma once
// What the menus ask of parts that live in other folders (the swipe
// control, the input translator, the menu camera, the newsfeed). Each owner
// plugs its answer in when it is created; until then the defaults below
// hold, so the menus work on their own.
#include <functional>

struct clMenuHooks {
  // clSwipeControl.SwipeControlHasInputLock: a finger holds a swipe strip,
  // so menu buttons ignore touches. Unset: never locked.
  static inline std::function<bool()> pSwipeControlHasInputLock;
  // clInputTranslator.VerifyNoInput: no finger (and no primary mouse
  // button) is down. Unset: asked of the engine's input directly.
  static inline std::function<bool()> pVerifyNoInput;
  // clMenuCamera.isIphoneX: the screen has a notch. Unset: no notch.
  static inline std::function<bool()> pIsNotchedScreen;
  // Opens the news manager's store link (clGameRefs.pNewsManager.pStoreURL)
  // with the platform's URL opener. Unset: there is no news manager.
  static inline std::function<void()> pOpenNewsStoreLink;

  static bool mSwipeControlHasInputLock() { return pSwipeControlHasInputLock && pSwipeControlHasInputLock(); }
  static bool mIsNotchedScreen() { return pIsNotchedScreen && pIsNotchedScreen(); }
  static bool mVerifyNoInput();
};
