#pragma once
// The main screen, shown between runs over the live world: balance and
// level, Play, settings, and the upgrade panel whose tabs price and buy the
// idle parameters. A new player (level 0) sees only the play area.
#include <string>
#include <vector>

#include "game/core/clCountUp.h"
#include "game/core/clSubMainStatics.h"
#include "game/menus/clMenuPositionComponent.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clSubMenu.h"
#include "game/screens/clGoToReload.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/templates/field_value.h"

class clSubMain : public clSubMenu, public clSubMainStatics {
 public:
  static constexpr int cTAB_STRENGTH = 0;
  static constexpr int cTAB_SPEED = 1;
  static constexpr int cTAB_SKIPPING = 2;
  static constexpr int cTAB_OFFLINE = 3;
  static constexpr int TAB_COUNT = 3;

  static constexpr int cSETTINGS_BTN_SETTINGS = 0;
  static constexpr int cSOUND_TAP = 0;
  static constexpr float cMAIN_PIVOT_SPRING_DELAY = 0.3f;

  struct stVideoUpgrade {
    static constexpr int cSTATE_COUNTING = 0;
    static constexpr int cSTATE_SHOWING = 1;
    static constexpr int cSTATE_DISABLED = -1;
    static constexpr int cTARGET_GAMES_COUNT = 5;
    static constexpr int cTARGET_VIDEO_INTERVAL = 15;
    int videoUpgradeTargetTab = -1;
    int videoUpgradePlayedGamesCounter = 0;
    int currentState = cSTATE_DISABLED;
  };

  // Scene references.
  platform::Handle<clMenuPositionComponent> pMainPivot;
  platform::Handle<clMenuPositionComponent> pTopPivot;
  platform::Handle<clMenuPositionComponent> pivotBottom;
  platform::Handle<clMenuPositionComponent> pivotLeft;
  platform::Handle<clMenuTouchComponent> tcBtnPlayGame;
  std::vector<platform::Handle<clMenuTouchComponent>> tcTabButtons;
  platform::Handle<clMenuTouchComponent> tcBtnUpgrade;
  std::vector<platform::Handle<clMenuTouchComponent>> tcSettingsButtons;
  glm::vec4 colorTabStrenght{1, 1, 1, 1};
  glm::vec4 colorTabSpeed{1, 1, 1, 1};
  glm::vec4 colorTabSkipping{1, 1, 1, 1};
  glm::vec4 colorTabOffline{1, 1, 1, 1};
  glm::vec4 colorGreyButton{0.5f, 0.5f, 0.5f, 1};
  glm::vec4 colorGaugeTargetReached{1, 1, 1, 1};
  platform::Handle<platform::Object> gameTitle;
  platform::Handle<platform::SpriteRenderer> srUpgradeButton;
  platform::Handle<platform::SpriteRenderer> srBaseBar;
  platform::Handle<platform::SpriteRenderer> srBaseBarBottom;
  platform::Handle<platform::Object> icoUpgradeMoney;
  platform::Handle<platform::Object> icoUpgradeVideo;
  platform::Handle<platform::Object> icoCostCoin;
  platform::Handle<platform::Object> icoCostLevel;
  std::vector<platform::Handle<platform::Object>> warningTabs;
  platform::Handle<platform::TextLabel> txtTabTitle;
  platform::Handle<platform::TextLabel> txtTabLevel;
  platform::Handle<platform::TextLabel> txtTabDesc;
  platform::Handle<platform::TextLabel> txtTabUpgradeCost;
  platform::Handle<platform::TextLabel> txtCurrency;
  platform::Handle<platform::TextLabel> txtCurrentLevel;
  platform::Handle<platform::TextLabel> txtBestScore;
  platform::Handle<platform::TextLabel> txtTapToPlay;
  platform::Handle<platform::TextLabel> txtTip;
  std::vector<platform::Handle<platform::Object>> messages;
  platform::Handle<platform::Object> tutorialRoot;
  // The newsfeed's video panel and where it goes; made only while a news
  // manager exists (a newsfeed address was given).
  platform::TemplateRef newsfeedPanel;
  platform::Handle<platform::Transform> newsfeedPivot;
  // Money that came in while the screen was away (a collected run, offline
  // earnings) flies as coins from coinTrailFrom to the balance's coin, and
  // the balance counts up to it.
  std::vector<platform::Handle<clGoToReload>> coinTrails;
  platform::Handle<platform::Transform> coinTrailFrom;
  platform::Handle<platform::Transform> coinTrailTarget;
  static constexpr float cCOIN_TRAIL_TIME = 0.45f;
  static constexpr float cCOIN_TRAIL_STAGGER = 0.07f;
  static constexpr float cCOIN_TRAIL_STAY = 0.05f;
  // The balance the counter last ran to (the one shown while coins wait),
  // kept over scene loads so money earned away counts up from it; -1 before
  // the first main screen of the process.
  static inline int64_t balanceShownBefore = -1;
  bool coinsPending = false;
  clCountUp balanceCount;

  bool debugIntroMode = false;
  bool debugDisableIncremental = false;
  bool playButtonHasBeenEnabled = false;
  bool springInWasExecuted = false;
  int pPopUpInterID = -1;

  static inline bool allowShowNewsfeed = true;
  static inline bool idleManagerLoadCallDone = false;
  static inline bool imediateSpringIn = false;
  static inline int activeTab = cTAB_STRENGTH;
  static stVideoUpgrade videoUpgrade;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;

  void NTF_SPRING_IN_SUB_MAIN() { mSpringIn(); }
  void NTF_ACTIVATE_TAB_0() { mTabPressed(0); }
  void NTF_ACTIVATE_TAB_1() { mTabPressed(1); }
  void NTF_ACTIVATE_TAB_2() { mTabPressed(2); }
  void NTF_ACTIVATE_TAB_3() { mTabPressed(3); }
  void NTF_BTN_UPGRADE() { FinalizeUpgradeActiveTab(false); }
  void NTF_BTN_PLAY();
  void NTF_BTN_SETTINGS();

  void ActivateTab(int idx);
  // Returns whether the idle manager granted the upgrade.
  bool FinalizeUpgradeActiveTab(bool freeUpgrade);
  void UpdateTopPivotData();
  void UpdateWarningTabs();
  bool CanUpgradeStat(int statIndex) const;
  void DisableInterfaceButtons();
  void EnableInterfaceButtons();
  void EventPlayerReceivedMoney();
  static bool VerifyInternetWithFeedbackPopup();
  static bool VerifyInternetNoPopup();

  // Upgrade state of one tab, as the panel and the markers show it.
  struct stTabOffer {
    int level = 0;
    int64_t price = 0;
    bool maxed = false;
    bool possible = false;
    bool free = false;
  };
  // Tabs 0 to 2 only; any other index is never possible.
  static stTabOffer TabOffer(int tab, int64_t balance);

  // Texts of the tab table (tabs 0 to 2; empty otherwise).
  static std::string TabTitle(int tab);
  static std::string TabDescription(int tab);

 private:
  void mSpringIn();
  // The coins leave once both pivots have sprung in, so they fly to the coin where it stands.
  void mStepBalance(float dt);
  void mSendCoins();
  void mTabPressed(int tab);
  void mShowArrivalMessage();
  void mPlaceNewsfeed();
  glm::vec4 mTabColor(int tab) const;
  static int64_t mBalance();
};

inline clSubMain::stVideoUpgrade clSubMain::videoUpgrade{};
