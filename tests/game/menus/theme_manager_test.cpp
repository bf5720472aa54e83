// Themes: applying, stepping with wrap-around, and lists or indices that do
// not fit.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/clGameRefs.h"
#include "game/menus/clThemeManager.h"
#include "menus_test_util.h"
#include "platform/render/camera.h"

namespace {

// Three colours that differ, so the camera's background alone shows which theme was applied; Make
// hands them out with i % 3.
const glm::vec4 kColors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

class MenusThemes : public menus_test::MenuScene {
 protected:
  void SetUp() override {
    auto& cam = scene.CreateObject("GameCamera");
    camera = cam.AddComponent<platform::Camera>();
  }
  // A manager with `count` themes, woken with the given default.
  clThemeManager* Make(int count, int defaultTheme = 0) {
    auto& o = scene.CreateObject("ThemeManager");
    o.SetActive(false);  // fields first, as a template sets them
    auto* m = o.AddComponent<clThemeManager>();
    m->defaultTheme = defaultTheme;
    m->mainCam = camera;
    for (int i = 0; i < count; ++i) {
      auto* t = scene.CreateObject("Theme").AddComponent<clTheme>();
      t->cameraColor = kColors[i % 3];
      m->themes.emplace_back(t);
    }
    // Waking applies defaultTheme at once, so the list, the default and the camera must be set by
    // now: Make(3, 1) returns with theme 1 already showing.
    o.SetActive(true);
    return m;
  }
  platform::Camera* camera = nullptr;
};

TEST_F(MenusThemes, TheDefaultThemeIsAppliedWhenTheManagerWakes) {
  clThemeManager* m = Make(3, 1);
  EXPECT_EQ(clThemeManager::GetInstance(), m);
  EXPECT_EQ(m->currentTheme, 1);
  EXPECT_EQ(camera->backgroundColor, kColors[1]);
  // Move away from the default first; otherwise the colour left from waking would hide a
  // SetDefaultTheme that does nothing.
  m->ApplyThemeID(2);
  m->SetDefaultTheme();
  EXPECT_EQ(camera->backgroundColor, kColors[1]);
}

TEST_F(MenusThemes, NextThemeAndModulusWrapAround) {
  clThemeManager* m = Make(3);
  // Negative numbers count back from the end. In C++ -7 % 3 is -1, which must be brought up to 2
  // before it can serve as an index.
  const struct {
    const char* name;
    void (*act)(clThemeManager&);
    int theme;
  } cases[] = {
      {"next from 2", [](clThemeManager& t) { t.ApplyThemeID(2); t.NextTheme(); }, 0},
      {"next from 0", [](clThemeManager& t) { t.ApplyThemeID(0); t.NextTheme(); }, 1},
      {"modulus 7", [](clThemeManager& t) { t.ApplyThemeModulus(7); }, 1},
      {"modulus 3", [](clThemeManager& t) { t.ApplyThemeModulus(3); }, 0},
      {"modulus -1", [](clThemeManager& t) { t.ApplyThemeModulus(-1); }, 2},
      {"modulus -7", [](clThemeManager& t) { t.ApplyThemeModulus(-7); }, 2},
  };
  // One manager serves all rows: the "next" rows set their own starting theme, and the modulus
  // rows do not depend on the one before.
  for (const auto& c : cases) {
    c.act(*m);
    EXPECT_EQ(m->currentTheme, c.theme) << c.name;
    EXPECT_EQ(camera->backgroundColor, kColors[c.theme]) << c.name;
  }
}

TEST_F(MenusThemes, TheDebugTriggerStepsOnceUnlessSteppingIsDisabled) {
  clThemeManager* m = Make(3);
  m->DEBUG_NextThemeTrigger = true;
  // Three frames, because a trigger that was not cleared would step 0, 1, 2 and back to 0 instead
  // of resting at 1.
  Frames(3);
  EXPECT_FALSE(m->DEBUG_NextThemeTrigger);
  EXPECT_EQ(m->currentTheme, 1);
  m->DEBUG_DisableNextTheme = true;
  m->DEBUG_NextThemeTrigger = true;
  Frames(1);
  EXPECT_EQ(m->currentTheme, 1);
}

TEST_F(MenusThemes, AnEmptyListOrAnIndexOutsideItChangesNothing) {
  // A grey that is not in kColors, so a theme applied by mistake would show.
  camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  clThemeManager* empty = Make(0);  // wakes and applies its default: there is none
  EXPECT_TRUE(log.Contains("WARNING: no theme with index 0 (0 themes)"));
  // Wrapping by a list size of 0 would be an integer division by zero, so these calls have to stop
  // before the modulus.
  empty->NextTheme();
  empty->ApplyThemeModulus(4);
  empty->ApplyThemeModulus(-1);
  EXPECT_TRUE(log.Contains("WARNING: no themes to apply"));
  EXPECT_EQ(empty->currentTheme, 0);
  EXPECT_EQ(camera->backgroundColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));

  clThemeManager* m = Make(3, 2);
  // 3 is the first index past the end and -1 the last one before the start.
  for (int bad : {3, -1, 50}) {
    log.Clear();
    m->ApplyThemeID(bad);
    EXPECT_TRUE(log.Contains("WARNING: no theme with index " + std::to_string(bad) + " (3 themes)"));
    EXPECT_EQ(m->currentTheme, 2);
    EXPECT_EQ(camera->backgroundColor, kColors[2]);
  }
}

TEST_F(MenusThemes, WithoutACameraOfItsOwnTheGameCameraIsUsed) {
  clThemeManager* m = Make(3);
  // Without mainCam the manager has to find the camera through the object held in clGameRefs.
  m->mainCam.Reset();
  clGameRefs::pMainCamera.pObject = &camera->GetObject();
  m->ApplyThemeID(2);
  EXPECT_EQ(camera->backgroundColor, kColors[2]);
  clGameRefs::pMainCamera.mClear();
  m->ApplyThemeID(0);  // no camera at all: only the index moves
  EXPECT_EQ(m->currentTheme, 0);
  EXPECT_EQ(camera->backgroundColor, kColors[2]);
}

}  // namespace
