// Unsaved work written when a signal ends the program: to a new file, never over another,
// named on standard error; nothing without work kept.
#include "platform/unsaved_work.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_dir.h"

namespace qcolor {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UnsavedWorkTest : public ::testing::Test {
 protected:
  // In a child forked where the test stands (the death tests' "fast" style, so that it
  // works in the test's folder): the handlers, the bytes kept (or dropped), the signal.
  static void EndBy(int sig, bool kept) {
    InstallEndingRescue("qcolor", "QCRESCUE", ".CLR");
    const std::array<uint8_t, 4> work = {'w', 'o', 'r', 'k'};
    KeepForRescue(work);
    if (!kept) DropRescue();
    raise(sig);
  }
  test::ScratchDir dir;
  const std::string folder = fs::canonical(dir.path()).string();
};

TEST_F(UnsavedWorkTest, ASignalWritesTheWorkToANewFileAndEndsAsItWould) {
  std::ofstream("QCRESCUE.CLR") << "somebody's";
  std::ofstream("QCRESCUE1.CLR") << "somebody else's";
  for (const int sig : {SIGTERM, SIGHUP}) {
    EXPECT_EXIT(EndBy(sig, true), testing::KilledBySignal(sig),
                "^qcolor: the colors not saved are kept in " + folder + "/QCRESCUE" +
                    (sig == SIGTERM ? "2" : "3") + "\\.CLR\n$");
  }
  EXPECT_EQ(Bytes("QCRESCUE.CLR"), "somebody's");
  EXPECT_EQ(Bytes("QCRESCUE1.CLR"), "somebody else's");
  EXPECT_EQ(Bytes("QCRESCUE2.CLR"), "work");
  // Read-only until the next start tells of it.
  EXPECT_EQ(fs::status("QCRESCUE2.CLR").permissions(), fs::perms::owner_read);
  EXPECT_EQ(UntoldRescues("QCRESCUE", ".CLR"),
            (std::vector<std::string>{"QCRESCUE2.CLR", "QCRESCUE3.CLR"}));
  MarkRescueTold("QCRESCUE2.CLR");
  EXPECT_EQ(UntoldRescues("QCRESCUE", ".CLR"), (std::vector<std::string>{"QCRESCUE3.CLR"}));
  // Files the user removed from the row leave the later ones found.
  fs::remove("QCRESCUE1.CLR");
  fs::remove("QCRESCUE2.CLR");
  EXPECT_EQ(UntoldRescues("QCRESCUE", ".CLR"), (std::vector<std::string>{"QCRESCUE3.CLR"}));
}

TEST_F(UnsavedWorkTest, NothingKeptNothingWritten) {
  EXPECT_EXIT(EndBy(SIGTERM, false), testing::KilledBySignal(SIGTERM), "^$");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A folder where nothing can be written (here one removed while the program works in it)
// loses the work, and says so.
TEST_F(UnsavedWorkTest, AFolderThatTakesNoFileIsSaid) {
  fs::create_directory("gone");
  const auto end_in_removed_folder = [] {
    fs::current_path("gone");
    fs::remove(fs::current_path());
    EndBy(SIGHUP, true);
  };
  EXPECT_EXIT(end_in_removed_folder(), testing::KilledBySignal(SIGHUP),
              "^qcolor: the colors not saved could not be kept\n$");
}

}  // namespace
}  // namespace qcolor
