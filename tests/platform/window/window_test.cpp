#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

std::unique_ptr<window::Window> Open() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  window::WindowOptions o;
  o.vsync = false;
  return window::Window::Create(o);
}

void Push(const window::Window& w, Uint8 what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(w.Handle());
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  SDL_PushEvent(&e);
}

}  // namespace

TEST(RenderWindow, OpensPortraitWithACoreOrEsContext) {
  auto w = Open();
  ASSERT_TRUE(w) << "no offscreen GL context (SDL_VIDEODRIVER=offscreen)";
  EXPECT_EQ(w->Size(), glm::ivec2(768, 1024));
  EXPECT_EQ(w->DrawableSize(), glm::ivec2(768, 1024));
  EXPECT_EQ(w->PixelScale(), glm::vec2(1, 1));
  EXPECT_FALSE(w->GlVersion().empty());
  EXPECT_NE(w->GlVersion().find(w->IsGles() ? "OpenGL ES" : "Core"), std::string::npos) << w->GlVersion();
}

TEST(RenderWindow, EventsSetTheFlagsCallTheCallbacksAndAreHandedOn) {
  auto w = Open();
  ASSERT_TRUE(w);
  int closes = 0, resizes = 0, seen = 0;
  std::vector<bool> focus;
  w->onClose = [&] { ++closes; };
  w->onFocusChanged = [&](bool f) { focus.push_back(f); };
  w->onResize = [&](glm::ivec2) { ++resizes; };
  w->PollEvents();  // whatever the driver queued at start-up

  Push(*w, SDL_WINDOWEVENT_FOCUS_LOST);
  Push(*w, SDL_WINDOWEVENT_FOCUS_LOST);  // no change, no second call
  Push(*w, SDL_WINDOWEVENT_SIZE_CHANGED, 500, 600);
  Push(*w, SDL_WINDOWEVENT_MINIMIZED);
  w->PollEvents([&](const SDL_Event& e) { seen += e.type == SDL_WINDOWEVENT; });
  EXPECT_EQ(seen, 4);
  EXPECT_FALSE(w->HasFocus());
  EXPECT_TRUE(w->Minimized());
  EXPECT_EQ(focus, std::vector<bool>{false});
  EXPECT_EQ(resizes, 1);
  EXPECT_FALSE(w->CloseRequested());

  Push(*w, SDL_WINDOWEVENT_FOCUS_GAINED);
  Push(*w, SDL_WINDOWEVENT_RESTORED);
  Push(*w, SDL_WINDOWEVENT_CLOSE);
  w->PollEvents();
  EXPECT_TRUE(w->HasFocus());
  EXPECT_FALSE(w->Minimized());
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_TRUE(w->CloseRequested());
  EXPECT_EQ(closes, 1);
  w->ClearCloseRequest();
  EXPECT_FALSE(w->CloseRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  w->PollEvents();
  EXPECT_TRUE(w->CloseRequested());
}

TEST(RenderWindow, TheRendererFollowsANewWindowSize) {
  auto w = Open();
  ASSERT_TRUE(w);
  auto renderer = render::CreateRenderer(false, w.get());
  ASSERT_TRUE(renderer && !renderer->IsNull());
  Scene scene;
  scene.GetServices().renderer = renderer.get();
  scene.AddSystem(renderer.get());
  scene.Frame(1.0f / 60);
  EXPECT_EQ(renderer->ReadPixels().width, 768);
  SDL_SetWindowSize(w->Handle(), 480, 640);
  w->PollEvents();
  scene.Frame(1.0f / 60);
  const render::Image img = renderer->ReadPixels();
  EXPECT_EQ(img.width, w->DrawableSize().x);
  EXPECT_EQ(img.height, w->DrawableSize().y);
  EXPECT_EQ(renderer->ScreenSize(), w->DrawableSize());
  EXPECT_EQ(w->DrawableSize(), glm::ivec2(480, 640));
  scene.RemoveSystem(renderer.get());
}
