// What each menu item does.  Almost every item edits one colour with the colour chooser:
// a byte of the record in place, or an entry of a live colour array that is then copied
// back into the record at once.
#include "app/commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/editor.h"
#include "app/title_refresh.h"
#include "dialogs/color_chooser.h"
#include "dialogs/color_file_picker.h"
#include "dialogs/desktop_char_picker.h"
#include "dialogs/save_dialog.h"
#include "platform/files.h"
#include "scheme/color_file.h"
#include "scheme/scheme_apply.h"
#include "services/message_box.h"
#include "services/title_screen.h"
#include "ui/menu/menu_colors.h"

namespace qcolor {

using enum ColorSlot;
namespace {

// Items that edit one byte of the record in place.
struct SlotItem {
  uint16_t key;
  ColorSlot slot;
};
constexpr SlotItem kSlotItems[] = {
    {20, PickIconAttr},        {21, PickIcon1Attr},     {23, MsgListFrameAttr},
    {24, MsgListTitleAttr},    {25, MsgListHeaderAttr}, {26, MsgListTextAttr},
    {27, MsgListAreaAttr},     {28, MsgListNumberAttr}, {29, MsgListDateAttr},
    {30, MsgListFromAttr},     {31, MsgListToAttr},     {32, MsgListSubjectAttr},
    {33, MsgListDirectAttr},   {34, MsgListMarkAttr},   {35, MsgListBarAttr},
    {36, MsgListPromptAttr},   {37, MsgListErrorAttr},  {40, ReaderHeaderAttr},
    {41, ReaderRecipientAttr}, {42, ReaderAuthorAttr},  {43, ReaderSubjectAttr},
    {44, ReaderDateAttr},      {45, ReaderCounterAttr}, {46, ReaderAreaAttr},
    {48, ReaderBackAttr},      {49, ReaderTextAttr},    {50, ReaderQuoteAttr},
    {51, ReaderKludgeAttr},    {52, ReaderIconAttr},    {53, ReaderLineAttr},
    {54, ReaderBarInfoAttr},   {55, ReaderBarAttr},     {91, ReaderKeywordAttr},
    {57, DialogFrameAttr},     {58, DialogBodyAttr},    {59, DialogTitleAttr},
    {60, DialogPromptAttr},    {61, DialogActiveAttr},  {62, DialogFieldAttr},
    {63, DialogProtectedAttr}, {64, DialogOkAttr},      {65, DialogCancelAttr},
    {67, EditorFrameAttr},     {68, EditorTitleAttr},   {69, EditorTextAttr},
    {70, EditorControlAttr},   {71, EditorErrorAttr},   {72, EditorStatusAttr},
    {74, MsgBoxFrameAttr},     {75, MsgBoxTitleAttr},   {76, MsgBoxTextAttr},
    {93, ViewerTextAttr},      {94, ViewerHeaderAttr},  {95, ViewerBarAttr},
    {96, ViewerIconAttr},      {97, NewFilesFlagAttr},  {98, NewBulletinsFlagAttr},
};

void EditPickColor(Editor& e, size_t index) {
  SelectColor(e, e.live.PickColors[index]);
  std::copy(e.live.PickColors.begin(), e.live.PickColors.end(), e.scheme.At(PickColorsSlot));
}

void EditHelpColor(Editor& e, size_t index) {
  SelectColor(e, e.live.HelpColors[index]);
  std::copy(e.live.HelpColors.begin(), e.live.HelpColors.end(), e.scheme.At(HelpColorsSlot));
}

void EditStatusLineColor(Editor& e) {
  ScreenLayout& layout = e.layout;
  SelectColor(e, layout.status_attr);
  layout.title_attr = layout.date_time_attr = layout.free_memory_attr = layout.file_name_attr =
      layout.status_attr;
  RefreshTitleScreen(e);
}

void PickAndLoadColorFile(Editor& e) {
  std::string name;
  if (PickColorFile(e, "[ PICK A COLOR FILE ]", "", name) < 0 || name.empty()) return;
  if (LoadColorFile(e.scheme, name) != 0) {
    MessageBox(e, "Error Reading Color File " + name, 10000);
    return;
  }
  e.shell.ColorFileName = name;
  e.shell.ColorFileId = IdentifyFile(name);
  ApplyColorScheme(e);
  if (e.shell.MainMenu)
    ApplyMenuColors(e.shell.MainMenu->root, e.live.MenuColors, e.platform.screen);
  RefreshTitleScreen(e);
  DrawFileNameField(e);
}

// After a save under another name the status line shows the name now in use.
void SaveScheme(Editor& e) {
  if (RunSaveCommand(e)) DrawFileNameField(e);
}

void ToggleWindowShadow(Editor& e) {
  uint8_t& flag = e.scheme[WindowShadow];
  flag = flag == 0 ? 1 : 0;
  e.windows.ShadowEnabled = flag != 0;
  WriteToggleItemTexts(e);
  e.menus.SetMenuWindowOptions(e.shell.MainMenu, false, flag != 0, false);
  RefreshTitleScreen(e);
}

void ToggleChiselShade(Editor& e) {
  uint8_t& flag = e.scheme[ChiselShade];
  flag = flag == 0 ? 1 : 0;
  e.windows.ChiselEnabled = flag != 0;
  WriteToggleItemTexts(e);
  RefreshTitleScreen(e);
}

}  // namespace

void EditMenuColor(Editor& e, int index) {
  uint8_t& entry = e.live.MenuColors[static_cast<size_t>(index)];
  uint8_t copy = entry;
  SelectColor(e, copy);
  if (copy == entry) return;
  entry = copy;
  Menu* menu = e.shell.MainMenu;
  if (menu == nullptr) return;
  ApplyMenuColors(menu->root, e.live.MenuColors, e.platform.screen);
  e.menus.RedrawMenu(menu);
}

void RunCommand(Editor& e, uint32_t item_key) {
  const auto key = static_cast<uint16_t>(item_key & 0xFFFF);
  for (const SlotItem& item : kSlotItems) {
    if (item.key == key) {
      SelectColor(e, e.scheme[item.slot]);
      return;
    }
  }
  if (key >= 7 && key <= 14) return EditMenuColor(e, key - 7);
  if (key >= 16 && key <= 19) return EditPickColor(e, key - 16u);
  if (key >= 78 && key <= 85) return EditHelpColor(e, key - 78u);
  switch (key) {
    case 3:
      return EditStatusLineColor(e);
    case 4:
      SelectColor(e, e.layout.desktop_attr);
      return RefreshTitleScreen(e);
    case 5:
      PickDesktopChar(e, e.layout.desktop_char, e.layout.desktop_attr);
      return RefreshTitleScreen(e);
    case 90:
      return EditPickColor(e, 6);
    case 86:
      return PickAndLoadColorFile(e);
    case 87:
      return SaveScheme(e);
    case 88:
      e.shell.QuitRequested = true;
      return;
    case 99:
      return ToggleWindowShadow(e);
    case 100:
      return ToggleChiselShade(e);
    default:
      return;  // headings and keys without a command
  }
}

}  // namespace qcolor
