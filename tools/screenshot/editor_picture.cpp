#include "editor_picture.h"

#include <unistd.h>

#include <filesystem>

#include "app/editor.h"
#include "platform/headless_console.h"
#include "platform/key_codes.h"

namespace qcolor::screenshot {
namespace {

// A scratch folder made the current directory for the run, then removed.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/qcolor-picture-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
    std::error_code ec;
    home_ = std::filesystem::current_path(ec);
    std::filesystem::current_path(path_, ec);
    ok_ = !ec;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!home_.empty()) std::filesystem::current_path(home_, ec);
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  std::filesystem::path path_, home_;
  bool ok_ = false;
};

}  // namespace

std::optional<Screen> EditorPicture(const std::string& program, std::string& error) {
  // The program's path is taken before the run moves to the scratch folder.
  std::error_code ec;
  const std::string program_path = std::filesystem::absolute(program, ec).string();
  ScratchFolder folder;
  if (!folder.ok()) {
    error = "cannot make a scratch folder under /tmp";
    return std::nullopt;
  }
  HeadlessConsole console;
  Platform platform(console);
  Editor editor(platform);

  // R opens the message reader's box; twelve steps down highlight its quoted text, whose
  // help line and sample then show.
  console.Type("r");
  for (int i = 0; i < 12; ++i) console.Key(keys::kDown);
  console.SetIdleAllowance(0);

  // The picture is the first screen presented once the script is used up: what the user
  // sees while the editor waits for the next key.
  std::optional<Screen> picture;
  console.on_present = [&](const Screen& screen, const PointerOverlay&) {
    if (!picture && console.ScriptDone()) picture = screen;
  };
  try {
    RunEditor(editor, program_path);
  } catch (const InputExhausted&) {
  }
  if (!picture)
    error = "the editor ended before it showed its menu (is " + program_path +
            "'s menu library beside it?)";
  return picture;
}

}  // namespace qcolor::screenshot
