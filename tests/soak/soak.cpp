// The soak: the whole editor, with the menu library the build made, under 200,000 random
// keys and mouse clicks from a fixed seed, once with a heap too small for some of what it
// opens and once with the normal heap.  Afterwards every window must be closed, the heap
// back at its level after start-up, and the screen outside the menu as a freshly drawn
// title screen.
//
// The input is made up on the spot: whenever the program waits with nothing left to read,
// the soak looks at what is open (the menu's boxes and items, the top window) and sends
// one key or one click, so clicks land on menu items, grid cells, list lines and buttons.
// Now and then the user lets time pass instead, so clocks tick and message boxes time out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/editor.h"
#include "app/editor_views.h"
#include "app/scheme_apply.h"
#include "platform/headless_console.h"
#include "platform/key_codes.h"
#include "samples/sample_state.h"
#include "scheme/color_file.h"
#include "services/title_screen.h"
#include "support/editor_run.h"
#include "support/headless_editor.h"
#include "support/scratch_dir.h"
#include "ui/menu/menu.h"

namespace qcolor {
namespace {

using namespace keys;
using enum ColorSlot;

constexpr int kActions = 200'000;
constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ULL;
constexpr int kRows = 25;

// Item 88 ends the program.  For the soak it gets the key of a heading instead, which
// clears the sample area as 88 does and has no command, so that no key and no click can
// quit: the one way out left is running out of memory.
constexpr uint32_t kQuitItemKey = 88;
constexpr uint32_t kInertKey = 6;

// How many keys may be needed to bring the editor back to its menu at the end.
constexpr int kMostWindDownKeys = 200;

// Thrown from the console once the editor is back in its menu at the end.
struct SoakDone {};
// Thrown from the entry screens' fatal exit, which ends the program with its code.
struct EditorEnded {
  int code;
};

// xorshift64*: the same numbers from the same seed with every compiler and library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

// The headless console with its script written on the spot.
class SoakConsole : public HeadlessConsole {
 public:
  SoakConsole() : HeadlessConsole(kRows) {}
  // Called when the program waits and the script is used up.
  std::function<void(int64_t deadline_ms)> OnWait;

  bool Wait(int64_t deadline_ms) override {
    if (ScriptDone() && OnWait) OnWait(deadline_ms);
    return HeadlessConsole::Wait(deadline_ms);
  }
};

// The keys a user reaches for, with how often the soak presses them.  Letters, digits,
// control and Alt keys and arbitrary key words are added by PressKey.
struct WeightedKey {
  int weight;
  uint16_t key;
};
constexpr WeightedKey kKeys[] = {
    {10, kDown},    {8, kUp},        {5, kRight},     {5, kLeft},    {14, kEnter},
    {6, kEsc},      {2, kHome},      {2, kEnd},       {2, kPgUp},    {2, kPgDn},
    {3, kTab},      {2, kShiftTab},  {2, kF10},       {1, kF3},      {1, F(2)},
    {1, kF1},       {2, kSpace},     {2, kBackspace}, {1, kDel},     {1, kIns},
    {1, kCtrlLeft}, {1, kCtrlRight}, {1, kCtrlHome},  {1, kCtrlEnd}, {1, kCtrlPgUp},
    {1, kCtrlPgDn}, {1, kCtrlEnter},
};
constexpr int kLetterWeight = 10, kSymbolWeight = 3, kCtrlWeight = 3, kAltWeight = 1,
              kBreakWeight = 1, kAnyWordWeight = 1;

Rect ScreenRect() {
  return {1, 1, 80, kRows};
}

size_t ShadowCharge(const Submenu& box) {
  return box.core.shadow_area ? Heap::Charge(box.core.shadow_area.size()) : 0;
}

MenuItem* FirstSelectable(const Submenu& box) {
  for (MenuItem* item = box.first_item; item != nullptr; item = item->next)
    if (item->selectable) return item;
  return nullptr;
}

// Colour files for the picker to offer: KELDOR.CLR (loaded at start-up), another scheme, a
// file from an older version, and a file that is no colour file.
void WriteColorFiles() {
  ColorScheme keldor;
  keldor[StatusLineAttr] = 0x4E;
  keldor[DesktopChar] = 0xB0;
  keldor.SetDescription("The reader's colours");
  ASSERT_EQ(SaveColorFile(keldor, "KELDOR.CLR"), 0);
  ColorScheme blue;
  blue[DesktopAttr] = 0x11;
  blue[WindowShadow] = 0;
  blue[ChiselShade] = 1;
  ASSERT_EQ(SaveColorFile(blue, "BLUE.CLR"), 0);
  ColorScheme old;
  old.SetSignature("CO4.00");
  std::ofstream("OLD.CLR", std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 152);
  std::ofstream("NOTES.CLR") << "Not a colour file at all\n";
}

class Soak {
 public:
  enum class HeapBound { Shrunk, Normal };

  explicit Soak(HeapBound bound) : bound_(bound) {
    console_.OnWait = [this](int64_t deadline_ms) { OnWait(deadline_ms); };
  }

  void Run();

 private:
  // --- A life of the editor: from start-up to the end of the soak, or to the editor's own
  // end (out of memory), after which the soak starts it again.
  void StartLife();
  void EndLife();
  size_t DrawBound();

  // --- The input.
  void OnWait(int64_t deadline_ms);
  void TakeOver(Editor& e);
  void Act(Editor& e);
  void PressKey();
  void UseMouse(Editor& e);
  Rect PlaceToClick(Editor& e);
  void WindDown(Editor& e);
  void Send(uint16_t key);

  // --- The checks: whenever the menu takes a key, and at the end.
  void CheckMenuInControl(Editor& e);
  void CheckEndState();
  void CheckScreen(Editor& e);
  void CheckFolder();
  void Report(double seconds) const;

  HeapBound bound_;
  SoakConsole console_;
  Random random_{kSeed};
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Editor> editor_;

  // This life.
  bool taken_over_ = false;  // the menu was loaded and drawn, item 88 made harmless
  size_t start_level_ = 0;   // heap in use when the menu first waited
  size_t start_shadow_ = 0;  // of that, the main box's shadow
  uint64_t highlight_calls_ = 0;

  // The whole run.
  size_t startup_level_ = 0;  // measured once, to size the shrunk heaps
  int actions_ = 0;
  int64_t idle_left_ms_ = 0;
  bool winding_down_ = false;
  int wind_down_keys_ = 0;
  uint64_t calls_at_last_key_ = 0;
  int lives_ = 0, ends_out_of_memory_ = 0, ends_without_menu_ = 0, fatal_ends_ = 0;
  size_t peak_ = 0;
  int64_t idle_ms_ = 0;
  int windows_under_menu_ = 0;  // times the menu took a key with a window still shown
  int level_mismatches_ = 0;    // times the heap was not at its level with the main box alone
  std::string first_mismatch_;
  int main_box_checks_ = 0;
};

// The shrunk heap: between 85% and 155% of what a start-up takes (measured once, on an
// editor of its own), drawn afresh for every life and every 500 actions.  So the editor
// runs short at every kind of step: reading the menu, opening its boxes, saving the sample
// area, opening dialogs and building forms.
size_t Soak::DrawBound() {
  if (bound_ == HeapBound::Normal) return Heap::kDefaultBound;
  if (startup_level_ == 0) {
    test::HeadlessEditor probe(kRows);
    test::RunWholeEditor(probe);
    startup_level_ = probe.platform.heap.Used();
  }
  return startup_level_ * static_cast<size_t>(85 + random_.Below(71)) / 100;
}

void Soak::StartLife() {
  platform_ = std::make_unique<Platform>(console_, DrawBound());
  editor_ = std::make_unique<Editor>(*platform_);
  editor_->entry.fatal_exit = [](int code) { throw EditorEnded{code}; };
  taken_over_ = false;
  wind_down_keys_ = 0;
  ++lives_;
}

// Whatever ended the editor, dropping it gives back every block of the heap.
void Soak::EndLife() {
  editor_.reset();
  EXPECT_EQ(platform_->heap.Used(), 0u) << "blocks left after the editor ended";
  EXPECT_EQ(platform_->heap.Blocks(), 0u);
  platform_.reset();
}

void Soak::Run() {
  ASSERT_NO_FATAL_FAILURE(WriteColorFiles());
  const auto started = std::chrono::steady_clock::now();
  for (;;) {
    StartLife();
    int code = 0;
    bool fatal = false;
    try {
      code = RunEditor(*editor_, test::BuiltProgramPath());
    } catch (const EditorEnded& ended) {
      code = ended.code;
      fatal = true;
    } catch (const SoakDone&) {
      Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
      CheckEndState();
      CheckFolder();
      return;
    }
    // The editor ended by itself.  Only a lack of memory may do that: for a form, or for
    // the menu once it is up, which end the program with code 1, or before the menu was
    // drawn (the library's message, code 0, or no room for the main box, code 1).
    ASSERT_EQ(bound_, HeapBound::Shrunk)
        << "the editor ended with code " << code << " after " << actions_ << " actions";
    if (fatal) {
      ASSERT_EQ(code, 1);
      ++fatal_ends_;
    } else if (taken_over_) {
      ASSERT_EQ(code, 1) << "the editor ended by its quit item after " << actions_ << " actions";
      ++ends_out_of_memory_;
    } else {
      ++ends_without_menu_;
    }
    ASSERT_NO_FATAL_FAILURE(EndLife());
  }
}

void Soak::OnWait(int64_t deadline_ms) {
  Editor& e = *editor_;
  if (!taken_over_ && e.shell.MainMenu != nullptr) TakeOver(e);
  peak_ = std::max(peak_, e.platform.heap.Used());
  const int64_t now = console_.MonotonicMs();
  if (deadline_ms >= 0 && deadline_ms <= now) return;  // the wait ends at once
  if (winding_down_ || actions_ >= kActions) {
    winding_down_ = true;
    return WindDown(e);
  }
  // Letting time pass: only a wait with a deadline can end without input, and the spell
  // is cut at the deadline so that nothing is left over when the program wakes.
  if (deadline_ms >= 0 && (idle_left_ms_ > 0 || random_.Below(150) == 0)) {
    if (idle_left_ms_ <= 0) idle_left_ms_ = 500 + random_.Below(25'000);
    const int64_t step = std::min(idle_left_ms_, deadline_ms - now);
    console_.Idle(step);
    idle_left_ms_ -= step;
    idle_ms_ += step;
    return;
  }
  idle_left_ms_ = 0;
  Act(e);
}

// At the first wait of the menu: item 88 loses its command, the heap level is noted, and
// the highlight hook is watched: it runs whenever the menu itself took a key, and then the
// state of the editor is checked.
void Soak::TakeOver(Editor& e) {
  taken_over_ = true;
  Menu* menu = e.shell.MainMenu.get();
  MenuItem* quit = FindMenuItem(menu, kQuitItemKey);
  ASSERT_NE(quit, nullptr);
  quit->key = kInertKey;
  auto show_sample = std::move(e.menus.MenuHighlightHook);
  e.menus.MenuHighlightHook = [this, &e, show_sample](uint32_t key) {
    ++highlight_calls_;
    if (show_sample) show_sample(key);
    CheckMenuInControl(e);
  };
  ASSERT_FALSE(e.samples.saved_background) << "the first item has no sample";
  start_level_ = e.platform.heap.Used();
  start_shadow_ = ShadowCharge(*menu->root);
}

// Whenever the menu moves its highlight, every dialog has closed.  When the main box is the
// only one open, the heap holds what it held after start-up, but for the main box's shadow
// (the shadow item switches it) and the saved sample area (held while a screen's heading
// is highlighted).
void Soak::CheckMenuInControl(Editor& e) {
  if (e.windows.ShownCount() != 0) ++windows_under_menu_;
  const Menu* menu = e.shell.MainMenu.get();
  if (menu == nullptr || menu->current != menu->root) return;
  ++main_box_checks_;
  const HeapBlock& sample = e.samples.saved_background;
  const size_t expected = start_level_ - start_shadow_ + ShadowCharge(*menu->root) +
                          (sample ? Heap::Charge(sample.size()) : 0);
  const size_t used = e.platform.heap.Used();
  if (used != expected && level_mismatches_++ == 0) {
    first_mismatch_ = std::to_string(used) + " bytes in use, " + std::to_string(expected) +
                      " expected, after " + std::to_string(actions_) + " actions";
  }
}

void Soak::Act(Editor& e) {
  ++actions_;
  if (bound_ == HeapBound::Shrunk && actions_ % 500 == 0) e.platform.heap.SetBound(DrawBound());
  if (random_.Below(100) < 64) {
    PressKey();
  } else {
    UseMouse(e);
  }
}

void Soak::PressKey() {
  int total =
      kLetterWeight + kSymbolWeight + kCtrlWeight + kAltWeight + kBreakWeight + kAnyWordWeight;
  for (const WeightedKey& k : kKeys) total += k.weight;
  int pick = random_.Below(total);
  for (const WeightedKey& k : kKeys) {
    if (pick < k.weight) return console_.Key(k.key);
    pick -= k.weight;
  }
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr char kSymbols[] = "0123456789.,/;'[]\\!+_-=*?#\"";
  const auto letter = [this] { return kLetters[random_.Below(sizeof kLetters - 1)]; };
  if ((pick -= kLetterWeight) < 0) return console_.Type(std::string(1, letter()));
  if ((pick -= kSymbolWeight) < 0)
    return console_.Type(std::string(1, kSymbols[random_.Below(sizeof kSymbols - 1)]));
  if ((pick -= kCtrlWeight) < 0) return console_.Key(Ctrl(letter()));
  if ((pick -= kAltWeight) < 0) return console_.Key(Alt(letter()));
  if ((pick -= kBreakWeight) < 0) return console_.Key(kCtrlBreak);
  console_.Key(static_cast<uint16_t>(random_.Next()));
}

// Mostly inside the top window (grid cells, list lines, fields, buttons, frames with their
// scroll bars) or on the items of the open menu boxes; sometimes the sample area or
// anywhere at all.
Rect Soak::PlaceToClick(Editor& e) {
  std::vector<Rect> items;
  if (const Menu* menu = e.shell.MainMenu.get()) {
    for (const Submenu* box = menu->current; box != nullptr; box = box->open_below) {
      for (const MenuItem* item = box->first_item; item != nullptr; item = item->next) {
        const ItemPlacement p = PlaceItem(*box, *item);
        const int width = std::max(1, p.width);
        items.push_back({p.column, p.row, p.column + width - 1, p.row});
      }
    }
  }
  const ScreenWindow* top = e.windows.TopWindow();
  const int r = random_.Below(100);
  if (top != nullptr && r < 70) return top->Outer();
  if (!items.empty() && r < (top != nullptr ? 85 : 80))
    return items[static_cast<size_t>(random_.Below(static_cast<int>(items.size())))];
  if (r < 92) return kSampleArea;
  return ScreenRect();
}

void Soak::UseMouse(Editor& e) {
  const Rect place = PlaceToClick(e);
  const Rect screen = ScreenRect();
  const int col =
      std::clamp(place.left + random_.Below(std::max(1, place.Width())), screen.left, screen.right);
  const int row =
      std::clamp(place.top + random_.Below(std::max(1, place.Height())), screen.top, screen.bottom);
  const int kind = random_.Below(100);
  if (kind < 5) {
    console_.MoveMouse(col, row);
  } else if (kind < 80) {
    console_.Click(col, row, 1);
  } else if (kind < 89) {
    console_.Click(col, row, 2);
  } else if (kind < 93) {
    console_.Click(col, row, 4);
  } else {  // both buttons, reported together when both are up
    console_.Press(1, col, row);
    console_.Press(2, col, row);
    console_.Release(3, col, row);
  }
}

// After the last random action: Esc until the menu itself answers in its main box, then
// Home, so that the highlight rests where it rested after start-up.  The menu answered
// when its highlight hook ran after the last key; a dialog that waits never calls it.
void Soak::WindDown(Editor& e) {
  const Menu* menu = e.shell.MainMenu.get();
  const bool menu_answered = wind_down_keys_ > 0 && highlight_calls_ != calls_at_last_key_;
  if (menu_answered && menu != nullptr && menu->current == menu->root) {
    if (menu->root->current_item == FirstSelectable(*menu->root)) throw SoakDone{};
    return Send(kHome);
  }
  if (wind_down_keys_ >= kMostWindDownKeys)
    throw std::runtime_error("the editor did not come back to its menu");
  Send(kEsc);
}

void Soak::Send(uint16_t key) {
  console_.Key(key);
  calls_at_last_key_ = highlight_calls_;
  ++wind_down_keys_;
}

void Soak::CheckEndState() {
  EXPECT_EQ(windows_under_menu_, 0) << "times the menu ran with a window left open";
  EXPECT_EQ(level_mismatches_, 0) << "first: " << first_mismatch_;
  EXPECT_GT(main_box_checks_, kActions / 10);
  Editor& e = *editor_;
  const Menu* menu = e.shell.MainMenu.get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(e.windows.ShownCount(), 0u) << "windows left open";
  EXPECT_EQ(menu->current, menu->root);
  EXPECT_FALSE(e.samples.saved_background);
  // What stays is the main box as it was after start-up, but for its shadow, which the
  // shadow item may have switched.
  EXPECT_EQ(e.platform.heap.Used(), start_level_ - start_shadow_ + ShadowCharge(*menu->root));
  CheckScreen(e);
}

// The screen outside the menu (its open boxes with their shadows and help rows) and the
// sample area must be a title screen drawn afresh with the editor's colours: the one of
// start-up or the redrawn one, which differ in the banner.  Of the status line's own fields
// (free memory, colour file name, clock) only the colours are compared: the figures move
// and the name shown may lag behind a save until the next redraw.
void Soak::CheckScreen(Editor& e) {
  std::vector<Rect> menu_places{kSampleArea};
  for (const Submenu* box = e.shell.MainMenu->current; box != nullptr; box = box->open_below) {
    menu_places.push_back({box->left, box->top, box->right + 2, box->bottom + 1});
    if (const int row = box->HelpRow(kRows); row != 0) menu_places.push_back({1, row, 80, row});
  }
  const auto in_menu = [&](int col, int row) {
    return std::any_of(menu_places.begin(), menu_places.end(),
                       [&](const Rect& r) { return r.Contains(col, row); });
  };
  const auto status_field = [](int col, int row) {
    return row == kRows && (col <= 6 || (col >= 10 && col <= 22) || col >= 62);
  };

  CollectColorScheme(e);  // the live colours back into the record, as a save does
  test::HeadlessEditor fresh(kRows);
  fresh.editor.scheme = e.scheme;
  ApplyColorScheme(fresh.editor);
  fresh.editor.layout.help_text.clear();  // as at start-up
  DrawTitleScreen(fresh.screen(), fresh.editor.layout, kEditorBanner, true);
  const Screen at_start = fresh.screen();
  DrawReaderTitleScreen(fresh.screen(), fresh.editor.layout, fresh.editor.shell.ColorFileName,
                        false);
  const Screen redrawn = fresh.screen();

  const Screen& got = e.platform.screen;
  const auto row_matches = [&](const Screen& want, int row) {
    for (int col = 1; col <= 80; ++col) {
      if (in_menu(col, row)) continue;
      const Cell a = got.At(row, col), b = want.At(row, col);
      if (status_field(col, row) ? a.attr != b.attr : a != b) return false;
    }
    return true;
  };
  EXPECT_TRUE(row_matches(at_start, 1) || row_matches(redrawn, 1))
      << "title line: " << got.ReadChars(1, 1, 80);
  for (int row = 2; row <= kRows; ++row)
    EXPECT_TRUE(row_matches(redrawn, row)) << "row " << row << ": " << got.ReadChars(row, 1, 80)
                                           << "\nwanted: " << redrawn.ReadChars(row, 1, 80);
}

// Only colour files were written, all in the scratch folder, and no temporary file of a
// save was left behind.
void Soak::CheckFolder() {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(entry.is_regular_file() && name.size() >= 4 &&
                name.compare(name.size() - 4, 4, ".CLR") == 0)
        << "unexpected file " << entry.path();
    ++files;
  }
  std::printf("  %d colour files in the scratch folder (4 to start with)\n", files);
}

void Soak::Report(double seconds) const {
  std::printf(
      "  %d actions in %.2f s (%.0f per second), %.0f s of idle time on the fake clock\n"
      "  %d lives; ended out of memory: %d in the menu, %d before the menu was drawn, %d in a "
      "form\n"
      "  heap: %zu bytes in use after start-up, peak %zu; checked at %d moments with the main "
      "box alone\n",
      actions_, seconds, actions_ / seconds, static_cast<double>(idle_ms_) / 1000, lives_,
      ends_out_of_memory_, ends_without_menu_, fatal_ends_, start_level_, peak_, main_box_checks_);
}

class SoakTest : public ::testing::Test {
 protected:
  test::ScratchDir dir;
};

TEST_F(SoakTest, RandomKeysAndClicksWithAShrunkHeap) {
  Soak(Soak::HeapBound::Shrunk).Run();
}

TEST_F(SoakTest, RandomKeysAndClicksWithTheNormalHeap) {
  Soak(Soak::HeapBound::Normal).Run();
}

}  // namespace
}  // namespace qcolor
