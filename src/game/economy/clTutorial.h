#pragma once
// The tutorial's guide box: during the tutorial run it walks the player
// through cutting a tree and building, moved on by the events the player's
// axe and hammer hits feed it. Its first moments teach the drag through the
// joystick's hint. The build-site marker is scene content of the level: when
// none is set, the guide takes the child cBUILD_SITE_MARKER_NAME of the
// level's tutorial objects.
#include <string>
#include <vector>

#include "game/menus/clMenuPositionComponent.h"
#include "platform/render/text_label.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clTutorial : public platform::Component {
 public:
  static constexpr int cEV_NONE = 0;
  static constexpr int cEV_TREE_DOWN = 1;
  static constexpr int cEV_TREE_HIT = 2;
  static constexpr int cEV_BUILD_HIT = 3;
  static constexpr int cEV_BUILD_DONE = 4;

  static constexpr int cSTATE_DONE = 333;
  // Hammer hits at the build site before the guide is done.
  static constexpr int cBUILD_HITS_TO_FINISH = 4;
  static constexpr float cDESTROY_DELAY = 1.0f;
  static inline const std::string cBUILD_SITE_MARKER_NAME = "BuildSiteMarker";

  static inline const std::string cTXT_CUT_A_TREE = "CUT A TREE";
  static inline const std::string cTXT_TIME_TAPS_WOOD = "TIME YOUR TAPS\nFOR WOOD BONUS";
  static inline const std::string cTXT_GO_TO_BUILD_SITE = "GO TO THE BUILD SITE";
  static inline const std::string cTXT_TIME_TAPS_BUILD = "TIME YOUR TAPS\nFOR BUILD BONUS";

  platform::Handle<clMenuPositionComponent> pivot;
  platform::Handle<platform::TextLabel> txtText;
  platform::Handle<platform::Object> buildSiteParticles;
  bool DEBUG_Show = false;
  bool DEBUG_Hide = false;
  bool DEBUG_HideAndDestroy = false;
  int currentState = -1;
  std::vector<int> evList;
  int genericCounter = 0;
  bool isShowing = false;

  static inline platform::Handle<clTutorial> instance;

  // Dropped when there is no guide.
  static void FeedEvent(int ev);
  static void HideAndDestroy();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  bool HasEventOnList(int ev) const;
  // Never two hint panels at once: while another one (the HUD's info
  // banner) is up, a shown box springs out, and it springs back after.
  void StepAside(bool aside);

 private:
  void mSetText(const std::string& text);
  void mSetMarker(bool shown);
  // The level's marker, when the scene gave none.
  void mFindMarker();

  bool steppedAside = false;
};
