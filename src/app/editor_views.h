// The narrow views of the editor's state that it hands to the modules below it, and the
// modules' calls made with the editor's own state: each module takes what it works with,
// not the whole editor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "samples/sample_colors.h"
#include "services/button_dialog.h"
#include "services/idle.h"
#include "services/message_box.h"

namespace qcolor {

struct Editor;

// The colours in force: the record, the live pick-list and help arrays, and the frames as
// the window settings draw them.
SampleColors SampleColorsOf(const Editor& editor);
// The parts of the editor a button dialog works with.
DialogContext DialogOf(Editor& editor);
// The colours of the editor's message boxes, from the record.
MessageBoxColors MessageBoxColorsOf(const Editor& editor);
// ReadKeyIdle on the editor's platform, status line and entry system.
KeyReader KeyReaderOf(Editor& editor);

// ShowSample in the colours in force: the menu's highlight hook, and what the colour
// chooser runs after every move.
void ShowEditorSample(Editor& editor, uint32_t item_key);

// The key reader and the idle step on the editor's state.
void DetectMultitasker(Editor& editor);
bool IdleStep(Editor& editor);
uint16_t ReadKeyIdle(Editor& editor);

// A message box in the editor's message box colours.
void MessageBox(Editor& editor, std::string_view message, int32_t timeout_ms);

// The title screen on the editor's screen, layout and colour file name.
void DrawTitleScreen(Editor& editor, std::string_view banner, bool with_desktop);
void DrawStatusLine(Editor& editor);
void DrawReaderTitleScreen(Editor& editor);
void DrawFileNameField(Editor& editor);

// The colour chooser on the editor's key reader; every move redraws the sample of the item
// being edited (the latest choice of the menu).
void SelectColor(Editor& editor, uint8_t& byte);
// The desktop character picker on the editor's key reader, wired to the sample like the
// colour chooser.
void PickDesktopChar(Editor& editor, uint8_t& ch, uint8_t sample_attr);
// The colour file picker in the pick colours of the record.
int16_t PickColorFile(Editor& editor, std::string_view title, const std::string& directory,
                      std::string& name);

}  // namespace qcolor
