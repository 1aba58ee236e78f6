// qscreenshot: the picture of the editor in the README, drawn from the editor's own screen.
//
//   qscreenshot PROGRAM PICTURE.svg           writes the picture
//   qscreenshot --check PROGRAM PICTURE.svg   fails when PICTURE.svg differs from a fresh one
//
// PROGRAM is the built editor (its menu library lies beside it).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "editor_picture.h"
#include "platform/screen_svg.h"

namespace {

constexpr char kTitle[] =
    "qcolor: the message reader's elements in the menu, the quoted text highlighted, and a "
    "sample of the reader's screen in the current colours";

int Usage() {
  std::fprintf(stderr,
               "usage: qscreenshot PROGRAM PICTURE.svg\n"
               "       qscreenshot --check PROGRAM PICTURE.svg\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 3 && !check) return Usage();
  const std::string program = argv[check ? 2 : 1];
  const std::string picture_path = argv[check ? 3 : 2];

  std::string error;
  const auto screen = qcolor::screenshot::EditorPicture(program, error);
  if (!screen) {
    std::fprintf(stderr, "qscreenshot: %s\n", error.c_str());
    return 1;
  }
  const std::string svg = qcolor::ScreenSvg(*screen, kTitle);

  if (check) {
    std::ifstream in(picture_path, std::ios::binary);
    std::ostringstream committed;
    committed << in.rdbuf();
    if (in && committed.str() == svg) return 0;
    std::fprintf(stderr,
                 "%s is not the editor's screen as the editor now draws it.\n"
                 "Refresh it with `cmake --build build --target docs_picture` and commit it.\n",
                 picture_path.c_str());
    return 1;
  }
  std::ofstream out(picture_path, std::ios::binary | std::ios::trunc);
  out << svg;
  if (!out.flush()) {
    std::fprintf(stderr, "qscreenshot: cannot write %s\n", picture_path.c_str());
    return 1;
  }
  return 0;
}
