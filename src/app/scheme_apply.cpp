#include "app/scheme_apply.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/editor.h"
#include "scheme/menu_items.h"

namespace qcolor {

using enum ColorSlot;
namespace {

constexpr std::string_view kShadowLabel = "Window Shadow          ";
constexpr std::string_view kChiselLabel = "Chisel Shade           ";

}  // namespace

void WriteToggleItemTexts(Editor& e) {
  Menu* menu = e.shell.MainMenu.get();
  if (menu == nullptr) return;
  e.menus.ChangeItemText(
      menu, KeyValue(ItemKey::WindowShadow),
      std::string(kShadowLabel) + std::string(YesNoText(e.scheme[WindowShadow])));
  e.menus.ChangeItemText(menu, KeyValue(ItemKey::ChiselShade),
                         std::string(kChiselLabel) + std::string(YesNoText(e.scheme[ChiselShade])));
}

void ApplyColorScheme(Editor& e) {
  ColorScheme& s = e.scheme;
  ScreenLayout& layout = e.layout;
  layout.status_attr = s[StatusLineAttr];
  layout.desktop_attr = s[DesktopAttr];
  layout.desktop_char = s[DesktopChar];
  layout.title_attr = layout.date_time_attr = layout.free_memory_attr = layout.file_name_attr =
      layout.status_attr;

  std::copy_n(s.At(PickColorsSlot), kPickColorCount, e.live.PickColors.begin());
  std::copy_n(s.At(MenuColorsSlot), kMenuColorCount, e.live.MenuColors.begin());
  std::copy_n(s.At(HelpColorsSlot), kHelpColorCount, e.live.HelpColors.begin());
  e.windows.ShadowAttr = e.live.MenuColors[7];

  // The clock, free-memory and file-name fields stand on the last row, whatever the height.
  const auto rows = static_cast<uint8_t>(e.platform.screen.Rows());
  layout.date_time_row = layout.free_memory_row = layout.file_name_row = rows;

  e.windows.ShadowEnabled = s[WindowShadow] != 0;
  e.windows.ChiselEnabled = s[ChiselShade] != 0;

  WriteToggleItemTexts(e);
  if (e.shell.MainMenu != nullptr)
    e.menus.SetMenuWindowOptions(e.shell.MainMenu.get(), false, e.windows.ShadowEnabled, false);
}

void CollectColorScheme(Editor& e) {
  ColorScheme& s = e.scheme;
  std::copy(e.live.MenuColors.begin(), e.live.MenuColors.end(), s.At(MenuColorsSlot));
  std::copy(e.live.PickColors.begin(), e.live.PickColors.end(), s.At(PickColorsSlot));
  std::copy(e.live.HelpColors.begin(), e.live.HelpColors.end(), s.At(HelpColorsSlot));
  s[StatusLineAttr] = e.layout.status_attr;
  s[DesktopAttr] = e.layout.desktop_attr;
  s[DesktopChar] = e.layout.desktop_char;
}

}  // namespace qcolor
