// The menu library compiler: source to library bytes and back, and its error messages.
#include <gtest/gtest.h>

#include "library_reading.h"
#include "library_writer.h"
#include "source_parser.h"
#include "source_printer.h"
#include "support/scratch_dir.h"
#include "ui/menu/menu_test_support.h"

namespace qcolor::test {
namespace {

using menuc::LibrarySource;

// Every construct of the source language at least once.
constexpr std::string_view kFullSource = R"(# two menus
menu "main"
  exit 27 0xC4
  box
    at 1 1
    horizontal
    frame none
    colors 0x1F 0x2E 0x3D 0x4C 0x5B 0x6A 0x79 0x08
    window shadow on explode off sound yes delay 300 unused 7
    item "&File" key 1 help "File commands"
      box "\"Files\" \\ ►"
        at 2 3
        help-row 24
        frame double
        item "&Open" key 0x10000 help "Open a file"
        item "S&ave && close" key 12
        item "Raw" key 13 hot 9
        item "Gap" at 6 key 14
      end
    item "&Edit" key 2
    item "E&xit" at 40 key 0xFFFFFFFF
  end
end

menu SECOND
  box "Second"
    at 10 5
    corner 60 20
    frame "╔╚╗╝═║"
    colors 1 2 3 4 5 6
    item "One" key 1
  end
end
)";

std::vector<uint8_t> Compile(std::string_view text, int version = 0) {
  LibrarySource source;
  std::string error;
  EXPECT_TRUE(menuc::ParseMenuSource(text, source, error)) << error;
  if (version != 0) source.version = version;
  return menuc::WriteMenuLibrary(source);
}

// Prints a library file; the error when it cannot be read.
std::string Print(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                  std::string* notes = nullptr) {
  WriteFile("print.lib", bytes);
  LibrarySource source;
  std::string e, n;
  const bool ok = menuc::ReadLibrarySource("print.lib", source, n, e);
  if (error != nullptr) *error = e;
  if (notes != nullptr) *notes = n;
  if (!ok) return "";
  return menuc::FormatMenuSource(source);
}

TEST(MenuCompilerTest, WritesTheLibraryFormatByteForByte) {
  const std::vector<uint8_t> compiled = Compile(R"(
menu "Tiny"
  exit 27
  box "Hi"
    at 10 3
    window shadow on
    item "&Alpha" key 100 help "first"
    item "Be&ta" key 200
      box
        at 30 5
        corner 40 9
        colors 0x31 0x0F 0x13 0x1E 0x1B 0x30 0x08 0x07
        item "Gamma" key 300
      end
  end
end
)");
  // The stored corner of a box without one is what its items need: 10+3+5, 3+1+2.
  Stream s;
  s.Start("\x1B").Box(10, 3, 18, 6, 0, 0, kSingle, {0x03, 0x0F, 0x03, 0x1E, 0x0B, 0x03, 0x07, 0x07},
                      "Hi");
  s.Options(1).Item(1, 1, 100, "Alpha", "first").Item(2, 3, 200, "Beta");
  s.Box(30, 5, 40, 9).Item(1, 0, 300, "Gamma").End().End().EndMenu();
  EXPECT_EQ(compiled, Library({{"TINY", s.bytes()}}));
}

TEST(MenuCompilerTest, SourceToLibraryToSourceAndBack) {
  ScratchDir dir;
  for (const int version : {2, 1}) {
    SCOPED_TRACE(version);
    const std::vector<uint8_t> library = Compile(kFullSource, version);

    // The menu module reads what the compiler wrote.
    MenuBench bench;
    WriteFile("full.lib", library);
    MenuPtr menu = bench.menus.LoadMenuFromLibrary("full.lib", "Main");
    ASSERT_EQ(bench.menus.MenuError(), 0);
    const MenuItem* open = FindMenuItem(menu.get(), 0x10000);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(menu->root->first_item->child->header.view(), "\"Files\" \\ \x10");
    EXPECT_EQ(FindMenuItem(menu.get(), 12)->text.view(), "Save & close");
    EXPECT_EQ(FindMenuItem(menu.get(), 12)->hot_index, 2);
    EXPECT_EQ(FindMenuItem(menu.get(), 0xFFFFFFFF)->position, 40);
    EXPECT_EQ(menu->root->colors[MenuShadowColor], version == 2 ? 0x08 : 0x00);
    bench.menus.DisposeMenu(menu);

    const std::string printed = Print(library);
    EXPECT_NE(printed.find("version " + std::to_string(version)), std::string::npos);
    EXPECT_EQ(Compile(printed), library) << printed;
    EXPECT_EQ(Print(Compile(printed)), printed);
  }
}

TEST(MenuCompilerTest, BadSourceIsReportedWithItsLine) {
  struct Case {
    std::string_view source;
    std::string error;
  } cases[] = {
      {"menu 100\n  box\n    at 1 1\n    item \"A\"\n  end\nend\n",
       "line 4: item: every item needs a key"},
      {"menu 100\n  box\n    item \"A\" key 1\n  end\nend\n",
       "line 2: box: the position is missing"},
      {"menu 100\n  box\n    at 1 1\n    item \"A\" key 1\n    colors 1 2 3 4 5 6 7 8\n",
       "line 5: colors: box settings come before its items"},
      {"menu 100\n  box\n    at 1 1\n    frame wavy\n", "line 4: frame: single, double, none"},
      {"menu 100\n  box\n    at 1 1\n    colors 1 2 3\n", "line 4: colors: 8 colours expected"},
      {"menu 100\n  box\n    at 300 1\n", "line 3: at: left column must be at most 255"},
      {"menu 100\n  box\n    at 1 1\n    box\n", "line 4: box: a box opens from an item"},
      {"menu 100\n  box\n    at 1 1\n    item \"&A&B\" key 1\n", "line 4: item: more than one &"},
      {"menu 100\n  box\n    at 1 1\n    item \"A\" key 1\n  end\n", "line 1: menu is not closed"},
      {"menu 100\nend\n", "line 1: menu: a menu needs a box"},
      {"menu 100\n  box\n    at 1 1\n  end\nend\nmenu \"100\"\n",
       "line 6: menu: a menu named \"100\" exists"},
      {"menu THIRTEENCHARS\n", "line 1: menu: the name must have 1 to 12 characters"},
      {"menu 100\n  box\n    at 1 1\n    item \"unclosed key 1\n",
       "line 4: a string is not closed"},
      {"menu 100\n  box\n    at 1 1\n    item \"\xE2\x82\xAC\" key 1\n",
       "line 4: a string holds a character"},
      {"\n\n  colours 1\n", "line 3: unknown keyword 'colours'"},
      {"# nothing\n", "line 1: the source describes no menu"},
  };
  for (const Case& c : cases) {
    LibrarySource source;
    std::string error;
    EXPECT_FALSE(menuc::ParseMenuSource(c.source, source, error)) << c.source;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
  }
}

TEST(MenuCompilerTest, ALibraryItCannotReadGetsTheLoadersErrorAndMeaning) {
  ScratchDir dir;
  const std::vector<uint8_t> good = Compile(kFullSource);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string error;
  } cases[] = {
      {"short header", {good.begin(), good.begin() + 100}, "error 5: "},
      {"cut in a stream", {good.begin(), good.end() - 3}, "menu \"SECOND\": error 5: "},
      {"bad signature", Library({}, "NOTALIBRARY!"), "error 3: "},
      {"record out of place", Library({{"X", Stream().Start().Start().bytes()}}),
       "menu \"X\": error 8: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(Print(c.bytes, &error), "");
    EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    EXPECT_GT(error.size(), c.error.size()) << "the meaning follows the code";
  }

  // A name that repeats an earlier one is never loaded, and is left out with a note.
  const std::vector<uint8_t> stream = Stream().Start().Box(1, 1, 4, 2).End().EndMenu().bytes();
  std::string notes;
  const std::string printed = Print(Library({{"A", stream}, {"A", stream}}), nullptr, &notes);
  EXPECT_EQ(printed.find("menu \"A\""), printed.rfind("menu \"A\""));
  EXPECT_NE(notes.find("index entry 2"), std::string::npos);
}

}  // namespace
}  // namespace qcolor::test
