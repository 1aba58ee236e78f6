#include "dialogs/save_dialog.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/editor.h"
#include "platform/key_codes.h"
#include "support/headless_editor.h"
#include "support/scratch_dir.h"

namespace qcolor {
namespace {

using namespace keys;

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SaveRun {
  SaveRun() {
    editor.entry.KeyHook = [this] { return h.platform.ReadKeyOrButton(); };
  }
  test::ScratchDir dir;
  test::HeadlessEditor h;
  Editor& editor = h.editor;
  HeadlessConsole& console = h.console;
};

TEST(SaveDialogTest, ConfirmingWithoutChangesSavesUnderTheSameName) {
  SaveRun r;
  r.console.Key(kF10);
  ASSERT_TRUE(RunSaveDialog(r.editor));
  EXPECT_EQ(r.editor.shell.ColorFileName, "KELDOR.CLR");
  EXPECT_EQ(r.editor.scheme.DescriptionText(), "Default colors by Ostrevan");

  r.console.Key(kEnter);  // closes the report
  EXPECT_EQ(SaveColorScheme(r.editor, r.editor.shell.ColorFileName), 0);
  const auto& bytes = r.editor.scheme.bytes();
  EXPECT_EQ(FileBytes("KELDOR.CLR"), std::string(bytes.begin(), bytes.end()));
}

TEST(SaveDialogTest, TheNameTyped) {
  struct Case {
    const char* name;
    std::function<void(HeadlessConsole&)> keys;
    const char* file;
  };
  const Case cases[] = {
      {"typed in lower case",
       [](auto& c) {
         c.Key(Ctrl('y'));
         c.Type("blue");
       },
       "BLUE.CLR"},
      {"with an extension",
       [](auto& c) {
         c.Key(Ctrl('y'));
         c.Type("ab.x");
       },
       "AB.CLR"},
      {"blanks only", [](auto& c) { c.Type("        "); }, ".CLR"},
      {"cleared", [](auto& c) { c.Key(Ctrl('y')); }, ".CLR"},
      {"with blanks around it",
       [](auto& c) {
         c.Key(Ctrl('y'));
         c.Type(" red");
       },
       "RED.CLR"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    SaveRun r;
    t.keys(r.console);
    r.console.Key(kF10);
    ASSERT_TRUE(RunSaveDialog(r.editor));
    EXPECT_EQ(r.editor.shell.ColorFileName, t.file);
  }
}

TEST(SaveDialogTest, TheDescription) {
  const std::string fifty = "A description of exactly fifty characters, no NUL.";
  ASSERT_EQ(fifty.size(), 50u);
  struct Case {
    std::string typed;  // after clearing the field
    std::string stored;
  };
  for (const Case& t : {Case{"", "Default colors by Ostrevan"}, Case{"Blue night", "Blue night"},
                        Case{fifty, fifty}}) {
    SCOPED_TRACE(t.typed);
    SaveRun r;
    r.console.Keys({kTab, Ctrl('y')});
    r.console.Type(t.typed);
    r.console.Key(kF10);
    ASSERT_TRUE(RunSaveDialog(r.editor));
    EXPECT_EQ(r.editor.scheme.DescriptionText(), t.stored);
    const ColorScheme& s = r.editor.scheme;
    if (t.stored.size() == kDescriptionSize)
      EXPECT_NE(s[Description + kDescriptionSize - 1], 0);
    else
      EXPECT_EQ(s[Description + t.stored.size()], 0);
  }
}

TEST(SaveDialogTest, LeavingChangesNothing) {
  for (uint16_t key : {kEsc, kF3}) {
    SaveRun r;
    r.editor.shell.ColorFileName = "OLD.CLR";
    const ColorScheme before = r.editor.scheme;
    r.console.Key(Ctrl('y'));
    r.console.Type("blue");
    r.console.Keys({kTab, Ctrl('y')});
    r.console.Type("changed");
    r.console.Key(key);
    EXPECT_FALSE(RunSaveDialog(r.editor));
    EXPECT_EQ(r.editor.shell.ColorFileName, "OLD.CLR");
    EXPECT_EQ(r.editor.scheme.bytes(), before.bytes());
    EXPECT_TRUE(std::filesystem::is_empty(r.dir.path()));
  }
}

// A name naming anything but a file in the current folder is refused where it is typed:
// the field beeps and keeps the cursor; F10 does not get past it.
TEST(SaveDialogTest, ANameWithAPathOrAControlCharacterIsRefused) {
  const std::vector<uint16_t> unsafe[] = {
      {'/', 't', 'm', 'p', '/', 'x'}, {'a', '\\', 'b'}, {'a', Ctrl('p'), 0x0300 /* Ctrl-@: NUL */}};
  for (const auto& name : unsafe) {
    SaveRun r;
    r.console.Key(Ctrl('y'));
    for (uint16_t k : name) r.console.Key(k);
    r.console.Keys({kF10, kTab, kEsc});
    EXPECT_FALSE(RunSaveDialog(r.editor));
    EXPECT_EQ(r.editor.shell.ColorFileName, "KELDOR.CLR");
    EXPECT_FALSE(r.console.sounds().empty());
  }
}

TEST(SaveDialogTest, AFailedSaveKeepsTheOldFile) {
  SaveRun r;
  const std::string old(154, '\x01');
  std::ofstream("KELDOR.CLR", std::ios::binary) << old;

  // Files may not grow beyond 100 bytes while the save runs.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  r.console.Key(kEnter);
  const int16_t result = SaveColorScheme(r.editor, "KELDOR.CLR");
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_NE(result, 0);
  EXPECT_EQ(FileBytes("KELDOR.CLR"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(r.dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SaveDialogTest, Reports) {
  EXPECT_EQ(SaveReport("KELDOR.CLR", 0), "Color file KELDOR.CLR Saved");
  EXPECT_EQ(SaveReport("BLUE.CLR", -1), "Error Saving Color File BLUE.CLR");
  EXPECT_EQ(SaveReport("BLUE.CLR", 28), "Error Saving Color File BLUE.CLR");
}

TEST(SaveDialogTest, TheSaveCollectsTheLiveColours) {
  SaveRun r;
  r.editor.live.MenuColors[3] = 0x4E;
  r.console.Key(kEnter);
  ASSERT_EQ(SaveColorScheme(r.editor, "LIVE.CLR"), 0);
  EXPECT_EQ(static_cast<uint8_t>(FileBytes("LIVE.CLR")[MenuColorsSlot + 3]), 0x4E);
}

}  // namespace
}  // namespace qcolor
