// Scripted input for a dialog under test: key words and mouse clicks, read in the order
// given.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless_console.h"

namespace qcolor::test {

// One scripted input: a key word, or a mouse button pressed and released at a cell.
struct Input {
  Input(uint16_t k) : key(k) {}  // NOLINT(google-explicit-constructor): a key is an input
  uint16_t key = 0;
  int col = 0, row = 0;
  uint8_t buttons = 0;
};

inline Input Click(int col, int row, uint8_t buttons = 1) {
  Input in(0);
  in.col = col;
  in.row = row;
  in.buttons = buttons;
  return in;
}

// Time passes between inputs, so keys and clicks are read in the order given.
inline void Script(HeadlessConsole& console, const std::vector<Input>& inputs) {
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (i > 0) console.Idle(1);
    const Input& in = inputs[i];
    if (in.buttons != 0) {
      console.Click(in.col, in.row, in.buttons);
    } else {
      console.Key(in.key);
    }
  }
}

}  // namespace qcolor::test
