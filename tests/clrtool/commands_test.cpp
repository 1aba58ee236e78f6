// clrtool's commands as a user runs them: files named by their path, the reports, the
// exit codes, and nothing written when anything is wrong.
#include "clrtool/commands.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "clrtool/clrtool_shell.h"
#include "clrtool/command_line.h"
#include "platform/cp437.h"
#include "scheme/color_names.h"
#include "scheme/color_scheme.h"
#include "support/clrtool_run.h"
#include "support/color_fixtures.h"
#include "support/scratch_dir.h"

namespace qcolor::clrtool {
namespace {

using enum ColorSlot;

namespace fs = std::filesystem;

std::string Fixture(const char* name) {
  return test::ColorFixturePath(name);
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(const ColorScheme& scheme) {
  return std::string(reinterpret_cast<const char*>(scheme.data()), scheme.size());
}

using test::ToolRun;

ToolRun Clrtool(const std::vector<std::string>& args, TerminalStyle style = {}) {
  return test::RunClrtool(args, style);
}

TEST(ClrtoolTest, ExportThenImportGivesTheFileBack) {
  test::ScratchDir dir;
  const ToolRun exported = Clrtool({"export", Fixture("custom.clr"), "-o", "night.toml"});
  ASSERT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(exported.out, "");
  const ToolRun imported = Clrtool({"import", "night.toml", "-o", "NIGHT.CLR"});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(Contents("NIGHT.CLR"), Contents(Fixture("custom.clr")));
  // To standard output without -o.
  EXPECT_EQ(Clrtool({"export", Fixture("custom.clr")}).out, Contents("night.toml"));
}

TEST(ClrtoolTest, ShortAndLongFilesAreReadAsTheEditorLoadsThem) {
  const ToolRun short_file = Clrtool({"export", Fixture("old152.clr")});
  EXPECT_EQ(short_file.code, 0);
  EXPECT_NE(short_file.err.find("152 bytes; the bytes it lacks take the built-in colours"),
            std::string::npos);
  const ToolRun long_file = Clrtool({"export", Fixture("long1000.clr")});
  EXPECT_EQ(long_file.code, 0);
  EXPECT_NE(long_file.err.find("1000 bytes; only the first 154"), std::string::npos);
  // The same text as the first 154 bytes give, but for the name in the first line.
  const std::string custom = Clrtool({"export", Fixture("custom.clr")}).out;
  EXPECT_EQ(long_file.out.substr(long_file.out.find('\n')), custom.substr(custom.find('\n')));
}

TEST(ClrtoolTest, WhatIsNotAColourFileIsRefusedWithOneLineAndNothingWritten) {
  test::ScratchDir dir;
  ColorScheme no_signature;
  no_signature[Signature + 2] = 'X';
  Write("NOSIG.CLR", Bytes(no_signature));
  Write("TINY.CLR",
        "\xFF\x06"
        "CO4");
  fs::create_directory("FOLDER.CLR");
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {"MISSING.CLR", "clrtool: MISSING.CLR: no such file\n"},
      {"missing.clr", "clrtool: missing.clr: no such file\n"},
      {"FOLDER.CLR", "clrtool: FOLDER.CLR: is a folder, not a colour file\n"},
      {"TINY.CLR",
       "clrtool: TINY.CLR: not a colour file (only 5 bytes) nor the text of one; --force reads "
       "it as a colour file all the same\n"},
      {"NOSIG.CLR",
       "clrtool: NOSIG.CLR: not a colour file (no CO at offsets 2 and 3) nor the text of one; "
       "--force reads it as a colour file all the same\n"},
  };
  Write("KELDOR.CLR", Bytes(ColorScheme()));  // a file that only a DOS name lookup finds
  for (const Case& c : cases) {
    const std::vector<std::string> runs[] = {{"show", c.file},
                                             {"lint", c.file},
                                             {"export", c.file, "-o", "OUT.toml"},
                                             {"render", c.file, "-o", "OUT.svg"}};
    for (const std::vector<std::string>& args : runs) {
      const ToolRun run = Clrtool(args);
      EXPECT_EQ(run.code, 2) << args[0] << ' ' << c.file;
      EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.error) << args[0];
    }
    EXPECT_EQ(Clrtool({"diff", Fixture("default.clr"), c.file}).code, 2);
  }
  EXPECT_FALSE(fs::exists("OUT.toml"));
  EXPECT_FALSE(fs::exists("OUT.svg"));
  EXPECT_EQ(Clrtool({"show", "--force", "TINY.CLR"}).code, 0);
  EXPECT_EQ(Clrtool({"show", "--force", "NOSIG.CLR"}).code, 0);
}

TEST(ClrtoolTest, ImportWritesNothingWhenTheTextIsWrong) {
  test::ScratchDir dir;
  Write("OLD.CLR", "old");
  Write("bad.toml", "[reader]\nquoted_text = \"yelow on blue\"\n[menus]\nnope = 1\n");
  const ToolRun run = Clrtool({"import", "bad.toml", "-o", "OLD.CLR"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err.rfind("bad.toml:2:15: reader.quoted_text: \"yelow on blue\" is not", 0), 0u)
      << run.err;
  EXPECT_NE(run.err.find("bad.toml:4:1: menus.nope: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("OLD.CLR was not written"), std::string::npos);
  EXPECT_EQ(Contents("OLD.CLR"), "old");
  EXPECT_EQ(Clrtool({"import", "missing.toml", "-o", "OLD.CLR"}).code, 2);
  EXPECT_EQ(Contents("OLD.CLR"), "old");
  const std::vector<std::string> listing = {"OLD.CLR", "bad.toml"};
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, listing);
}

TEST(ClrtoolTest, ImportWritesAShortTextAsAWholeColourFile) {
  test::ScratchDir dir;
  Write("blue.toml", "[reader]\nquoted_text = \"white on blue\"\n");
  ASSERT_EQ(Clrtool({"import", "blue.toml", "-o", "BLUE.CLR"}).code, 0);
  ColorScheme expected;
  expected[ReaderQuoteAttr] = 0x1F;
  EXPECT_EQ(Contents("BLUE.CLR"), Bytes(expected));
}

TEST(ClrtoolTest, ShowGroupsTheElementsByScreen) {
  const ToolRun run = Clrtool({"show", Fixture("old152.clr")});
  ASSERT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("  Description          Old blue scheme\n"
                         "  Signature            CO4.00 (older than CO4.01: the editor loads it "
                         "with window shadow on and chisel shade off)\n"
                         "  Window Shadow        YES\n"
                         "  Chisel Shade         NO\n\n"
                         "Title screen\n"
                         "  Status line          LIGHTGREEN on GREEN\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(
      run.out.find("\nMessage reader\n  Header labels        " +
                   AttributeWords(static_cast<uint8_t>(Offset(ReaderHeaderAttr) ^ 0xA0)) + "\n"),
      std::string::npos);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST(ClrtoolTest, ShowDrawsSwatchesInTheTerminalsColours) {
  TerminalStyle style;
  style.color = true;
  style.depth = ColorDepth::TrueColor;
  const ToolRun exact = Clrtool({"show", Fixture("default.clr")}, style);
  // Quoted text is white on black; brown is the VGA's own.
  EXPECT_NE(exact.out.find("  Quoted text          WHITE on BLACK               "
                           "\x1b[0;38;2;255;255;255;48;2;0;0;0m Sample \x1b[m\n"),
            std::string::npos)
      << exact.out;
  style.depth = ColorDepth::Palette256;
  EXPECT_NE(Clrtool({"show", Fixture("default.clr")}, style).out.find("\x1b[0;38;5;231;48;5;16m"),
            std::string::npos);
  style.depth = ColorDepth::Ansi16;
  EXPECT_NE(Clrtool({"show", Fixture("default.clr")}, style).out.find("\x1b[0;97;40m Sample "),
            std::string::npos);
}

TEST(ClrtoolTest, DiffListsWhatDiffersAsDiffDoes) {
  test::ScratchDir dir;
  ColorScheme a, b;
  b[ReaderQuoteAttr] = 0x1F;
  b[WindowShadow] = 0;
  b[DesktopChar] = 0xDB;
  b.SetDescription("Blue");
  Write("A.CLR", Bytes(a));
  Write("B.CLR", Bytes(b));
  const ToolRun run = Clrtool({"diff", "A.CLR", "B.CLR"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out,
            "Description: \"Default colors by Ostrevan\" -> \"Blue\"\n"
            "Title screen / Desktop character: 0xB1 \u2592 -> 0xDB \u2588\n"
            "Message reader / Quoted text: WHITE on BLACK -> WHITE on BLUE\n"
            "Window Shadow: YES -> NO\n");
  EXPECT_EQ(Clrtool({"diff", "A.CLR", "A.CLR"}).code, 0);
  EXPECT_EQ(Clrtool({"diff", "A.CLR", "A.CLR"}).out, "");

  // A switch of 5 is on like 1; an older file is compared as the editor loads it.
  ColorScheme five = a, older = a;
  five[WindowShadow] = 5;
  older.SetSignature("CO4.00");
  older[WindowShadow] = 0;
  Write("FIVE.CLR", Bytes(five));
  Write("OLDER.CLR", Bytes(older));
  EXPECT_EQ(Clrtool({"diff", "A.CLR", "FIVE.CLR"}).code, 0);
  const ToolRun upgraded = Clrtool({"diff", "A.CLR", "OLDER.CLR"});
  EXPECT_EQ(upgraded.out, "Bytes that no element owns differ at offsets 7\n");
  EXPECT_EQ(upgraded.code, 1);
}

TEST(ClrtoolTest, EveryCommandHasHelpAndTheToolItsVersion) {
  for (const char* command :
       {"show", "export", "import", "diff", "lint", "render", "new", "presets", "gallery"}) {
    const ToolRun run = Clrtool({command, "--help"});
    EXPECT_EQ(run.code, 0) << command;
    EXPECT_NE(run.out.find(std::string("Usage: clrtool ") + command), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Exit status: "), std::string::npos) << command;
  }
  const ToolRun version = Clrtool({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "clrtool " QCOLOR_TEST_VERSION "\n");
  EXPECT_EQ(Clrtool({}).code, 2);
  EXPECT_EQ(Clrtool({"paint", "A.CLR"}).code, 2);
  EXPECT_EQ(Clrtool({"diff", "A.CLR"}).code, 2);
}

// The output with every name of `names` as FILE.
std::string Unnamed(std::string text, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, name.size(), "FILE");
  return text;
}

// The text of a scheme is read wherever a colour file is, known by what it holds, not by
// its name: each command says of it what it says of the colour file.
TEST(ClrtoolTest, TheTextOfASchemeIsReadWhereverAColourFileIs) {
  test::ScratchDir dir;
  const std::string clr = Fixture("custom.clr");
  const std::string text = "night.CLR.bak";
  Write(text, Clrtool({"export", clr}).out);
  const std::vector<std::string> names = {clr, "custom.clr", text};
  const std::vector<std::vector<std::string>> commands = {
      {"show"}, {"lint"}, {"export"}, {"render", "--screen", "reader", "-o", "-"}};
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> with_clr = command, with_text = command;
    with_clr.insert(with_clr.begin() + 1, clr);
    with_text.insert(with_text.begin() + 1, text);
    const ToolRun a = Clrtool(with_clr), b = Clrtool(with_text);
    EXPECT_EQ(b.code, a.code) << command[0];
    EXPECT_EQ(Unnamed(b.out, names), Unnamed(a.out, names)) << command[0];
    EXPECT_EQ(Unnamed(b.err, names), Unnamed(a.err, names)) << command[0];
  }
  const ToolRun same = Clrtool({"diff", clr, text});
  EXPECT_EQ(same.code, 0) << same.err;
  EXPECT_EQ(same.out, "");
}

// A file that is neither a colour file nor the text of one says which it is not, and
// offers --force only where reading it as a colour file is what the user may want.
TEST(ClrtoolTest, AFileThatIsNeitherSaysWhatItIsNot) {
  test::ScratchDir dir;
  Write("notes.toml", "Colours I like:\nyellow on blue\n");
  Write("broken.toml", "[reader]\nquoted_text = \"WHITE on BLU\"\n");
  for (const char* file : {"notes.toml", "broken.toml"}) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show", file},
                                                 {"diff", "--force", file, file},
                                                 {"lint", "--force", file},
                                                 {"render", file, "-o", "OUT.svg"}}) {
      const ToolRun run = Clrtool(args);
      EXPECT_EQ(run.code, 2) << args[0] << ' ' << file;
      EXPECT_EQ(run.out, "") << args[0];
      EXPECT_EQ(run.err.rfind(std::string(file) + ":", 0), 0u) << run.err;  // its faults first
      EXPECT_NE(run.err.find(std::string("clrtool: ") + file +
                             ": not the text of a colour scheme (its faults are above), nor a "
                             "colour file\n"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(run.err.find("--force"), std::string::npos) << run.err;
    }
  }
  EXPECT_NE(Clrtool({"show", "broken.toml"})
                .err.find("broken.toml:2:15: reader.quoted_text: "
                          "\"WHITE on BLU\" is not a colour"),
            std::string::npos);
  EXPECT_FALSE(fs::exists("OUT.svg"));
}

// What the command line lacks or gets wrong is said in the help's own words.
TEST(ClrtoolTest, TheCommandLineIsAnsweredInTheHelpsOwnWords) {
  const std::string commands = "show, export, import, diff, lint, render, new, presets and gallery";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"bogus"}, "clrtool: unknown command 'bogus'; the commands are " + commands + "\n"},
      {{"bogus", "--help"},
       "clrtool: unknown command 'bogus'; the commands are " + commands + "\n"},
      {{}, "clrtool: give a command: " + commands + "\nclrtool --help says what each does\n"},
      {{"show"}, "clrtool show: FILE is missing\nclrtool show --help says what it takes\n"},
      {{"diff", "A.CLR"},
       "clrtool diff: FILE2 is missing\nclrtool diff --help says what it takes\n"},
      {{"import"}, "clrtool import: TEXT is missing\nclrtool import --help says what it takes\n"},
      {{"gallery", "A.CLR"},
       "clrtool gallery: -o DIR is missing\nclrtool gallery --help says what it takes\n"},
      {{"render"}, "clrtool render: FILE is missing; or give --compare A B\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Clrtool(c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, c.err);
  }
  for (const char* command : {"show", "diff", "import", "lint", "render", "gallery"}) {
    const std::string help = Clrtool({command, "--help"}).out;
    for (const char* internal : {"REQUIRED", "FILE TEXT", "--output TEXT", "Excludes", "Needs"})
      EXPECT_EQ(help.find(internal), std::string::npos) << command << ": " << internal;
  }
  EXPECT_NE(Clrtool({"diff", "--help"}).out.find("Usage: clrtool diff [OPTIONS] FILE1 FILE2\n"),
            std::string::npos);
}

// LIGHTMAGENTA is written out in full, as people write it; the editor's short field
// spelling is still read.
TEST(ClrtoolTest, ColoursAreSpeltInFull) {
  const std::string text = Clrtool({"export", Fixture("custom.clr")}).out;
  EXPECT_NE(text.find("= \"LIGHTMAGENTA on "), std::string::npos);
  EXPECT_EQ(text.find("LIGHTMAGEN on"), std::string::npos);
  test::ScratchDir dir;
  Write("short.toml", "[reader]\nquoted_text = \"LIGHTMAGEN on BLACK\"\n");
  ASSERT_EQ(Clrtool({"import", "short.toml", "-o", "SHORT.CLR"}).code, 0);
  EXPECT_EQ(static_cast<uint8_t>(Contents("SHORT.CLR")[Offset(ReaderQuoteAttr)]), 0x0D);
}

// Printable UTF-8 in lines: no control character but the newline, no byte that is not
// UTF-8.
bool Printable(const std::string& text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const size_t length = cp437::Utf8CharAt(text, pos, c);
    if (length == 0 || (c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F)) return false;
    pos += length;
  }
  return true;
}

// What a file holds and what files are called reach the terminal with every control
// character spelled out: a key, a value, a file name in any message of any command.
TEST(ClrtoolTest, TextsFromFilesReachTheTerminalSpelledOut) {
  test::ScratchDir dir;
  Write("q.toml",
        "\"\\u001b]0;PWNED\\u0007\\u001b[31mRED\" = 1\n"
        "[reader]\n"
        "quoted_text = \"\\u001b[2J\"\n"
        "normal_text = \"\\u009b31m\"\n");
  struct Case {
    std::vector<std::string> args;
    std::vector<const char*> err;
  };
  const Case cases[] = {
      {{"import", "q.toml", "-o", "OUT.CLR"},
       {"q.toml:1:1: \\e]0;PWNED\\x07\\e[31mRED: the format has no such key",
        "q.toml:3:15: reader.quoted_text: \"\\e[2J\" is not a colour",
        "q.toml:4:15: reader.normal_text: \"\\x9b31m\" is not a colour"}},
      {{"show", "missing\x1b[2J.CLR"}, {"clrtool: missing\\e[2J.CLR: no such file\n"}},
      {{"diff", Fixture("custom.clr"), "\x9b\x32J.CLR"}, {"clrtool: \\x9b2J.CLR: no such file\n"}},
      {{"import", "\x1b]0;T\x07.toml", "-o", "OUT.CLR"}, {"clrtool: \\e]0;T\\x07.toml: no such"}},
      {{"export", Fixture("custom.clr"), "-o", "no/\x1b[2J/x.toml"}, {"no/\\e[2J/x.toml: "}},
      {{"render", Fixture("custom.clr"), "--screen", "\x1b[2J", "--ansi"}, {"called \"\\e[2J\""}},
      {{"show", Fixture("custom.clr"), "\x1b[2J"}, {"\\e[2J"}},  // the command line's own
  };
  for (const Case& c : cases) {
    const ToolRun run = Clrtool(c.args);
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_TRUE(Printable(run.err)) << run.err;
    for (const char* error : c.err) EXPECT_NE(run.err.find(error), std::string::npos) << run.err;
  }
}

// A file name, whatever it holds, is shown on a terminal with its control characters
// spelled out, stays one comment line of an export that imports again, and makes a title
// that XML takes in a picture.
TEST(ClrtoolTest, AnyFileNameIsEscapedForWhereItIsShown) {
  test::ScratchDir dir;
  struct Case {
    std::string name, shown;
  };
  const Case cases[] = {
      {"a\x1b]0;FNAME\x07Z.CLR", "a\\e]0;FNAME\\x07Z.CLR"},
      {"two\nlines = 1\n[x].CLR", "two\\nlines = 1\\n[x].CLR"},
      {"\xff\xfe\u00e9.CLR", "\\xff\\xfe\u00e9.CLR"},
      {"\U000F0001 <&>.CLR", "\U000F0001 <&>.CLR"},
  };
  for (const Case& c : cases) {
    Write(c.name, Contents(Fixture("custom.clr")));
    const ToolRun shown = Clrtool({"show", c.name});
    EXPECT_EQ(shown.out.rfind(c.shown + "\n", 0), 0u) << shown.out;
    const ToolRun linted = Clrtool({"lint", c.name});
    EXPECT_NE(linted.out.find(c.shown + ": "), std::string::npos) << linted.out;
    const ToolRun exported = Clrtool({"export", c.name});
    EXPECT_EQ(exported.out.rfind("# A colour scheme of qcolor, exported by clrtool from " +
                                     c.shown + ".\n# `clrtool import`",
                                 0),
              0u)
        << exported.out;
    for (const ToolRun& run : {shown, linted, exported}) EXPECT_TRUE(Printable(run.out)) << run.out;

    ASSERT_EQ(Clrtool({"export", c.name, "-o", "back.toml"}).code, 0);
    const ToolRun imported = Clrtool({"import", "back.toml", "-o", "BACK.CLR"});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(Contents("BACK.CLR"), Contents(Fixture("custom.clr")));

    ASSERT_EQ(Clrtool({"render", c.name, "--screen", "reader", "-o", "picture.svg"}).code, 0);
    const std::string svg = Contents("picture.svg");
    EXPECT_TRUE(Printable(svg));
    std::string title = c.shown;
    for (const auto& [raw, entity] : {std::pair{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}})
      for (size_t at = title.find(raw); at != std::string::npos; at = title.find(raw, at + 2))
        title.replace(at, 1, entity);
    EXPECT_NE(svg.find("<title>Message reader in the colours of " + title + "</title>"),
              std::string::npos)
        << svg.substr(0, 300);
  }
}

// A text of nothing but faults: the first twenty, then how many more, then the verdict.
TEST(ClrtoolTest, AFloodOfFaultsShowsTheFirstTwentyAndHowManyMore) {
  test::ScratchDir dir;
  std::string text;
  for (int i = 0; i < 30; ++i) text += "k" + std::to_string(i) + " = 1\n";
  Write("flood.toml", text);
  for (const bool utf8 : {true, false}) {
    TerminalStyle style;
    style.utf8 = utf8;
    const ToolRun run = Clrtool({"import", "flood.toml", "-o", "OUT.CLR"}, style);
    EXPECT_EQ(run.code, 2);
    std::vector<std::string> lines;
    std::istringstream in(run.err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 22u) << run.err;
    EXPECT_EQ(lines[0].rfind("flood.toml:1:1: k0: the format has no such key", 0), 0u);
    EXPECT_EQ(lines[19].rfind("flood.toml:20:1: k19: ", 0), 0u);
    EXPECT_EQ(lines[20], utf8 ? "\u2026 and 10 more" : "... and 10 more");
    EXPECT_EQ(lines[21], "clrtool: flood.toml: not a colour scheme; OUT.CLR was not written");
  }
}

// Standard output on a full device or closed: the tool says so with the reason, and fails.
TEST(ClrtoolTest, AnOutputThatCannotBeWrittenIsReported) {
  struct Case {
    const char* command;
    int error;
  };
  const Case cases[] = {
      {"\"$CLRTOOL\" --version >/dev/full", ENOSPC},
      {"\"$CLRTOOL\" show \"$FIXTURES/custom.clr\" >/dev/full", ENOSPC},
      {"\"$CLRTOOL\" render \"$FIXTURES/custom.clr\" --ansi >/dev/full", ENOSPC},  // many buffers
      {"\"$CLRTOOL\" export \"$FIXTURES/custom.clr\" >&-", EBADF},
      {"\"$CLRTOOL\" show --help >&-", EBADF},
  };
  for (const Case& c : cases) {
    const test::ShellRun run = test::Shell(c.command);
    EXPECT_EQ(run.code, 2) << c.command;
    EXPECT_EQ(run.err, std::string("clrtool: cannot write to standard output: ") +
                           std::strerror(c.error) + "\n");
  }
  const test::ShellRun fine = test::Shell("\"$CLRTOOL\" show \"$FIXTURES/custom.clr\" >/dev/null");
  EXPECT_EQ(fine.code, 0);
  EXPECT_EQ(fine.err, "");
}

}  // namespace
}  // namespace qcolor::clrtool
