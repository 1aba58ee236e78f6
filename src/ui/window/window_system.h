// The window module: the frame and shadow settings, frame drawing with chisel shading, and
// the stack of shown windows.  The usual sequence is NewWindow, PopUpWindow, work inside
// the window, CloseTopWindow, then dropping the window (FreeWindow).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "ui/window/window.h"

namespace qcolor {

class WindowSystem;

// Frees a window record and its blocks.  The window must not be shown.
struct WindowDeleter {
  WindowSystem* system = nullptr;
  void operator()(ScreenWindow* w) const;
};
using WindowPtr = std::unique_ptr<ScreenWindow, WindowDeleter>;

class WindowSystem {
 public:
  explicit WindowSystem(Platform& platform) : platform_(platform) {}
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // --- Settings, fed by the colour scheme.
  FrameChars BorderChars{0xDA, 0xC0, 0xBF, 0xD9, 0xC4, 0xB3};
  bool ChiselEnabled = false;
  bool ShadowEnabled = false;  // read only when a window is made
  uint8_t ShadowAttr = 0x07;

  // Six characters in the order vertical, horizontal, bottom-right, top-right,
  // bottom-left, top-left.
  void SetBorderChars(uint8_t vertical, uint8_t horizontal, uint8_t bottom_right, uint8_t top_right,
                      uint8_t bottom_left, uint8_t top_left);

  // Draws the border of a box and its header; the inside is not touched and the
  // attributes are written as given.
  void DrawFrame(int left, int top, int right, int bottom, uint8_t frame_attr, uint8_t header_attr,
                 std::string_view header);

  // --- Windows.  Null when memory runs out or the inside would be empty.
  WindowPtr NewWindow(int left, int top, int right, int bottom, bool framed, bool clear_on_show,
                      bool keep_contents, uint8_t body_attr, uint8_t frame_attr,
                      uint8_t header_attr, std::string_view header);
  // The heap bytes a window made and shown with these arguments takes, for callers that
  // must keep room for a window they will open later.
  size_t WindowBytes(int left, int top, int right, int bottom, bool keep_contents,
                     std::string_view header) const;
  // Shows the window over all others.  False, with nothing drawn, for no window, a window
  // already shown, or no memory for the stack node.
  bool PopUpWindow(ScreenWindow* w);
  // Takes the top window off the screen and the stack; null when none is shown.
  ScreenWindow* CloseTopWindow();
  // Releases a window that is not shown (null is ignored).
  void FreeWindow(WindowPtr w) { w.reset(); }
  ScreenWindow* TopWindow() const { return stack_.empty() ? nullptr : stack_.back().window; }
  size_t ShownCount() const { return stack_.size(); }

  // --- Shadows, two columns wide and one row deep, down and to the right.
  void SaveShadowArea(WindowCore& core);
  void DrawShadow(const WindowCore& core);
  void RestoreShadowArea(const WindowCore& core);

  Platform& platform() { return platform_; }

 private:
  friend struct WindowDeleter;
  // A shadow needs two columns to the right and a row below inside the screen.
  bool ShadowFits(int right, int bottom) const;
  struct StackNode {
    ScreenWindow* window;
    HeapBlock node;  // what the stack entry costs on the heap
  };

  Platform& platform_;
  std::vector<StackNode> stack_;
};

}  // namespace qcolor
