#pragma once
// An information board: one line of advice, picked at random or in turn
// each time the player walks up.
#include <array>
#include <string>
#include <vector>

#include "game/economy/clConstruct.h"

class clConstructInfoRenderer : public platform::Component {
 public:
  platform::Handle<platform::TextLabel> txtInfo;
};

class clConstructInfo : public clConstruct {
 public:
  static constexpr int cWRAP_CHARS = 18;
  static const std::array<std::string, 29> tipsArray;

  std::string txtInformation;
  platform::Handle<clConstructInfoRenderer> vr;
  bool selectRandomInfo = false;
  bool selectSequentialInfo = false;
  bool startAtRandomSequenceIndex = false;
  int currentSequenceIndex = 0;
  std::vector<std::string> randomInfo;
  bool infoIsFromTipsArray = false;

  void Init() override;
  void OnEnterConstruct() override;
  void ProcessConstruct() override;
};
