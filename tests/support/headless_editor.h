// A whole editor on the headless console, for tests: script keys and clicks on `console`,
// run a module or the editor, then read back every cell of `platform.screen`.
#pragma once

#include <string>

#include "app/editor.h"
#include "platform/headless_console.h"
#include "platform/platform.h"

namespace qcolor::test {

struct HeadlessEditor {
  explicit HeadlessEditor(int rows = 25, size_t heap_bound = Heap::kDefaultBound)
      : console(rows), platform(console, heap_bound), editor(platform) {}

  HeadlessConsole console;
  Platform platform;
  Editor editor;

  Screen& screen() { return platform.screen; }
  // The characters of a row from a column, `count` cells.
  std::string Text(int row, int col, int count) const {
    return platform.screen.ReadChars(row, col, count);
  }
  uint8_t Attr(int row, int col) const { return platform.screen.At(row, col).attr; }
  uint8_t Char(int row, int col) const { return platform.screen.At(row, col).ch; }
};

}  // namespace qcolor::test
