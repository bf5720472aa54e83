/*
 * Defines the key values, the list that ties each named key to its SDL scancode and script name,
 * and the lookups between key and name. The list is a macro taking another macro, so keys.cpp can
 * build its checks and its name table from the same entries. A new key needs an entry in the list
 * and a matching value in the enum: without the entry it has no name and its value goes unchecked.
 */
#pragma once
// Keyboard keys by physical position. The values are the SDL scancodes, so
// any scancode is a valid Key even when it has no name below.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::input {

// ENTRY(enumerator, SDL scancode suffix, name used in input scripts)
#define PLATFORM_INPUT_KEYS(ENTRY)                                                              \
  ENTRY(A, A, "A") ENTRY(B, B, "B") ENTRY(C, C, "C") ENTRY(D, D, "D") ENTRY(E, E, "E")          \
  ENTRY(F, F, "F") ENTRY(G, G, "G") ENTRY(H, H, "H") ENTRY(I, I, "I") ENTRY(J, J, "J")          \
  ENTRY(K, K, "K") ENTRY(L, L, "L") ENTRY(M, M, "M") ENTRY(N, N, "N") ENTRY(O, O, "O")          \
  ENTRY(P, P, "P") ENTRY(Q, Q, "Q") ENTRY(R, R, "R") ENTRY(S, S, "S") ENTRY(T, T, "T")          \
  ENTRY(U, U, "U") ENTRY(V, V, "V") ENTRY(W, W, "W") ENTRY(X, X, "X") ENTRY(Y, Y, "Y")          \
  ENTRY(Z, Z, "Z") ENTRY(Num1, 1, "1") ENTRY(Num2, 2, "2") ENTRY(Num3, 3, "3")                  \
  ENTRY(Num4, 4, "4") ENTRY(Num5, 5, "5") ENTRY(Num6, 6, "6") ENTRY(Num7, 7, "7")               \
  ENTRY(Num8, 8, "8") ENTRY(Num9, 9, "9") ENTRY(Num0, 0, "0")                                   \
  ENTRY(Return, RETURN, "Return") ENTRY(Escape, ESCAPE, "Escape")                               \
  ENTRY(Backspace, BACKSPACE, "Backspace") ENTRY(Tab, TAB, "Tab")                               \
  ENTRY(Space, SPACE, "Space") ENTRY(Minus, MINUS, "Minus") ENTRY(Equals, EQUALS, "Equals")     \
  ENTRY(F1, F1, "F1") ENTRY(F2, F2, "F2") ENTRY(F3, F3, "F3") ENTRY(F4, F4, "F4")               \
  ENTRY(F5, F5, "F5") ENTRY(F6, F6, "F6") ENTRY(F7, F7, "F7") ENTRY(F8, F8, "F8")               \
  ENTRY(F9, F9, "F9") ENTRY(F10, F10, "F10") ENTRY(F11, F11, "F11") ENTRY(F12, F12, "F12")      \
  ENTRY(Insert, INSERT, "Insert") ENTRY(Home, HOME, "Home") ENTRY(PageUp, PAGEUP, "PageUp")     \
  ENTRY(Delete, DELETE, "Delete") ENTRY(End, END, "End")                                        \
  ENTRY(PageDown, PAGEDOWN, "PageDown") ENTRY(Right, RIGHT, "Right")                            \
  ENTRY(Left, LEFT, "Left") ENTRY(Down, DOWN, "Down") ENTRY(Up, UP, "Up")                       \
  ENTRY(LeftCtrl, LCTRL, "LeftCtrl") ENTRY(LeftShift, LSHIFT, "LeftShift")                      \
  ENTRY(LeftAlt, LALT, "LeftAlt") ENTRY(RightCtrl, RCTRL, "RightCtrl")                          \
  ENTRY(RightShift, RSHIFT, "RightShift") ENTRY(RightAlt, RALT, "RightAlt")                     \
  ENTRY(Back, AC_BACK, "Back")

// Values count up from the last explicit one, so a key put in the middle of a run shifts those
// after it. A = 4 makes Z 29, and Num1 = 30 makes Num0 39, since 0 follows 9 in scancode order.
// Each gap in the scancodes needs a new explicit start: LeftAlt is 226 and RightCtrl 228, so 227
// is skipped. Unknown is not in the list and therefore has no name.
enum class Key : uint16_t {
  Unknown = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
  Return = 40, Escape, Backspace, Tab, Space, Minus, Equals,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = 73, Home, PageUp, Delete, End, PageDown, Right, Left, Down, Up,
  LeftCtrl = 224, LeftShift, LeftAlt,
  RightCtrl = 228, RightShift, RightAlt,
  Back = 270,  // the Android back button
};

// One more than the highest index, not the number of named keys. Input sizes its key states with
// it, so unnamed scancodes have a slot too.
inline constexpr int kKeyCount = 512;

// Names as listed above, any letter case. Nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
// "" for keys without a name.
std::string_view KeyName(Key key);

}  // namespace platform::input
