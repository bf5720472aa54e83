/*
 * Runs the menu screens as a state machine stepped once per Update. Requests go into
 * requestedMenuIndexBuffer or requestedClearMenus; mStepIdle picks them up and springs the old
 * screen out, mStepTransitionOut builds the new one a frame later, and TRANSITION_IN makes it the
 * active one the frame after that. With no old screen, mStepIdle builds the new one itself.
 * pSubMenu already points at the new screen while activeSubMenuIndex still names the old one, so
 * code that reads both must allow for that frame.
 */
#include "game/menus/clMenuManager.h"

#include <string>

#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/menus/clMenuFocus.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clPopupManager.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clMenuManager) {
  b.Field("initializationMenuIndex", &clMenuManager::initializationMenuIndex);
  b.Field("pSubMenus", &clMenuManager::pSubMenus);
  b.Field("SubMenuShadowPrefab", &clMenuManager::SubMenuShadowPrefab);
  b.Field("pPopupManager", &clMenuManager::pPopupManager);
  b.Field("pMenuCameraObject", &clMenuManager::pMenuCameraObject);
  b.Handler(clNotificationNames::NTF_GO_MAIN_MENU, &clMenuManager::NTF_GO_MAIN_MENU);
  b.Handler(clNotificationNames::NTF_GO_PREVIOUS, &clMenuManager::NTF_GO_PREVIOUS);
  b.Handler(clNotificationNames::NTF_NEWSFEED_RESULT, &clMenuManager::NTF_NEWSFEED_RESULT);
  b.Handler("IOS_MSG_SHARE_COMPLETED", &clMenuManager::IOS_MSG_SHARE_COMPLETED);
  b.Handler("IOS_MSG_SHARE_FAILED", &clMenuManager::IOS_MSG_SHARE_FAILED);
}

namespace {
// Awake and OnDestroy both walk this list, so a name added here is observed and released together;
// it also needs a Handler above.
const char* const kObserved[] = {clNotificationNames::NTF_GO_PREVIOUS, clNotificationNames::NTF_GO_MAIN_MENU,
                                 clNotificationNames::NTF_NEWSFEED_RESULT};
}  // namespace

void clMenuManager::Awake() {
  instance = this;
  // Keys and pads reach the buttons through the focus.
  if (!GetObject().GetComponent<clMenuFocus>()) GetObject().AddComponent<clMenuFocus>();
  for (const char* name : kObserved) clNotificationCenter::AddObserver(this, name);
}

void clMenuManager::OnDestroy() {
  for (const char* name : kObserved) clNotificationCenter::RemoveObserver(this, name);
  if (instance.Get() == this) instance.Reset();
}

// Update does nothing in this state until Initialize is called. Initialize has to come after
// Start, which would otherwise put the state back.
void clMenuManager::Start() { pCurrentState = STATE::NOT_INITIALIZED; }

// Missing parts are only logged and don't stop the start-up; the set-up itself happens in the next
// Update.
void clMenuManager::Initialize() {
  if (!pPopupManager) platform::log::Error("PopupManager not assigned!");
  for (const std::string& name : pSubMenus)
    if (name.empty())
      platform::log::Error("Sub menu not assigned. Check the submenus array on the MenuManager prefab.");
  pCurrentState = STATE::INITIALIZE;
}

void clMenuManager::RequestMenuIndex(int menuIdx) {
  // -1 withdraws a pending request; anything else must name a screen.
  if (menuIdx != SUB_IDX_NONE && !mIsSubMenuIndex(menuIdx)) {
    platform::log::Warning("Requested sub menu index out of range: " + std::to_string(menuIdx));
    return;
  }
  // Update does nothing while OFFLINE, so a request has to wake the manager. It also cancels a
  // clear that is still pending, whereas RequestClearMenu leaves a pending index alone and
  // mStepIdle deals with the clear first.
  if (pCurrentState == STATE::OFFLINE) pCurrentState = STATE::IDLE;
  requestedClearMenus = false;
  requestedMenuIndexBuffer = menuIdx;
}

void clMenuManager::NTF_GO_MAIN_MENU() { RequestMenuIndex(SUB_IDX_MAIN_MENU); }

// Before any screen has been left the previous index is -1, which opens nothing and withdraws a
// pending request.
void clMenuManager::NTF_GO_PREVIOUS() { RequestMenuIndex(previousSubMenuIndex); }

void clMenuManager::NTF_NEWSFEED_RESULT(const clNotification& n) {
  const int* result = n.mGet<int>(clPopupManager::HASH_RESULT);
  if (!result || *result != clPopupManager::RESULT_BTN_A) return;
  // The news manager is not made in this game's boot, so there may be no
  // link to open.
  if (clMenuHooks::pOpenNewsStoreLink)
    clMenuHooks::pOpenNewsStoreLink();
  else
    platform::log::Warning("no news manager, the newsfeed's store link cannot be opened");
}

void clMenuManager::IOS_MSG_SHARE_COMPLETED(const std::string&) {
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_HIGH_SCORE_SHARE_COMPLETE);
}

void clMenuManager::IOS_MSG_SHARE_FAILED(const std::string&) {
  clNotificationCenter::PostNotification(this, clNotificationNames::NTF_HIGH_SCORE_SHARE_FAILED);
}

platform::Object* clMenuManager::mInstantiateSubMenu(int menuIdx) {
  if (!mIsSubMenuIndex(menuIdx)) return nullptr;
  return GetScene().Instantiate(cPREFAB_SUB_MENUS_PATH + pSubMenus[static_cast<size_t>(menuIdx)], &GetTransform());
}

// Sets pSubMenu before springing in, so code run by the spring-in already finds the new screen.
// The handle is asked again afterwards in case the screen was destroyed meanwhile. Callers must
// then go to TRANSITION_IN, which takes over loadingSubMenuIndex_.
void clMenuManager::mShowNewSubMenu(clSubMenu& subMenu, int menuIdx) {
  pSubMenu = &subMenu;
  loadingSubMenuIndex_ = menuIdx;
  const platform::Handle<clSubMenu> screen(&subMenu);
  subMenu.SpringInComponents();
  if (clSubMenu* s = screen.Get()) s->RegisterObservers();
}

// A missing screen is only logged: the callers go on to TRANSITION_OUT, which copes with a null
// old screen.
void clMenuManager::mSpringOutCurrent(bool forClear) {
  if (clSubMenu* s = pSubMenu.Get()) {
    s->SpringOutComponents();
    if ((s = pSubMenu.Get())) s->UnRegisterObservers();
    return;
  }
  if (forClear)
    platform::log::Error("Request to clear menu has failed beacuse there is no submenu object instantiated!");
  else
    platform::log::Error("failed to transition out the current subMenu because it's null!");
}

void clMenuManager::Update() {
  switch (pCurrentState) {
    case STATE::NOT_INITIALIZED:
    case STATE::OFFLINE:
    case STATE::WAITING:
      break;
    case STATE::INITIALIZE:
      if (clPopupManager* popups = pPopupManager.Get()) popups->Initialize();
      requestedClearMenus = false;
      activeSubMenuIndex = previousSubMenuIndex = SUB_IDX_NONE;
      idleTasks.ResetSystem();
      // Comes after the resets, so the opening screen is requested from a clean start and a valid
      // index replaces one requested earlier.
      RequestMenuIndex(initializationMenuIndex);
      pCurrentState = STATE::IDLE;
      break;
    case STATE::IDLE:
      mStepIdle(GetScene().GetTime().deltaTime);
      break;
    case STATE::TRANSITION_OUT:
      mStepTransitionOut();
      break;
    case STATE::TRANSITION_IN:
      // The screen made two frames ago is the active one now, whatever was
      // requested since; a newer request stays pending for the next frame.
      activeSubMenuIndex = loadingSubMenuIndex_;
      // If 1 was being loaded and 5 was requested meanwhile, 1 becomes active, 5 stays in the
      // buffer and the next idle step starts the swap to it.
      if (requestedMenuIndexBuffer == loadingSubMenuIndex_) requestedMenuIndexBuffer = SUB_IDX_NONE;
      loadingSubMenuIndex_ = SUB_IDX_NONE;
      pCurrentState = STATE::IDLE;
      break;
  }
}

void clMenuManager::mStepIdle(float dt) {
  if (requestedClearMenus) {
    if (activeSubMenuIndex == SUB_IDX_NONE) {
      requestedClearMenus = false;
      return;
    }
    mSpringOutCurrent(true);
    pCurrentState = STATE::TRANSITION_OUT;
    return;
  }
  const int request = requestedMenuIndexBuffer;
  if (request == SUB_IDX_NONE) {
    // Counts only frames with nothing pending.
    idleTasks.elapsedTime += dt;
    return;
  }
  if (request == activeSubMenuIndex) {
    requestedMenuIndexBuffer = SUB_IDX_NONE;
    return;
  }
  // requestedMenuIndexBuffer is a public field, so it may hold a value that never went through
  // RequestMenuIndex.
  if (!mIsSubMenuIndex(request)) {
    platform::log::Warning("Requested sub menu index out of range: " + std::to_string(request));
    requestedMenuIndexBuffer = SUB_IDX_NONE;
    return;
  }
  // The request stays in the buffer and is read again in mStepTransitionOut, so a newer one made
  // in between is the one that gets built.
  if (activeSubMenuIndex != SUB_IDX_NONE) {
    mSpringOutCurrent(false);
    pCurrentState = STATE::TRANSITION_OUT;
    return;
  }
  platform::Object* o = mInstantiateSubMenu(request);
  if (!o) {
    // Stays pending: tried again next frame.
    platform::log::Error("Unable to instantiate requested sub menu with index: " + std::to_string(request));
    return;
  }
  clSubMenu* subMenu = o->GetComponent<clSubMenu>();
  if (!subMenu) {
    // A screen without its script could never be driven or cleared.
    platform::log::Error("Unable to retrieve subMenu component from subMenu prefab: " + o->Name());
    o->SetActive(false);
    GetScene().Destroy(o);
    // Dropped, unlike a failed load: kept pending, it would build and throw away another copy
    // every frame.
    requestedMenuIndexBuffer = SUB_IDX_NONE;
    return;
  }
  mShowNewSubMenu(*subMenu, request);
  pCurrentState = STATE::TRANSITION_IN;
}

void clMenuManager::mStepTransitionOut() {
  clSubMenu* old = pSubMenu.Get();
  if (requestedClearMenus) {
    requestedClearMenus = false;
    // Remembered so that NTF_GO_PREVIOUS can bring the screen back: clearing screen 4 leaves
    // previous 4 and active -1, and going back requests 4 and leaves OFFLINE.
    previousSubMenuIndex = activeSubMenuIndex;
    activeSubMenuIndex = SUB_IDX_NONE;
    // The half second lets the spring-out play before the object goes; the handle is let go at
    // once.
    if (old) GetScene().Destroy(&old->GetObject(), TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
    pSubMenu.Reset();
    pCurrentState = STATE::OFFLINE;
    return;
  }

  // The new screen is built before the old one is let go, so that a screen
  // that cannot be built leaves the old one standing.
  const int request = requestedMenuIndexBuffer;
  platform::Object* o = nullptr;
  clSubMenu* subMenu = nullptr;
  if (mIsSubMenuIndex(request)) {
    o = mInstantiateSubMenu(request);
    if (!o) {
      platform::log::Error("Unable to transition in requested sub menu with index: " + std::to_string(request));
    } else if (!(subMenu = o->GetComponent<clSubMenu>())) {
      platform::log::Error("unable to retrieve submenu component class: " + o->Name());
      o->SetActive(false);
      GetScene().Destroy(o);
    }
  } else if (request != SUB_IDX_NONE) {
    platform::log::Warning("Requested sub menu index out of range: " + std::to_string(request));
  }

  if (!subMenu) {
    // No new screen (withdrawn, unknown or unbuildable): bring the old one
    // back, or, if it is gone too, show nothing.
    requestedMenuIndexBuffer = SUB_IDX_NONE;
    if (old) {
      // Undoes mSpringOutCurrent by springing in and registering again; the active index never
      // changed. The handle guards against the screen going away during the spring-in.
      const platform::Handle<clSubMenu> keep(old);
      old->SpringInComponents();
      if (clSubMenu* s = keep.Get()) s->RegisterObservers();
    } else {
      previousSubMenuIndex = activeSubMenuIndex;
      activeSubMenuIndex = SUB_IDX_NONE;
    }
    pCurrentState = STATE::IDLE;
    return;
  }

  // Going from 0 to 1 sets previous to 0 here, while active stays 0 until TRANSITION_IN makes it
  // 1.
  previousSubMenuIndex = activeSubMenuIndex;
  // The old screen lives on for half a second beside the new one. It has to be handled through
  // old, as the next call points pSubMenu at the new screen.
  if (old) GetScene().Destroy(&old->GetObject(), TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
  mShowNewSubMenu(*subMenu, request);
  pCurrentState = STATE::TRANSITION_IN;
}
