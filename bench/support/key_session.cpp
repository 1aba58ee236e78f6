#include "support/key_session.h"

#include <array>
#include <optional>

#include "app/editor.h"
#include "platform/headless_console.h"
#include "platform/key_codes.h"
#include "platform/terminal/screen_renderer.h"
#include "support/pty_editor.h"
#include "support/scratch_folder.h"
#include "support/terminal_kinds.h"

namespace qcolor::bench {
namespace {

// A small random number generator whose sequence is the same on every machine.
class Random {
 public:
  // A number from 0 to n - 1.
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int>(state_ % static_cast<uint32_t>(n));
  }

 private:
  uint32_t state_ = 0x51C0102u;
};

uint16_t Letter(char c) {
  return static_cast<uint16_t>(keys::LetterScan(c) << 8 | static_cast<uint8_t>(c));
}

// The reader's screens in the outer box: how many steps down from its first item, how
// many elements the screen's box lists, and its hot letter.
struct Group {
  int steps;
  int elements;
  char hot;
};
constexpr std::array<Group, 10> kGroups = {{{2, 3, 't'},
                                            {3, 8, 'm'},
                                            {4, 7, 'p'},
                                            {5, 15, 'l'},
                                            {6, 16, 'r'},
                                            {7, 9, 'd'},
                                            {8, 6, 'i'},
                                            {9, 3, 'b'},
                                            {10, 8, 'h'},
                                            {11, 4, 'v'}}};
constexpr int kNewFilesFlag = 12;  // the two flags are edited straight from the outer box
constexpr int kSaveItem = 1;

// The colour files the picker lists; their first letters are what the session types.
constexpr std::array<const char*, 12> kFileNames = {"AUTUMN", "BLUE",   "CLASSIC", "DARK",
                                                    "DESERT", "FOREST", "GREEN",   "HARBOUR",
                                                    "ICE",    "MONO",   "NIGHT",   "OCEAN"};

class SessionWriter {
 public:
  explicit SessionWriter(std::vector<uint16_t>& keys) : keys_(keys) {}

  void Add(uint16_t key, int times = 1) {
    for (int i = 0; i < times; ++i) keys_.push_back(key);
  }
  void Type(std::string_view text) {
    for (char c : text) Add(Letter(c));
  }
  // To the n-th item of the outer box.
  void OuterItem(int steps) {
    Add(keys::kHome);
    Add(keys::kDown, steps);
  }
  // Arrow keys in the chooser or the character picker, kept or put back.
  void TryColors() {
    static constexpr uint16_t kArrows[4] = {keys::kUp, keys::kDown, keys::kLeft, keys::kRight};
    const int moves = 3 + random_.Below(10);
    for (int i = 0; i < moves; ++i) Add(kArrows[random_.Below(4)]);
    Add(random_.Below(10) < 7 ? keys::kEsc : keys::kEnter);
  }

  void Browse() {
    OuterItem(2 + random_.Below(12));
    Add(keys::kUp, random_.Below(4));
  }
  void EditElement() {
    const Group& g = kGroups[static_cast<size_t>(random_.Below(static_cast<int>(kGroups.size())))];
    OuterItem(g.steps);
    Add(keys::kEnter);
    Add(keys::kDown, random_.Below(g.elements));
    Add(keys::kEnter);
    TryColors();
    Add(keys::kEsc);  // closes the screen's box
  }
  void EditFlag() {
    OuterItem(kNewFilesFlag + random_.Below(2));
    Add(keys::kEnter);
    TryColors();
  }
  void HotLetter() {
    Add(keys::kHome);
    Add(Letter(kGroups[static_cast<size_t>(random_.Below(static_cast<int>(kGroups.size())))].hot));
    Add(keys::kDown, random_.Below(4));
    Add(keys::kEsc);
  }
  void PickFile() {
    Add(keys::kHome);
    Add(keys::kEnter);
    const char* name =
        kFileNames[static_cast<size_t>(random_.Below(static_cast<int>(kFileNames.size())))];
    Type(std::string_view(name, 1 + static_cast<size_t>(random_.Below(2))));
    Add(keys::kDown, random_.Below(4));
    Add(random_.Below(10) < 3 ? keys::kEnter : keys::kEsc);  // Enter loads the file
  }
  void LeaveSaveDialog() {
    OuterItem(kSaveItem);
    Add(keys::kEnter);
    Add(keys::kTab);
    Type("dusk");
    Add(keys::kShiftTab);
    Type("x");
    Add(keys::kEsc);
  }
  void Switches() {
    Add(keys::kHome);
    Type(random_.Below(2) == 0 ? "ww" : "cc");  // each switch twice: back as it was
  }

  void Stretch() {
    const int r = random_.Below(100);
    if (r < 35) {
      Browse();
    } else if (r < 65) {
      EditElement();
    } else if (r < 72) {
      EditFlag();
    } else if (r < 82) {
      HotLetter();
    } else if (r < 92) {
      PickFile();
    } else if (r < 97) {
      LeaveSaveDialog();
    } else {
      Switches();
    }
  }

 private:
  std::vector<uint16_t>& keys_;
  Random random_;
};

}  // namespace

std::vector<uint16_t> MakeKeySession(size_t count) {
  std::vector<uint16_t> keys;
  SessionWriter writer(keys);
  while (keys.size() < count) writer.Stretch();
  keys.resize(count);
  return keys;
}

void WriteSessionColorFiles(const std::filesystem::path& dir) {
  for (const char* name : kFileNames)
    WriteColorFile(dir / (std::string(name) + ".CLR"), std::string(name) + " colours");
}

SessionRun RunKeySession(const std::string& qcolor, const std::vector<uint16_t>& keys,
                         bool render) {
  const std::string program = std::filesystem::absolute(qcolor).string();
  ScratchFolder folder;
  WriteSessionColorFiles(folder.path());
  HeadlessConsole console;
  Platform platform(console);
  Editor editor(platform);
  // The editor presents its screen when it waits for a key that has not come yet, so each
  // key comes a millisecond after the editor is ready for it, as when a user types.
  for (uint16_t key : keys) {
    console.Idle(1);
    console.Key(key);
  }
  console.SetIdleAllowance(0);

  std::optional<ScreenRenderer> renderer;
  std::string error;
  if (render) {
    if (auto caps = CapsFor(TerminalKinds().front(), error)) renderer.emplace(*caps, 80, 25);
  }
  SessionRun run;
  std::string out;
  console.on_present = [&](const Screen& screen, const PointerOverlay& pointer) {
    ++run.frames;
    if (!renderer) return;
    renderer->SetFrame(screen, pointer);
    out.clear();
    renderer->Flush(out);
    run.bytes += out.size();
  };
  const Clock::time_point start = Clock::now();
  try {
    RunEditor(editor, program);
  } catch (const InputExhausted&) {
  }
  run.ms = MsSince(start);
  run.keys = keys.size() - (console.ScriptLeft() + 1) / 2;
  return run;
}

}  // namespace qcolor::bench
