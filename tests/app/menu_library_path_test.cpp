// Where the editor finds its menu library: beside the program, as in the build folder,
// else in ../share/qcolor/ from the program's folder, as installed under a prefix.
#include "app/menu_library_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/editor_run.h"
#include "support/scratch_dir.h"

namespace qcolor {
namespace {

namespace fs = std::filesystem;

class MenuLibraryPathTest : public ::testing::Test {
 protected:
  void Put(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "library";
  }
  test::ScratchDir dir;
  const fs::path prefix = dir.path() / "usr";
  const std::string program = (prefix / "bin" / "qcolor").string();
  const std::string beside = (prefix / "bin" / "qcolor.LIB").string();
  const std::string installed = (prefix / "share" / "qcolor" / "qcolor.LIB").string();
};

TEST_F(MenuLibraryPathTest, BesideTheProgramFirstThenTheInstalledFolder) {
  EXPECT_EQ(FindMenuLibrary(program), beside) << "neither: the path beside the program";
  Put(installed);
  EXPECT_EQ(FindMenuLibrary(program), installed);
  Put(beside);
  EXPECT_EQ(FindMenuLibrary(program), beside) << "both: the one beside the program";
  fs::remove(installed);
  EXPECT_EQ(FindMenuLibrary(program), beside);
}

// The installed folder is found from wherever the prefix is, and the library is named
// after the program: a bare program name is in the current folder.
TEST_F(MenuLibraryPathTest, TheInstalledFolderOfARelativeProgramPath) {
  Put(dir.path() / "share" / "qcolor" / "qcolor.LIB");
  Put(dir.path() / "share" / "qcolor" / "colours.LIB");
  fs::create_directories(dir.path() / "bin");
  fs::current_path(dir.path() / "bin");
  EXPECT_EQ(FindMenuLibrary("qcolor"), "../share/qcolor/qcolor.LIB");
  EXPECT_EQ(FindMenuLibrary("colours.x"), "../share/qcolor/colours.LIB");
  EXPECT_EQ(FindMenuLibrary("other"), "other.LIB");
}

// A program installed under a prefix (a copy of the built library in share/qcolor, none
// beside the program) starts with its menu, as the installed editor does.
TEST_F(MenuLibraryPathTest, TheEditorStartsFromAnInstalledLayout) {
  fs::create_directories(fs::path(installed).parent_path());
  fs::copy_file(test::BuiltProgramPath() + ".LIB", installed);
  test::HeadlessEditor h;
  h.console.Type("q");
  EXPECT_EQ(test::RunWholeEditor(h, program), 0);
  EXPECT_EQ(h.editor.shell.MenuLibraryPath, installed);
  EXPECT_EQ(h.editor.shell.exit_message, "");
}

}  // namespace
}  // namespace qcolor
