// Moving the colour scheme between the record and its live copies.
#pragma once

namespace qcolor {

struct Editor;

// Copies the record into every live copy (title screen layout, colour arrays, window
// settings) and writes the texts of the two toggle items of the menu.  Draws nothing.
void ApplyColorScheme(Editor& editor);

// Writes the texts of the two toggle items from the flags of the record: "Window Shadow"
// and "Chisel Shade", each padded to 23 characters and followed by YES or NO.
void WriteToggleItemTexts(Editor& editor);

// Copies the live copies back into the record, before a save.
void CollectColorScheme(Editor& editor);

}  // namespace qcolor
