#include "platform/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless_console.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace qcolor {
namespace {

// Reads every key word the script gives through the mouse driver's key-or-button reader.
std::vector<uint16_t> ReadAll(Platform& p) {
  std::vector<uint16_t> words;
  try {
    for (;;) words.push_back(p.ReadKeyOrButton());
  } catch (const InputExhausted&) {
  }
  return words;
}

TEST(MouseTest, ButtonsAsKeyWordsWithAndWithoutTheReleaseOption) {
  using Script = std::function<void(HeadlessConsole&)>;
  struct Case {
    const char* what;
    bool release_option;
    Script script;
    std::vector<uint16_t> words;
  } cases[] = {
      {"both pressed, released together, option on",
       true,
       [](HeadlessConsole& c) {
         c.Press(1, 10, 5);
         c.Press(2, 11, 5);
         c.Release(3, 12, 6);
       },
       {keys::kMouseBoth}},
      {"both pressed, released together, option off",
       false,
       [](HeadlessConsole& c) {
         c.Press(1, 10, 5);
         c.Press(2, 11, 5);
         c.Release(3, 12, 6);
       },
       {keys::kMouseLeft, keys::kMouseRight}},
      {"both in one press, option on",
       true,
       [](HeadlessConsole& c) {
         c.Press(3, 10, 5);
         c.Release(1, 10, 5);
         c.Release(2, 10, 5);
       },
       {keys::kMouseBoth}},
      {"both in one press, option off",
       false,
       [](HeadlessConsole& c) {
         c.Press(3, 10, 5);
         c.Release(3, 10, 5);
       },
       {keys::kMouseLeft, keys::kMouseRight}},
      {"one after the other, option on",
       true,
       [](HeadlessConsole& c) {
         c.Click(10, 5, 1);
         c.Click(10, 5, 2);
         c.Click(10, 5, 4);
       },
       {keys::kMouseLeft, keys::kMouseRight, keys::kMouseMiddle}},
      {"all three, option on",
       true,
       [](HeadlessConsole& c) {
         c.Press(4, 10, 5);
         c.Press(3, 10, 5);
         c.Release(7, 10, 5);
       },
       {0xE900}},
  };
  for (const Case& c : cases) {
    HeadlessConsole console;
    Platform p(console);
    p.mouse.SetReleaseOption(c.release_option);
    c.script(console);
    EXPECT_EQ(ReadAll(p), c.words) << c.what;
  }
}

TEST(MouseTest, TheButtonKeepsThePlaceOfItsPress) {
  HeadlessConsole console;
  Platform p(console);
  p.mouse.SetReleaseOption(true);
  console.Press(1, 10, 5);
  console.MoveMouse(30, 9);
  console.Press(2, 31, 9);
  console.Release(3, 40, 12);
  EXPECT_EQ(p.ReadKeyOrButton(), keys::kMouseBoth);
  EXPECT_EQ(p.mouse.LastEventColumn(), 10);
  EXPECT_EQ(p.mouse.LastEventRow(), 5);
  EXPECT_EQ(p.mouse.Column(), 40);  // the pointer itself moved on
  EXPECT_EQ(p.mouse.Row(), 12);
}

TEST(MouseTest, KeysAreReadWhileAButtonIsHeld) {
  // A terminal may never report a release (the pointer left the window); the keyboard
  // must not wait for it.
  HeadlessConsole console;
  Platform p(console);
  p.mouse.SetReleaseOption(true);
  console.Press(1, 10, 5);
  console.Idle(100);
  console.Key(keys::kEsc);
  console.Idle(100);
  console.Release(1, 10, 5);
  EXPECT_EQ(p.ReadKeyOrButton(), keys::kEsc);
  EXPECT_TRUE(p.mouse.ButtonPending());
  EXPECT_EQ(p.ReadKeyOrButton(), keys::kMouseLeft);
  EXPECT_FALSE(p.mouse.ButtonPending());
}

TEST(MouseTest, PointerStaysInsideItsConfinement) {
  HeadlessConsole console;
  Platform p(console);
  p.mouse.MoveTo(200, 200);
  EXPECT_EQ(p.mouse.Column(), 80);
  EXPECT_EQ(p.mouse.Row(), 25);
  p.mouse.Confine({10, 5, 20, 8});
  EXPECT_EQ(p.mouse.Column(), 20);
  EXPECT_EQ(p.mouse.Row(), 8);
  p.mouse.MoveTo(1, 1);
  EXPECT_EQ(p.mouse.Column(), 10);
  EXPECT_EQ(p.mouse.Row(), 5);
}

TEST(MouseTest, WithoutAMouseClicksAreNotReported) {
  HeadlessConsole console(25, kColorTextMode, /*mouse=*/false);
  Platform p(console);
  EXPECT_FALSE(p.mouse.Present());
  console.Click(5, 5);
  console.Key(keys::kEnter);
  EXPECT_EQ(ReadAll(p), std::vector<uint16_t>{keys::kEnter});
}

TEST(KeyboardTest, PendingKeysTypedTextAndTheInsertBit) {
  HeadlessConsole console;
  Platform p(console);
  EXPECT_FALSE(p.keyboard.KeyPressed());
  console.Type("aZ1 .");
  console.Key(keys::Ctrl('Q'));
  EXPECT_TRUE(p.keyboard.KeyPressed());
  std::vector<uint16_t> got;
  while (p.keyboard.KeyPressed()) got.push_back(p.keyboard.ReadKey());
  EXPECT_EQ(got, (std::vector<uint16_t>{0x1E61, 0x2C5A, 0x0231, 0x3920, 0x342E, 0x1011}));

  EXPECT_FALSE(p.keyboard.InsertOn());
  p.keyboard.SetInsert(true);
  EXPECT_EQ(p.keyboard.StatusByte() & 0x80, 0x80);
  p.keyboard.SetInsert(false);
  EXPECT_EQ(p.keyboard.StatusByte(), 0);
}

TEST(HeadlessConsoleTest, TheFakeClockMovesOnlyWhileTheProgramWaits) {
  HeadlessConsole console;
  Platform p(console);
  console.Idle(1500);
  console.Key(keys::kEnter);

  // A wait with a deadline inside the idle stretch ends at the deadline ...
  EXPECT_FALSE(p.WaitForInput(1000));
  EXPECT_EQ(p.MonotonicMs(), 1000);
  // ... and the key comes when the stretch is over.
  EXPECT_EQ(p.keyboard.ReadKey(), keys::kEnter);
  EXPECT_EQ(p.MonotonicMs(), 1500);
  p.Delay(250);
  EXPECT_EQ(p.MonotonicMs(), 1750);
  EXPECT_EQ(console.slept_ms(), 250);
  EXPECT_GT(console.presents(), 0);

  // With the script used up, a wait without limit ends the run.
  EXPECT_THROW(p.keyboard.ReadKey(), InputExhausted);
}

}  // namespace
}  // namespace qcolor
