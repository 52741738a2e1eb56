/*
 * Names the keys whose values `Input` uses as bit positions, so the list must stay within its 128
 * bits.
 */
#pragma once

namespace miravo {

// clang-format off
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Minus, Equals, Comma, Period, Slash,
  Escape, Backspace, Delete, Enter, Tab, Shift, Control,
  Left, Right, Up, Down, Home, End,
};
// clang-format on

}  // namespace miravo
