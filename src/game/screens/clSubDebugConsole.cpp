/*
 * Draws an immediate-mode debug window each time OnGUI runs and turns its widgets' return values
 * straight into state or log lines. The toolbar index picks between a page of log-only command
 * buttons and a page where one of eight entries is chosen and logged. Leaving goes through
 * ClearMenu, reached both from the back notification and from inside the window, so the choice of
 * where to return is made in one place.
 */
#include "game/screens/clSubDebugConsole.h"

#include <algorithm>

#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/menus/clMenuManager.h"
#include "platform/gui/gui.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"

// RegisterObservers passes just the object and the notification name, so the Handler entry here is
// what ties that name to a method.
PLATFORM_COMPONENT(clSubDebugConsole) {
  b.Base<clSubMenu>();
  b.Field("pMainPivot", &clSubDebugConsole::pMainPivot);
  b.Field("toggleCloseOnCommand", &clSubDebugConsole::toggleCloseOnCommand);
  b.Handler(clNotificationNames::NTF_BTN_BACK, &clSubDebugConsole::NTF_BTN_BACK);
}

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Leaves the console. Opened over another screen (the options, from the
// debug popup) it goes back there; clearing would leave no menu to play from.
void ClearMenu() {
  clMenuManager* menus = clMenuManager::GetInstance();
  if (!menus) return;
  // The console's own index is ruled out too, since asking for it again would lead back to the
  // window being left.
  const int previous = menus->previousSubMenuIndex;
  if (previous != clMenuManager::SUB_IDX_NONE && previous != clMenuManager::SUB_IDX_DEBUG_CONSOLE)
    menus->RequestMenuIndex(previous);
  else
    menus->RequestClearMenu();
}

}  // namespace

void clSubDebugConsole::SpringInComponents() {
  AttachShadow();
  if (clMenuPositionComponent* pivot = pMainPivot.Get()) pivot->SpringToShowingPosition(0);
}

void clSubDebugConsole::SpringOutComponents() {
  RemoveShadow();
  if (clMenuPositionComponent* pivot = pMainPivot.Get()) pivot->SpringToHiddenPosition(0);
}

void clSubDebugConsole::RegisterObservers() {
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_BTN_BACK);
}
void clSubDebugConsole::UnRegisterObservers() {
  clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_BTN_BACK);
}

void clSubDebugConsole::NTF_BTN_BACK() { ClearMenu(); }

void clSubDebugConsole::OnGUI() {
  namespace gui = platform::gui;
  gui::Window(0, {20, 20, 440, 560}, "Debug Console", [this] {
    toggleCloseOnCommand = gui::Toggle({10, 30, 200, 24}, toggleCloseOnCommand, "Close on Command");
    if (toggleCloseOnCommand) ClearMenu();
    // Index 0 opens the FX page; the else branch takes whatever else the toolbar yields.
    toolbarInt = gui::Toolbar({10, 60, 420, 28}, toolbarInt, toolbarStrings);
    if (toolbarInt == 0) {
      gui::Label({10, 96, 200, 22}, "FX");
      auto command = [](const gui::Rect& r, const std::string& text, const char* logLine) {
        if (gui::Button(r, text)) platform::log::Info(logLine);
      };
      // The left operand must be a std::string, as two const char pointers cannot be joined with
      // +.
      command({10, 122, 300, 26}, std::string("Camera FX: ") + TrueFalse(cameraFxState), "Camera FX");
      command({10, 152, 300, 26}, std::string("Background Particles: ") + TrueFalse(backgroundParticlesState),
              "Background Particles");
      command({10, 182, 300, 26}, std::string("Fog: ") + TrueFalse(fogState), "Fog");
      gui::Label({10, 216, 200, 22}, "SECTION B");
      command({10, 242, 200, 26}, "Function 1", "Function 1");
      command({10, 272, 200, 26}, "Function 2", "Function 2");
      command({10, 302, 200, 26}, "Function 3", "Function 3");
      command({10, 340, 200, 26}, "DELETE PROFILES", "DELETE PROFILES");
    } else {
      gui::Label({10, 96, 300, 22}, "Select Meta data:");
      // The selection grid stands in a 400 x 300 area.
      metaDataIndexSelector = gui::SelectionGrid({10, 122, 400, 300}, metaDataIndexSelector, metaDataStrings, 3);
      gui::Label({10, 430, 300, 22}, "Meta data Operations");
      // The clamp keeps the array access in range: with eight entries, -1 gives entry 0 and 9
      // gives entry 7. It runs after the grid, so the label below uses the index the grid has just
      // returned.
      const std::string& selected = metaDataStrings[static_cast<size_t>(
          std::clamp(metaDataIndexSelector, 0, static_cast<int>(metaDataStrings.size()) - 1))];
      if (gui::Button({10, 456, 200, 26}, "Execute Option")) platform::log::Info("Meta data option : " + selected);
      gui::Label({10, 490, 400, 22}, "Current Meta data: " + selected);
    }
  });
}
