// A script of keys and clicks for a pick list, fed to the headless console one step at
// each key read, so that keys and clicks arrive in the order written (the platform would
// otherwise hand out every waiting key before any click).  When the script is used up the
// reader answers Esc, which ends a pick.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/key_codes.h"
#include "support/headless_editor.h"
#include "ui/keys/key_table.h"

namespace qcolor::test {

class PickScript {
 public:
  explicit PickScript(HeadlessEditor& h) : h_(h) {}

  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) Step([k](HeadlessConsole& c) { c.Key(k); });
  }
  void Type(std::string_view text) {
    for (char ch : text) Step([ch](HeadlessConsole& c) { c.Type(std::string_view(&ch, 1)); });
  }
  // Press and release of `buttons` (1 left, 2 right, 3 both) at a cell.
  void Click(uint8_t buttons, int col, int row) {
    Step([=](HeadlessConsole& c) {
      c.Press(buttons, col, row);
      c.Release(buttons, col, row);
    });
  }
  // Anything that must happen at that key read; it must script one key or click.
  void Step(std::function<void(HeadlessConsole&)> step) { steps_.push_back(std::move(step)); }
  void Clear() { steps_.clear(); }
  bool Done() const { return steps_.empty(); }

  // The key reader to install as the pick list's key hook; `on_read` runs first at each
  // read, while the screen shows what the user sees.
  KeyReader Reader(std::function<void()> on_read = {}) {
    return [this, on_read] {
      if (on_read) on_read();
      if (steps_.empty()) {
        h_.console.Key(keys::kEsc);
      } else {
        steps_.front()(h_.console);
        steps_.pop_front();
      }
      return h_.platform.ReadKeyOrButton();
    };
  }

 private:
  HeadlessEditor& h_;
  std::deque<std::function<void(HeadlessConsole&)>> steps_;
};

}  // namespace qcolor::test
