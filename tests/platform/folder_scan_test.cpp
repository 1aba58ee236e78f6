// Reading the head of each colour file as the folder lists it, when the folder changes
// between the listing and the read.
#include "platform/folder_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "support/scratch_dir.h"

namespace qcolor {
namespace {

namespace fs = std::filesystem;

// Each name listed, and what its head read gave: the bytes, or "-1".
std::map<std::string, std::string> ReadEach(
    const std::string& pattern, const std::function<void(const std::string&)>& meanwhile) {
  std::map<std::string, std::string> heads;
  FolderScan scan(pattern);
  while (scan.Next()) {
    const std::string name(scan.HostName());
    meanwhile(name);
    char head[8];
    const long got = scan.ReadHead(head, sizeof head);
    heads[name] = got < 0 ? "-1" : std::string(head, static_cast<size_t>(got));
  }
  return heads;
}

TEST(FolderScanTest, WhatIsPutInAFilesPlaceAfterTheListingIsRefusedWithoutWaiting) {
  test::ScratchDir dir;
  for (const char* name : {"A.CLR", "FIFO.CLR", "DIR.CLR", "LINK.CLR", "EMPTY.CLR"})
    std::ofstream(name) << (std::string(name) == "EMPTY.CLR" ? "" : "contents");
  std::ofstream("ELSE.TXT") << "not listed";
  const auto replace = [](const std::string& name) {
    if (name == "FIFO.CLR") {
      fs::remove(name);
      ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);  // nobody writes: a read that waited would hang
    } else if (name == "DIR.CLR") {
      fs::remove(name);
      fs::create_directory(name);
    } else if (name == "LINK.CLR") {
      fs::remove(name);
      fs::create_symlink("ELSE.TXT", name);
    }
  };
  const std::map<std::string, std::string> want = {{"A.CLR", "contents"},
                                                   {"DIR.CLR", "-1"},
                                                   {"EMPTY.CLR", ""},
                                                   {"FIFO.CLR", "-1"},
                                                   {"LINK.CLR", "-1"}};
  EXPECT_EQ(ReadEach("*.CLR", replace), want);
}

TEST(FolderScanTest, ALinkToAFileIsFollowedAndOneToAnythingElseIsLeftOut) {
  test::ScratchDir dir;
  std::ofstream("TARGET.TXT") << "linked";
  fs::create_symlink("TARGET.TXT", "LINKED.CLR");
  fs::create_symlink("/dev/zero", "DEV.CLR");
  fs::create_symlink("nowhere", "GONE.CLR");
  const std::map<std::string, std::string> want = {{"LINKED.CLR", "linked"}};
  EXPECT_EQ(ReadEach("*.CLR", [](const std::string&) {}), want);
}

}  // namespace
}  // namespace qcolor
