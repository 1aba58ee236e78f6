#include "platform/files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_dir.h"

namespace qcolor {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Listing(const fs::path& folder = ".") {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  return Sorted(names);
}

struct stat Stat(const fs::path& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

// Users for the tests of whose files a save may touch: nobody, and a user that does not
// run the test at all.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr uid_t kSomeoneElse = 4321;

// Runs `body` in a child process as another user (no supplementary groups) and gives its
// result; -1 when the child could not become that user.
int RunAs(uid_t uid, gid_t gid, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
        setresuid(uid, uid, uid) != 0)
      _exit(255);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to be other users and own their files"

TEST(ForceExtensionTest, ReplacesOrAddsTheExtensionOfTheLastComponent) {
  const std::string deep = "/home/user/" + std::string(120, 'd') + "/bin/qcolor";
  struct Case {
    std::string name, extension, forced;
  } cases[] = {
      {"C:\\TOOLS\\COLORS.EXE", "LIB", "C:\\TOOLS\\COLORS.LIB"},
      {"C:\\V1.0\\COLORS", "LIB", "C:\\V1.0\\COLORS.LIB"},  // a dot in a folder
      {"", "LIB", ".LIB"},
      {"COLORS.", "LIB", "COLORS.LIB"},
      {"/usr/local/bin/qcolor", "LIB", "/usr/local/bin/qcolor.LIB"},
      {"/opt/qcolor-1.0/bin/qcolor", "LIB", "/opt/qcolor-1.0/bin/qcolor.LIB"},
      {"/srv/build/qcolor.bin", "LIB", "/srv/build/qcolor.LIB"},
      {"C:\\V1.0/qcolor", "LIB", "C:\\V1.0/qcolor.LIB"},
      {"/srv/v2.1\\qcolor", "LIB", "/srv/v2.1\\qcolor.LIB"},
      // A leading dot names a hidden file; it is not an extension.
      {"~/.qcolor", "LIB", "~/.qcolor.LIB"},
      {".qcolor", "LIB", ".qcolor.LIB"},
      {"/home/u/.qcolor.old", "LIB", "/home/u/.qcolor.LIB"},
      // The save dialog's rule for colour files is the same.
      {"NIGHT", "CLR", "NIGHT.CLR"},
      {"NIGHT.TXT", "CLR", "NIGHT.CLR"},
      {"", "CLR", ".CLR"},
      // Names keep the platform's length.
      {deep, "LIB", deep + ".LIB"},
  };
  for (const Case& c : cases) EXPECT_EQ(ForceExtension(c.name, c.extension), c.forced) << c.name;
}

TEST(FilesTest, AddBackslash) {
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("C:"), "C:");
  EXPECT_EQ(AddBackslash("C:\\TOOLS"), "C:\\TOOLS\\");
  EXPECT_EQ(AddBackslash("C:\\TOOLS\\"), "C:\\TOOLS\\");
  EXPECT_EQ(AddBackslash("/srv/"), "/srv/");
}

TEST(FilesTest, DosPatternsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.CLR", "KELDOR.CLR", true},
      {"*.CLR", "keldor.clr", true},
      {"*.clr", "Night.Clr", true},
      {"*.CLR", ".CLR", true},
      {"*.CLR", "keldor.clr.bak", false},
      {"*.CLR", "keldorclr", false},
      {"*.CLR", "CLR", false},
      {"K?LDOR.*", "kaldor.x", true},
      {"K?LDOR.*", "kldor.x", false},
      {"*", "", true},
      {"?", "", false},
      {"*A*B*", "xxaxxbxx", true},
      {"*A*B", "xxaxxbxx", false},
      {"\x84*", "\x8E.clr", true},  // accented letters fold as DOS folds them
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchDosPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FilesTest, DirectorySearchKeepsOnlyRegularFiles) {
  test::ScratchDir dir;
  WriteFile("a.clr", "CO");
  WriteFile("B.CLR", "CO");
  WriteFile("c.Clr", "CO");
  WriteFile("notes.txt", "x");
  fs::create_directory("D.CLR");
  ASSERT_EQ(mkfifo("E.CLR", 0644), 0);
  fs::create_symlink("/dev/null", "F.CLR");
  fs::create_symlink("nowhere.clr", "G.CLR");
  fs::create_symlink("a.clr", "H.CLR");
  fs::create_directory("Sub");
  WriteFile("Sub/inner.CLR", "CO");

  EXPECT_EQ(Sorted(FindFiles("*.CLR")),
            (std::vector<std::string>{"B.CLR", "H.CLR", "a.clr", "c.Clr"}));
  EXPECT_EQ(Sorted(FindFiles("*.clr")), Sorted(FindFiles("*.CLR")));
  EXPECT_EQ(FindFiles("SUB\\*.clr"), std::vector<std::string>{"inner.CLR"});
  EXPECT_EQ(FindFiles("sub/*.CLR"), std::vector<std::string>{"inner.CLR"});
  EXPECT_TRUE(FindFiles("missing\\*.CLR").empty());
}

TEST(FilesTest, NamesAnswerWhateverTheirCase) {
  test::ScratchDir dir;
  WriteFile("keldor.clr", "lower");
  WriteFile("EXACT.CLR", "upper");
  WriteFile("exact.clr", "lower");
  fs::create_directory("Schemes");
  WriteFile("Schemes/Night.Clr", "night");

  struct Case {
    std::string asked, resolved;
  } cases[] = {
      {"KELDOR.CLR", "keldor.clr"},
      {"keldor.clr", "keldor.clr"},
      {"EXACT.CLR", "EXACT.CLR"},  // an exact match wins
      {"exact.clr", "exact.clr"},
      {"SCHEMES\\NIGHT.CLR", "Schemes/Night.Clr"},
      {"schemes/night.clr", "Schemes/Night.Clr"},
      {"NEW.CLR", "NEW.CLR"},  // nothing answers: the name as given
      {"NOFOLDER\\NEW.CLR", "NOFOLDER/NEW.CLR"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveDosName(c.asked), c.resolved) << c.asked;

  const std::string absolute = (dir.path() / "SCHEMES" / "night.CLR").string();
  EXPECT_EQ(ResolveDosName(absolute), (dir.path() / "Schemes" / "Night.Clr").string());
}

TEST(FilesTest, AFileAnswersBeforeAFolderOfTheSameName) {
  test::ScratchDir dir;
  // Several folders spelled like the file, so that the folder listing cannot put the
  // file first by luck.
  for (const char* name :
       {"KELDOR.clr", "Keldor.clr", "kELDOR.CLR", "KeLdOr.ClR", "keldor.CLR", "KELDOR.Clr"})
    fs::create_directory(name);
  WriteFile("keldor.Clr", "the file");

  EXPECT_EQ(ResolveDosName("KELDOR.CLR"), "keldor.Clr");
  InputFile in;
  EXPECT_EQ(in.Open("KELDOR.CLR"), 0);
}

TEST(FilesTest, OnlyRegularFilesAreOpenedForReading) {
  test::ScratchDir dir;
  WriteFile("plain.clr", "0123456789");
  fs::create_directory("folder.clr");
  ASSERT_EQ(mkfifo("pipe.clr", 0644), 0);
  fs::create_symlink("/dev/null", "device.clr");
  fs::create_symlink("/dev/zero", "zero.clr");
  fs::create_symlink("gone.clr", "dangling.clr");

  for (const char* name :
       {"folder.clr", "pipe.clr", "device.clr", "zero.clr", "dangling.clr", "missing.clr"}) {
    InputFile in;
    EXPECT_NE(in.Open(name), 0) << name;
    EXPECT_FALSE(in.IsOpen()) << name;
  }

  InputFile in;
  ASSERT_EQ(in.Open("PLAIN.CLR"), 0);
  char buffer[20];
  size_t got = 0;
  EXPECT_EQ(in.Read(buffer, sizeof(buffer), got), 0);
  EXPECT_EQ(std::string(buffer, got), "0123456789");
  EXPECT_EQ(in.Seek(7), 0);
  EXPECT_EQ(in.Read(buffer, 2, got), 0);
  EXPECT_EQ(std::string(buffer, got), "78");
  EXPECT_EQ(in.Close(), 0);
  EXPECT_NE(in.Read(buffer, 2, got), 0);
  EXPECT_EQ(got, 0u);
}

TEST(FilesTest, WholeFileWriteKeepsTheModeAndLeavesNoTemporary) {
  test::ScratchDir dir;
  WriteFile("kept.clr", "old");
  fs::permissions("kept.clr", fs::perms(0640));
  ASSERT_EQ(WriteWholeFile("KEPT.CLR", "new bytes", 9), 0);
  EXPECT_EQ(ReadFile("kept.clr"), "new bytes");
  EXPECT_EQ(fs::status("kept.clr").permissions(), fs::perms(0640));
  EXPECT_FALSE(fs::exists("KEPT.CLR"));

  // A name as long as the platform allows can be written, temporary and all.
  const std::string longest(255, 'n');
  EXPECT_EQ(WriteWholeFile(longest, "x", 1), 0);
  EXPECT_EQ(ReadFile(longest), "x");

  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(".")) left.push_back(e.path().filename().string());
  EXPECT_EQ(Sorted(left), Sorted({"kept.clr", longest}));
}

// In a folder where everyone may write, another user can plant a link in the place of a
// colour file and wait for a save run by root to overwrite what it points to.  A link is
// followed only when it belongs to the user saving or to the owner of its folder.
TEST(FilesTest, ASaveFollowsOnlyLinksOfTheUserOrOfTheFolderOwner) {
  REQUIRE_ROOT();
  test::ScratchDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  WriteFile("victim", "precious");
  struct Case {
    const char* what;
    uid_t folder_owner;
    mode_t folder_mode;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"a link of root's own", 0, 01777, 0, true},
      {"a link of the folder's owner", kSomeoneElse, 0755, kSomeoneElse, true},
      {"a link planted in a sticky folder", 0, 01777, kNobody, false},
      {"a link of another user in the folder of a third", kSomeoneElse, 0777, kNobody, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("shared");
    fs::create_directory("shared");
    ASSERT_EQ(chown("shared", c.folder_owner, kNogroup), 0);
    ASSERT_EQ(chmod("shared", c.folder_mode), 0);
    WriteFile("victim", "precious");
    ASSERT_EQ(symlink("../victim", "shared/KELDOR.CLR"), 0);
    ASSERT_EQ(lchown("shared/KELDOR.CLR", c.link_owner, kNogroup), 0);

    const int rc = WriteWholeFile("shared/KELDOR.CLR", "new bytes", 9);
    EXPECT_EQ(rc, c.followed ? 0 : -1);
    EXPECT_EQ(ReadFile("victim"), c.followed ? "new bytes" : "precious");
    EXPECT_TRUE(fs::is_symlink("shared/KELDOR.CLR"));  // the link itself stays
    EXPECT_EQ(Listing("shared"), std::vector<std::string>{"KELDOR.CLR"});
  }

  // Another user than root: a link of their own works; one of a third user in a sticky
  // folder of root's does not.
  fs::remove_all("shared");
  fs::create_directory("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  WriteFile("shared/theirs", "theirs");
  ASSERT_EQ(chown("shared/theirs", kNobody, kNogroup), 0);
  ASSERT_EQ(symlink("theirs", "shared/OWN.CLR"), 0);
  ASSERT_EQ(lchown("shared/OWN.CLR", kNobody, kNogroup), 0);
  ASSERT_EQ(symlink("theirs", "shared/PLANTED.CLR"), 0);
  ASSERT_EQ(lchown("shared/PLANTED.CLR", kSomeoneElse, kNogroup), 0);
  EXPECT_EQ(RunAs(kNobody, kNogroup, [] { return WriteWholeFile("shared/OWN.CLR", "own", 3); }), 0);
  EXPECT_EQ(ReadFile("shared/theirs"), "own");
  EXPECT_EQ(RunAs(kNobody, kNogroup,
                  [] { return WriteWholeFile("shared/PLANTED.CLR", "planted", 7) == -1; }),
            1);
  EXPECT_EQ(ReadFile("shared/theirs"), "own");
}

// A save keeps what the file was: its permission bits, its owner and group where the user
// may set them, and every name it has.  A file its owner may not write stays as it is,
// even for root.
TEST(FilesTest, ASaveKeepsWhatTheFileWas) {
  REQUIRE_ROOT();
  test::ScratchDir dir;
  fs::permissions(dir.path(), fs::perms(0777));

  // Owner and group of another user, kept by root.
  WriteFile("theirs.clr", "old");
  ASSERT_EQ(chown("theirs.clr", kNobody, kNogroup), 0);
  ASSERT_EQ(chmod("theirs.clr", 0640), 0);
  ASSERT_EQ(WriteWholeFile("theirs.clr", "new", 3), 0);
  EXPECT_EQ(ReadFile("theirs.clr"), "new");
  EXPECT_EQ(Stat("theirs.clr").st_uid, kNobody);
  EXPECT_EQ(Stat("theirs.clr").st_gid, kNogroup);
  EXPECT_EQ(Stat("theirs.clr").st_mode & 07777, 0640u);

  // A user who may not give the file to its owner keeps its group, one of theirs.
  WriteFile("shared.clr", "old");
  ASSERT_EQ(chown("shared.clr", 0, kNogroup), 0);
  ASSERT_EQ(chmod("shared.clr", 0664), 0);
  EXPECT_EQ(RunAs(kNobody, kNogroup, [] { return WriteWholeFile("shared.clr", "new", 3); }), 0);
  EXPECT_EQ(ReadFile("shared.clr"), "new");
  EXPECT_EQ(Stat("shared.clr").st_gid, kNogroup);
  EXPECT_EQ(Stat("shared.clr").st_mode & 07777, 0664u);

  // Every name of a file with several sees the new bytes, all of them and no more.
  WriteFile("linked.clr", std::string(300, 'o'));
  ASSERT_EQ(link("linked.clr", "other-name.clr"), 0);
  const ino_t inode = Stat("linked.clr").st_ino;
  ASSERT_EQ(WriteWholeFile("LINKED.CLR", "new bytes", 9), 0);
  EXPECT_EQ(ReadFile("linked.clr"), "new bytes");
  EXPECT_EQ(ReadFile("other-name.clr"), "new bytes");
  EXPECT_EQ(Stat("linked.clr").st_ino, inode);
  EXPECT_EQ(Stat("linked.clr").st_nlink, 2u);

  // Read-only for its owner: not replaced, by root nor by its owner.
  WriteFile("locked.clr", "old");
  ASSERT_EQ(chmod("locked.clr", 0444), 0);
  EXPECT_EQ(WriteWholeFile("locked.clr", "new", 3), -1);
  ASSERT_EQ(chown("locked.clr", kNobody, kNogroup), 0);
  EXPECT_EQ(RunAs(kNobody, kNogroup, [] { return WriteWholeFile("locked.clr", "new", 3) == -1; }),
            1);
  EXPECT_EQ(ReadFile("locked.clr"), "old");

  EXPECT_EQ(Listing(), (std::vector<std::string>{"linked.clr", "locked.clr", "other-name.clr",
                                                 "shared.clr", "theirs.clr"}));
}

// A save stopped by a signal that ends the program leaves no temporary behind: the signal
// waits until the file is written.  The child saves over and over; the signal comes at a
// random moment of it.
TEST(FilesTest, ASaveEndedByASignalLeavesNoTemporary) {
  test::ScratchDir dir;
  std::mt19937 random(1988);
  for (int round = 0; round < 20; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      WriteWholeFile("LOOP.CLR", "loop bytes", 10);
      [[maybe_unused]] const ssize_t n = write(ready[1], "!", 1);  // saving from now on
      for (;;) WriteWholeFile("LOOP.CLR", "loop bytes", 10);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(pid, round % 2 ? SIGTERM : SIGHUP);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Listing(), std::vector<std::string>{"LOOP.CLR"}) << "round " << round;
    EXPECT_EQ(ReadFile("LOOP.CLR"), "loop bytes");
  }
}

// SIGKILL cannot wait: a save killed by it may leave its temporary.  The next save of the
// same file removes such leftovers, but not a temporary another save is writing (it holds
// a lock on it) nor another user's.
TEST(FilesTest, ASaveRemovesTheTemporariesOfSavesThatWereKilled) {
  test::ScratchDir dir;
  WriteFile(".KELDOR.CLR.tmpAbC123", "left by a killed save");
  WriteFile(".KELDOR.CLR.tmpxyz789", "being written");
  WriteFile(".KELDOR.CLR.tmp", "no temporary of a save");
  WriteFile(".OTHER.CLR.tmpAbC123", "another file's");
  const int busy = open(".KELDOR.CLR.tmpxyz789", O_RDONLY);
  ASSERT_EQ(flock(busy, LOCK_EX), 0);
  std::vector<std::string> expected = {".KELDOR.CLR.tmp", ".KELDOR.CLR.tmpxyz789",
                                       ".OTHER.CLR.tmpAbC123", "KELDOR.CLR"};
  if (geteuid() == 0) {
    WriteFile(".KELDOR.CLR.tmpNobody", "another user's");
    ASSERT_EQ(chown(".KELDOR.CLR.tmpNobody", kNobody, kNogroup), 0);
    expected.push_back(".KELDOR.CLR.tmpNobody");
  }

  ASSERT_EQ(WriteWholeFile("KELDOR.CLR", "new", 3), 0);
  EXPECT_EQ(Listing(), Sorted(expected));
  close(busy);
}

// The program spells names in code page 437; the disk spells them in UTF-8.
TEST(FilesTest, NamesAreCodePage437InsideAndUtf8OnTheDisk) {
  test::ScratchDir dir;
  ASSERT_EQ(WriteWholeFile("CAF\x90.CLR", "new", 3), 0);  // as typed in the save dialog
  EXPECT_EQ(ReadFile("CAF\xC3\x89.CLR"), "new");
  fs::create_directory("Sch\xC3\xA9mas");
  WriteFile("Sch\xC3\xA9mas/\xC3\xA9t\xC3\xA9.clr", "summer");

  EXPECT_EQ(Sorted(FindFiles("*.CLR")), std::vector<std::string>{"CAF\x90.CLR"});
  EXPECT_EQ(FindFiles("SCH\x90MAS\\*.CLR"), std::vector<std::string>{"\x82t\x82.clr"});
  // Accented letters answer whatever their case, as DOS folds them.
  EXPECT_EQ(ResolveDosName("SCH\x90MAS\\\x90T\x90.CLR"), "Sch\xC3\xA9mas/\xC3\xA9t\xC3\xA9.clr");
  InputFile in;
  EXPECT_EQ(in.Open("sch\x82mas/\x82t\x82.clr"), 0);
}

TEST(FilesTest, ProgramPathIsThisProgram) {
  const std::string path = ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(fs::exists(path));
}

}  // namespace
}  // namespace qcolor
