// The menu library loader on any bytes: the file beside the program is read as it is, so
// no file may crash the editor or leak, whether it loads or fails.
//
// Each input is a library file.  It is loaded as menu "100"; when it loaded, its root box
// is drawn and taken off again (its corner, frame, help row and items come straight from
// the file), and it is loaded again under a heap bound too small for it, which must fail
// as out of memory.  After every dispose the bounded heap must be empty.
//
// The screen is not required to come back whole: a library may place items and help texts
// outside their box, and the menu draws them where the library says.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/headless_console.h"
#include "platform/platform.h"
#include "ui/menu/menu_system.h"
#include "ui/window/window_system.h"

namespace qcolor {
namespace {

struct MenuBench {
  explicit MenuBench(size_t bound)
      : platform(console, bound), windows(platform), menus(platform, windows) {}
  HeadlessConsole console;
  Platform platform;
  WindowSystem windows;
  MenuSystem menus;
};

// Loads the menu; the error code, read and cleared.  The menu, whole or partly built, is
// left in `menu` for the caller to dispose of.
uint8_t Load(MenuBench& bench, const std::string& path, MenuPtr& menu) {
  menu = bench.menus.LoadMenuFromLibrary(path, "100");
  return bench.menus.MenuError();
}

void Dispose(MenuBench& bench, MenuPtr& menu) {
  bench.menus.DisposeMenu(menu);
  FUZZ_CHECK(menu == nullptr);
  FUZZ_CHECK(bench.platform.heap.Used() == 0);
  FUZZ_CHECK(bench.platform.heap.Blocks() == 0);
}

// Draws the root box and erases it, as the first menu choice and the shutdown do.  The
// default bound holds any box the screen can show.
void DrawAndErase(MenuBench& bench, Menu* menu) {
  const size_t used = bench.platform.heap.Used();
  bench.menus.DrawSubmenu(menu->root);
  FUZZ_CHECK(bench.menus.MenuError() == 0);
  bench.menus.EraseSubmenu(menu->root);
  FUZZ_CHECK(bench.platform.heap.Used() == used);
}

}  // namespace
}  // namespace qcolor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qcolor;
  static fuzz::ScratchFile library("fuzz.LIB");
  const std::string& path = library.Write(data, size);

  MenuBench bench(Heap::kDefaultBound);
  MenuPtr menu;
  const uint8_t error = Load(bench, path, menu);
  FUZZ_CHECK(error == 0 || error == 2 || error == 3 || error == 4 || error == 5 || error == 8);
  if (error != 0) {
    Dispose(bench, menu);
    return 0;
  }
  FUZZ_CHECK(menu != nullptr && menu->root != nullptr);
  const size_t needed = bench.platform.heap.Used();
  DrawAndErase(bench, menu.get());
  Dispose(bench, menu);

  // The same library under a bound below what it needs, cut at a point the input decides.
  const size_t bound = needed * (data[size / 2] + 1u) / 257u;
  MenuBench tight(bound);
  FUZZ_CHECK(Load(tight, path, menu) == 1);
  Dispose(tight, menu);
  return 0;
}
