// start_floor: the least a program started in a folder does when it must tell that no file
// there answers to a DOS name, which any spelling may: it lists the folder to its end, then
// prints one byte.  perf_report's start-up section starts it turn about with printf and the
// editor in a folder of 50,000 files; what it takes beyond printf is the floor of the
// editor's own part there.  (It uses nothing of the C++ run-time, which is linked into it
// statically, so that it loads what printf loads.)
//
// Usage: start_floor   (in the folder to list)
#include <dirent.h>

#include <cstdio>

int main() {
  if (DIR* dir = opendir(".")) {
    while (readdir(dir) != nullptr) {
    }
    closedir(dir);
  }
  std::fputs("x", stdout);
  return 0;
}
