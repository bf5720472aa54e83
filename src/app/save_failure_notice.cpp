/*
 * Polls the profile manager at the end of each frame and latches the first non-zero save error,
 * then keeps asking for a popup until one is accepted.
 */
#include "app/save_failure_notice.h"

#include <cerrno>
#include <cstdio>

#include "game/core/clGameRefs.h"
#include "game/menus/clLocStrings.h"
#include "game/menus/clMenuManager.h"
#include "game/menus/clPopupManager.h"
#include "game/persistence/clProfileManager.h"
#include "platform/files/open_file.h"

namespace app {

std::string_view SaveProblemWord(int err) {
  switch (err) {
    case EROFS: return "read-only";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "full";
    case EACCES:
    case EPERM: return "denied";
    case ENOENT:
    case ENOTDIR: return "missing";
    case EISDIR:
    case ELOOP:
    // Not an errno value but the platform's own code; it shares this switch, so it must differ
    // from every errno case here.
    case platform::kNotARegularFile: return "blocked";
    default: return "error";
  }
}

std::string SaveFailureMessage(int err) {
  return "progress cannot be saved\n(" + std::string(SaveProblemWord(err)) + ")";
}

void SaveFailureNotice::EndFrame(platform::Scene&) {
  if (shown_) return;
  // Latched apart from shown_, so stderr gets one line however many frames the popup waits.
  if (!failed_) {
    const clProfileManager* profile = clGameRefs::pProfileManager.Get();
    if (!profile || profile->pSaveError == 0) return;
    failed_ = true;
    error_ = profile->pSaveError;
    // The temporary string gives %s its terminating null and lives until the call returns.
    std::fprintf(stderr, "emberfall: progress cannot be saved (%s): %s\n", std::string(SaveProblemWord(error_)).c_str(),
                 profile->pSaveErrorText.c_str());
    std::fflush(stderr);
  }
  // On screen once the menus stand still, so that it is not lost in a fade.
  const clMenuManager* menus = clGameRefs::pMenuManager.pScript.Get();
  clPopupManager* popups = menus ? menus->pPopupManager.Get() : nullptr;
  // A non-null popups implies menus is non-null too.
  if (!popups || !menus->IsMenuIdle()) return;
  // A negative result leaves shown_ false, so the next frame asks again.
  shown_ = popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, clLocStrings::mGet(clLocStrings::cLST_POPUP_TITLE_ERROR),
                                  SaveFailureMessage(error_), clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "",
                                  true) >= 0;
}

}  // namespace app
