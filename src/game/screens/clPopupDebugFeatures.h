#pragma once
// The developers' popup opened from the options screen: a row of command
// buttons that post the debug notifications the options screen handles,
// and a read-out of the current language.
#include "game/menus/clGenericPopups.h"
#include "platform/render/text_label.h"
#include "platform/scene/handle.h"

class clPopupDebugFeatures : public clPopupOk {
 public:
  platform::Handle<platform::TextLabel> txtLanguage;
  platform::Handle<platform::TextLabel> txtCohorts;

  void Update() override;
};
