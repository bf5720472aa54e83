/*
 * Checks the immediate-mode GUI: draw order, texture lifetime, clicks, window dragging, selection
 * widgets, the queue limit, and the bookkeeping under the null renderer. Most tests own a
 * gui::Context and drive it through Frame, which feeds in one pointer state, runs the GUI calls
 * and takes the commands they queued. Reusing one context across calls is what lets a press in one
 * frame become a click in a later one. The last test goes through a Scene and the free gui
 * functions instead, so it depends on the context that gui::Current() returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/gui.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

using namespace platform;

namespace {

// down is the held state, while pressed and released are edges of this frame. A tap that starts
// and ends within one frame therefore has down false and both edges true.
struct Pointer {
  glm::vec2 at;
  bool down, pressed, released;
};

// One frame as the loop runs it: input, the renderer opens the queue, OnGUI, drawing.
template <class Fn>
std::vector<gui::Command> Frame(gui::Context& ctx, const Pointer& p, Fn&& onGui) {
  // Widgets decide on clicks while onGui runs, so the pointer has to be in place before it. The
  // list is taken after onGui has filled it and before the frame is closed.
  ctx.SetPointer(p.at, p.down, p.pressed, p.released);
  ctx.BeginFrame({768, 1024});
  onGui();
  auto list = ctx.TakeDrawList();
  ctx.EndFrame();
  return list;
}

}  // namespace

TEST(GuiContext, LowerDepthIsDrawnLaterAndCallOrderHoldsWithinADepth) {
  gui::Context ctx;
  const auto list = Frame(ctx, {}, [&] {
    ctx.SetDepth(-10);
    ctx.DrawTexture({0, 0, 1, 1}, nullptr);  // fader, first call but on top
    ctx.SetDepth(0);
    ctx.SetColor({1, 0, 0, 1});
    ctx.DrawTexture({1, 0, 1, 1}, nullptr);
    ctx.DrawTexture({2, 0, 1, 1}, nullptr);
    ctx.SetDepth(5);
    ctx.DrawTexture({3, 0, 1, 1}, nullptr);
    ctx.SetDepth(-10);
    ctx.DrawTexture({4, 0, 1, 1}, nullptr);
  });
  std::vector<float> order;
  for (const auto& c : list) order.push_back(c.rect.x);
  // The x of each rectangle tags its call. Depth 5 comes first (3), then depth 0 in call order (1,
  // 2), then depth -10 (0, 4), although the second group at -10 was queued after depth 5.
  EXPECT_EQ(order, (std::vector<float>{3, 1, 2, 0, 4}));
  EXPECT_EQ(list[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list[0].depth, 5);
  // Each frame starts from depth 0, white, and an empty queue.
  const auto next = Frame(ctx, {}, [&] { ctx.DrawTexture({}, nullptr); });
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].depth, 0);
  EXPECT_EQ(next[0].color, glm::vec4(1));
}

TEST(GuiContext, QueuedTexturesStayAliveUntilDrawn) {
  gui::Context ctx;
  ctx.BeginFrame({768, 1024});
  std::weak_ptr<render::Texture> watch;
  {
    // The inner scope holds the one owning pointer of the test. DrawTexture gets a raw pointer, so
    // the texture outliving the scope shows that the queue took shared ownership.
    auto t = std::make_shared<render::Texture>(2, 2);
    watch = t;
    ctx.DrawTexture({0, 0, 10, 10}, t.get());
  }
  EXPECT_FALSE(watch.expired());
  auto list = ctx.TakeDrawList();
  EXPECT_EQ(list[0].texture, watch.lock().get());
  // The commands have moved into list, so clearing it must drop the last owner; a reference kept
  // in the context would leave watch alive.
  list.clear();
  EXPECT_TRUE(watch.expired());
}

TEST(GuiContext, ButtonClicksOnReleaseInsideAfterAPressInside) {
  const gui::Rect button{100, 100, 200, 50};
  const glm::vec2 in{150, 120}, out{50, 50};
  struct Case {
    const char* name;
    std::vector<Pointer> frames;
    std::vector<bool> clicked;
  };
  // Button runs once per frame, and clicked[i] is what it must return in frame i. In the "slide
  // off and back on" case the press in frame 1 still counts in frame 3, so leaving the button does
  // not cancel it; the release position decides.
  const Case cases[] = {
      {"press, hold, release inside",
       {{in, true, true, false}, {in, true, false, false}, {in, false, false, true}, {in, false, false, false}},
       {false, false, true, false}},
      {"tap within one frame", {{in, false, true, true}}, {true}},
      {"slide off before release", {{in, true, true, false}, {out, true, false, false}, {out, false, false, true}},
       {false, false, false}},
      {"press outside, release inside", {{out, true, true, false}, {in, true, false, false}, {in, false, false, true}},
       {false, false, false}},
      {"slide off and back on", {{in, true, true, false}, {out, true, false, false}, {in, false, false, true}},
       {false, false, true}},
      {"hover only", {{in, false, false, false}, {in, false, false, false}}, {false, false}},
  };
  for (const Case& c : cases) {
    // A new context for each case keeps a press left open by one case from reaching the next.
    gui::Context ctx;
    std::vector<bool> got;
    for (const Pointer& p : c.frames) Frame(ctx, p, [&] { got.push_back(ctx.Button(button, "OK")); });
    EXPECT_EQ(got, c.clicked) << c.name;
  }
}

TEST(GuiContext, TwoButtonsOnlyTheOnePressedClicks) {
  gui::Context ctx;
  const gui::Rect a{0, 0, 100, 40}, b{0, 50, 100, 40};
  bool ca = false, cb = false;
  // y 10 lies in A (0 to 40) and y 60 in B (50 to 90).
  Frame(ctx, {{10, 10}, true, true, false}, [&] { ctx.Button(a, "A"), ctx.Button(b, "B"); });
  // Released over B after pressing A: neither clicks.
  Frame(ctx, {{10, 60}, false, false, true}, [&] { ca = ctx.Button(a, "A"), cb = ctx.Button(b, "B"); });
  EXPECT_FALSE(ca);
  EXPECT_FALSE(cb);
  // A full press and release over B now clicks, so the earlier release must have ended the hold on
  // A.
  Frame(ctx, {{10, 60}, true, true, false}, [&] { ctx.Button(a, "A"), ctx.Button(b, "B"); });
  Frame(ctx, {{10, 60}, false, false, true}, [&] { ca = ctx.Button(a, "A"), cb = ctx.Button(b, "B"); });
  EXPECT_FALSE(ca);
  EXPECT_TRUE(cb);
}

TEST(GuiContext, WindowsMoveWithTheirTitleBarAndPlaceContentsInside) {
  gui::Context ctx;
  gui::Rect rect{100, 100, 300, 200};
  bool clicked = false;
  auto draw = [&] {
    // Window returns the rectangle after dragging, and the caller has to pass it back in the next
    // frame or the window would not stay moved. clicked gathers with |= so that later frames
    // cannot erase a click.
    rect = ctx.Window(7, rect, "Debug", [&] { clicked |= ctx.Button({10, 30, 100, 30}, "Function 1"); });
  };
  Frame(ctx, {{150, 110}, true, true, false}, draw);  // press on the title bar
  EXPECT_EQ(rect.x, 100);
  // The pointer moved by (30, 40) since the press, so the corner goes from (100, 100) to (130,
  // 140).
  Frame(ctx, {{180, 150}, true, false, false}, draw);
  EXPECT_EQ(rect.x, 130);
  EXPECT_EQ(rect.y, 140);
  Frame(ctx, {{180, 150}, false, false, true}, draw);
  Frame(ctx, {{300, 300}, false, false, false}, draw);
  EXPECT_EQ(rect.x, 130) << "a released window stays";
  // The button is at the window's corner + (10, 30).
  Frame(ctx, {{145, 175}, false, true, true}, draw);
  // With the corner at (130, 140) the button covers x 140 to 240 and y 170 to 200, which contains
  // (145, 175).
  EXPECT_TRUE(clicked);
  const auto list = Frame(ctx, {}, draw);
  bool found = false;
  // Queued commands carry screen coordinates: the label's x is the window's 130 plus the button's
  // 10.
  for (const auto& c : list) found |= c.kind == gui::Command::Kind::Text && c.text == "Function 1" && c.rect.x == 140;
  EXPECT_TRUE(found);
}

TEST(GuiContext, ToggleToolbarAndGridReturnTheirNewValues) {
  gui::Context ctx;
  const std::vector<std::string> tabs = {"Default", "MetaData"};
  bool on = false;
  int tab = 0, cell = 0;
  auto draw = [&] {
    on = ctx.Toggle({0, 0, 200, 20}, on, "Close on Command");
    // Two tabs share a width of 200, so x 150 picks index 1. The grid below has three columns over
    // a width of 300: x 150 is in the second, and x 250 in the third, which has no entry.
    tab = ctx.Toolbar({0, 30, 200, 20}, tab, tabs);
    cell = ctx.SelectionGrid({0, 60, 300, 60}, cell, tabs, 3);
  };
  Frame(ctx, {{5, 5}, false, true, true}, draw);
  EXPECT_TRUE(on);
  Frame(ctx, {{150, 40}, false, true, true}, draw);
  EXPECT_EQ(tab, 1);
  Frame(ctx, {{150, 70}, false, true, true}, draw);
  EXPECT_EQ(cell, 1);
  Frame(ctx, {{250, 70}, false, true, true}, draw);  // the empty third column
  EXPECT_EQ(cell, 1);
  // With no entries the given index comes back unchanged, even though 4 is out of range.
  EXPECT_EQ(ctx.Toolbar({0, 0, 10, 10}, 4, {}), 4) << "nothing to pick";
}

TEST(GuiContext, AQueueNobodyDrawsStaysBounded) {
  gui::Context ctx;
  log::Capture logs;
  // Nothing takes the list in this loop. The ten calls past the limit are dropped, and they give
  // one warning between them, not ten.
  for (size_t i = 0; i < gui::Context::kMaxCommands + 10; ++i) ctx.DrawTexture({}, nullptr);
  EXPECT_EQ(ctx.QueuedCount(), gui::Context::kMaxCommands);
  EXPECT_EQ(logs.Count("WARNING: GUI queue full"), 1u);
}

namespace {

// The overlay and the button share depth -10, so call order alone puts the button on top.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  void OnGUI() override {
    gui::SetDepth(-10);
    gui::DrawTexture({0, 0, gui::ScreenSize().x, gui::ScreenSize().y}, nullptr);
    if (gui::Button({10, 10, 100, 40}, "Play")) ++clicks;
  }
};

}  // namespace

TEST(GuiHeadless, NullRendererRunsTheSameGuiBookkeeping) {
  auto renderer = render::CreateRenderer(true, nullptr);
  ASSERT_TRUE(renderer->IsNull());
  EXPECT_EQ(renderer->ScreenSize(), glm::ivec2(768, 1024));
  EXPECT_TRUE(renderer->ReadPixels().Empty());
  Scene scene;
  // The renderer is registered both as a service and as a system. The test never opens or drains
  // the queue itself, so that has to happen inside scene.Frame.
  scene.GetServices().renderer = renderer.get();
  scene.AddSystem(renderer.get());
  auto* counter = scene.CreateObject("Menu").AddComponent<ClickCounter>();

  gui::SetPointer({20, 20}, true, true, false);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(renderer->Stats().guiCommands, 3);  // overlay, button, its label
  EXPECT_EQ(gui::Current().QueuedCount(), 0u) << "drained every frame";
  gui::SetPointer({20, 20}, false, false, true);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(counter->clicks, 1);
  // The pointer is not set again here; a release edge that survived the previous frame would count
  // a second click.
  scene.Frame(1.0f / 60);  // the release was last frame's news
  EXPECT_EQ(counter->clicks, 1);
  // The free functions share their context beyond this test, so the pointer is parked off screen
  // with no button down.
  gui::SetPointer({-1, -1}, false, false, false);
  EXPECT_FALSE(renderer->SaveScreenshot(std::filesystem::temp_directory_path() / "emberfall_null_shot.png"));
}
