// SDL events in the game's terms: pixels from the bottom, y up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/input/input_test_util.h"
#include "platform/input/input.h"

namespace {

using platform::input::Input;
using platform::input::Key;
using platform::input::MouseButton;
using platform::input_test::FindTouch;
using platform::input_test::kFrame;
using platform::input_test::PhaseOf;

// Builds SDL events by hand and passes them straight to Input, so no window is opened. Positions
// arrive with y down, the mouse in window pixels and fingers as fractions of the window, and are
// read back in pixels with y up, measured within the screen area. A test therefore sends the
// window size first when it matters, then the input, then calls NewFrame and reads the result. The
// other tests cover who owns finger 0, how SDL's finger ids become small ones, and key repeats.
SDL_Event MouseButtonEvent(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotionEvent(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, not pixels. The default touch id only has to
// differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Only the scancode is filled in, so a key must be recognised by its place on the keyboard and not
// by its keycode.
SDL_Event KeyEvent(bool down, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event ResizeEvent(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

struct FlipCase {
  int width, height;
  int mouseX, mouseY;       // window coordinates, y down
  glm::vec2 mouseExpected;  // pixels, y up
  float fingerX, fingerY;   // normalised, y down
  glm::vec2 fingerExpected;
};
void PrintTo(const FlipCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " mouse " << c.mouseX << "," << c.mouseY;
}

class InputSdlFlip : public ::testing::TestWithParam<FlipCase> {};

TEST_P(InputSdlFlip, MouseAndFingersAreMeasuredFromTheBottom) {
  const FlipCase& c = GetParam();
  Input mouseInput;
  // The size goes in before the press, since turning y over needs the height.
  mouseInput.HandleSdlEvent(ResizeEvent(c.width, c.height));
  mouseInput.HandleSdlEvent(MouseButtonEvent(true, c.mouseX, c.mouseY));
  mouseInput.NewFrame(kFrame);
  EXPECT_EQ(mouseInput.MousePosition(), c.mouseExpected);
  // With no touch screen seen so far, the left mouse button acts as finger 0.
  const auto* t = FindTouch(mouseInput, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->position, c.mouseExpected);

  // A separate Input, because a real finger would take finger 0 away from the mouse.
  Input fingerInput;
  fingerInput.HandleSdlEvent(ResizeEvent(c.width, c.height));
  fingerInput.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, c.fingerX, c.fingerY));
  fingerInput.NewFrame(kFrame);
  ASSERT_EQ(fingerInput.TouchCount(), 1);
  EXPECT_NEAR(fingerInput.GetTouch(0).position.x, c.fingerExpected.x, 1e-3);
  EXPECT_NEAR(fingerInput.GetTouch(0).position.y, c.fingerExpected.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(InputScreens, InputSdlFlip,
                         ::testing::Values(FlipCase{768, 1024, 100, 0, {100, 1023}, 0.5f, 0.25f, {384, 768}},
                                           FlipCase{768, 1024, 0, 1023, {0, 0}, 0.0f, 1.0f, {0, 0}},
                                           FlipCase{1080, 1920, 540, 960, {540, 959}, 0.25f, 0.0f, {270, 1920}}));

TEST(InputSdl, WindowSizeChangesAreTakenButEmptySizesAreNot) {
  Input in;
  // The size before any event arrives. Later tests that send no resize count on it.
  EXPECT_EQ(in.ScreenWidth(), 768);
  EXPECT_EQ(in.ScreenHeight(), 1024);
  in.HandleSdlEvent(ResizeEvent(600, 800));
  EXPECT_EQ(in.ScreenWidth(), 600);
  EXPECT_EQ(in.ScreenHeight(), 800);
  in.HandleSdlEvent(ResizeEvent(0, 0));
  // One bad side refuses the whole event: the height of 100 must not be taken along with the width
  // of -5.
  in.HandleSdlEvent(ResizeEvent(-5, 100));
  EXPECT_EQ(in.ScreenWidth(), 600);
  EXPECT_EQ(in.ScreenHeight(), 800);
}

TEST(InputSdl, InAScreenAreaPositionsCountFromItsCornerAndTheScreenIsItsSize) {
  // A 1600x900 window showing the game in its middle 600 columns.
  Input in;
  in.HandleSdlEvent(ResizeEvent(1600, 900));
  // The area is x, y, width and height in window pixels.
  in.SetScreenArea({500, 0, 600, 900});
  EXPECT_EQ(in.ScreenWidth(), 600);
  EXPECT_EQ(in.ScreenHeight(), 900);
  in.HandleSdlEvent(MouseButtonEvent(true, 500, 899));
  // The fraction is of the whole window, not of the area: 0.5 * 1600 - 500 = 300 across and 0.5 *
  // 900 = 450 up. The mouse pressed first and holds finger 0, so this finger gets id 1.
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  in.NewFrame(kFrame);
  // 500 - 500 = 0 across, and 900 - 1 - 899 = 0 up.
  EXPECT_EQ(in.MousePosition(), glm::vec2(0, 0));
  ASSERT_NE(FindTouch(in, 0), nullptr);
  EXPECT_EQ(FindTouch(in, 0)->position, glm::vec2(0, 0));
  ASSERT_NE(FindTouch(in, 1), nullptr);
  EXPECT_EQ(FindTouch(in, 1)->position, glm::vec2(300, 450));
  // A bot's or a script's touch is in the game's terms already.
  in.InjectTouch(5, platform::input::TouchAction::Press, {10, 20});
  in.NewFrame(kFrame);
  ASSERT_NE(FindTouch(in, 5), nullptr);
  EXPECT_EQ(FindTouch(in, 5)->position, glm::vec2(10, 20));
  // An area reaching past a window that shrank is cut to it.
  in.HandleSdlEvent(ResizeEvent(800, 900));
  // 800 - 500 leaves 300 columns. The corner stays at 500 and just the width is cut.
  EXPECT_EQ(in.ScreenWidth(), 300);
  EXPECT_EQ(in.Area(), glm::ivec4(500, 0, 300, 900));
}

TEST(InputSdl, FingersGetSmallIdsAndPhasesAcrossFrames) {
  Input in;
  // Too big for 32 bits, so ids have to be looked up and cannot simply be cast to int.
  const SDL_FingerID big = 0x7fff'1234'5678LL;
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, big, 0.5f, 0.5f));
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
  in.NewFrame(kFrame);
  // Ids are given in the order the fingers land: the big one gets 0 and 42 gets 1.
  EXPECT_EQ(PhaseOf(in, 0) + PhaseOf(in, 1), "BB");
  in.HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, big, 0.6f, 0.5f));
  in.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 42, 0.1f, 0.1f));
  in.NewFrame(kFrame);
  EXPECT_EQ(PhaseOf(in, 0) + PhaseOf(in, 1), "ME");
  // Nothing is sent before this frame: the held finger turns stationary, and the lifted one is
  // gone after its single frame as Ended.
  in.NewFrame(kFrame);
  EXPECT_EQ(PhaseOf(in, 0) + PhaseOf(in, 1), "S-");
  // The freed id is handed out again.
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 99, 0.2f, 0.2f));
  in.NewFrame(kFrame);
  EXPECT_EQ(PhaseOf(in, 1), "B");
  // Motion or lifting of a finger that never went down is ignored.
  in.HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, 5, 0.2f, 0.2f));
  in.HandleSdlEvent(FingerEvent(SDL_FINGERUP, 6, 0.2f, 0.2f));
  in.NewFrame(kFrame);
  // The two are the big finger and 99; the stray events for 5 and 6 added none.
  EXPECT_EQ(in.TouchCount(), 2);
}

TEST(InputSdl, ARealTouchScreenTakesFingerZeroFromTheMouse) {
  Input in;
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
  // The switch happens as the event is handled, before any NewFrame.
  EXPECT_TRUE(in.TouchSupported());
  EXPECT_FALSE(in.MouseActsAsTouch());
  // The mouse events SDL makes up from that touch move the mouse only.
  in.HandleSdlEvent(MouseButtonEvent(true, 384, 512, SDL_TOUCH_MOUSEID));
  in.NewFrame(kFrame);
  // The made-up press must not count as a second finger, though its button and position can still
  // be read from the mouse.
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(in.MousePosition(), glm::vec2(384, 511));
  // A real mouse is no finger any more either.
  in.HandleSdlEvent(MouseButtonEvent(false, 384, 512, SDL_TOUCH_MOUSEID));
  // The default mouse id makes this a real mouse. The made-up button is let go first, so this is a
  // fresh press.
  in.HandleSdlEvent(MouseButtonEvent(true, 10, 10));
  in.NewFrame(kFrame);
  EXPECT_EQ(in.TouchCount(), 1);
}

TEST(InputSdl, TouchesSdlMakesUpFromTheMouseAreNotASecondFinger) {
  Input in;
  in.HandleSdlEvent(MouseButtonEvent(true, 10, 20));
  // The same press reported again as a touch. If it were taken as real, it would mark a touch
  // screen as present and take finger 0 from the mouse.
  in.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, 0, 0.01f, 0.02f, SDL_MOUSE_TOUCHID));
  in.NewFrame(kFrame);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_TRUE(in.MouseActsAsTouch());
  EXPECT_FALSE(in.TouchSupported());
  in.HandleSdlEvent(MouseMotionEvent(30, 20));
  in.NewFrame(kFrame);
  EXPECT_EQ(PhaseOf(in, 0), "M");
  // 1024 - 1 - 20 = 1003, at the starting window size.
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(30, 1003));
}

TEST(InputSdl, KeysIgnoreRepeats) {
  Input in;
  in.HandleSdlEvent(KeyEvent(true, SDL_SCANCODE_LEFT));
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.GetKeyDown(Key::Left));
  in.HandleSdlEvent(KeyEvent(true, SDL_SCANCODE_LEFT, true));
  in.HandleSdlEvent(KeyEvent(false, SDL_SCANCODE_LEFT));
  in.HandleSdlEvent(KeyEvent(true, SDL_SCANCODE_LEFT, true));  // a stale repeat after the lift
  in.NewFrame(kFrame);
  EXPECT_TRUE(in.GetKeyUp(Key::Left));
  // One more frame, because a press wrongly taken from the stale repeat could show up after the
  // lift and leave the key held.
  in.NewFrame(kFrame);
  EXPECT_FALSE(in.GetKey(Key::Left));
  EXPECT_FALSE(in.GetKeyDown(Key::Left));
}

}  // namespace
