#include "clrtool/lint_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/terminal/color_palette.h"
#include "scheme/color_names.h"

namespace qcolor::clrtool {
namespace {

enum class Check : uint8_t {
  NoText,     // the element draws no text (a fill, a shadow): its foreground is not judged
  StandsOut,  // the element marks a line or a word among `other`: it must look different
  HotLetter,  // the hot letter of the items drawn in `other`: it must look different
};

struct Rule {
  ItemKey element;
  ItemKey other;  // what it is drawn over or beside; the element itself for NoText
  Check check;
  Severity severity;
};

using K = ItemKey;
constexpr Rule kRules[] = {
    {K::DesktopColor, K::DesktopColor, Check::NoText, Severity::Warning},
    {K::MenuDropShadow, K::MenuDropShadow, Check::NoText, Severity::Warning},
    {K::ReaderTextBackground, K::ReaderTextBackground, Check::NoText, Severity::Warning},
    {K::DialogWindowBody, K::DialogWindowBody, Check::NoText, Severity::Warning},

    {K::MenuSelectionBar, K::MenuNormalItems, Check::StandsOut, Severity::Error},
    {K::PickSelectionBar, K::PickNormalText, Check::StandsOut, Severity::Error},
    {K::MsgListSelectionBar, K::MsgListListText, Check::StandsOut, Severity::Error},
    {K::ReaderScrollBar, K::ReaderNormalText, Check::StandsOut, Severity::Error},
    {K::DialogActiveField, K::DialogInactiveFields, Check::StandsOut, Severity::Error},
    {K::HelpCurrentCrossRef, K::HelpOtherCrossRefs, Check::StandsOut, Severity::Error},
    {K::MenuUnavailableItem, K::MenuNormalItems, Check::StandsOut, Severity::Warning},
    {K::ReaderKeywordHits, K::ReaderNormalText, Check::StandsOut, Severity::Warning},
    {K::HelpHighlight1, K::HelpHelpText, Check::StandsOut, Severity::Warning},
    {K::HelpHighlight2, K::HelpHelpText, Check::StandsOut, Severity::Warning},
    {K::HelpHighlight3, K::HelpHelpText, Check::StandsOut, Severity::Warning},
    {K::MenuHotLetter, K::MenuNormalItems, Check::HotLetter, Severity::Warning},
};

double Luminance(int pc_color) {
  const Rgb c = VgaColor(pc_color);
  auto channel = [](uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// One decimal, never rounded up to the threshold it failed.
std::string Ratio(double ratio) {
  char text[16];
  std::snprintf(text, sizeof(text), "%.1f:1", std::floor(ratio * 10) / 10);
  return text;
}

constexpr const char* kThresholdText = "3:1";

const Rule* RuleFor(ItemKey element, Check check) {
  const auto* rule = std::find_if(std::begin(kRules), std::end(kRules), [&](const Rule& r) {
    return r.element == element && r.check == check;
  });
  return rule == std::end(kRules) ? nullptr : rule;
}

void JudgeAlone(const MenuEntry& item, uint8_t attr, std::vector<Finding>& findings) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  if (RuleFor(item.key, Check::NoText) == nullptr) {
    if (fg == bg) {
      findings.push_back({&item, Severity::Error, AttributeWords(attr) + " cannot be read"});
    } else if (const double ratio = ContrastRatio(fg, bg); ratio < kContrastThreshold) {
      findings.push_back({&item, Severity::Warning,
                          AttributeWords(attr) + " has a contrast of " + Ratio(ratio) + ", below " +
                              kThresholdText});
    }
  }
  if ((attr & 0x80) != 0) {
    std::string message = AttributeWords(attr) +
                          " blinks on some terminals and shows a bright background (" +
                          std::string(ColorNames[bg + 8]) + ") on others";
    if (fg == bg + 8) message += ", where it cannot be read";
    findings.push_back({&item, Severity::Warning, message});
  }
}

void JudgePair(const Rule& rule, const ColorScheme& scheme, std::vector<Finding>& findings) {
  const MenuEntry& item = *FindMenuEntry(rule.element);
  const MenuEntry& other = *FindMenuEntry(rule.other);
  const uint8_t attr = scheme[*item.slot];
  if (attr != scheme[*other.slot]) return;
  const std::string what = rule.check == Check::HotLetter ? "the hot letter" : "it";
  findings.push_back({&item, rule.severity,
                      "drawn the same as " + std::string(other.name) + " (" + AttributeWords(attr) +
                          "), so " + what + " cannot be told from them"});
}

}  // namespace

double ContrastRatio(int color_a, int color_b) {
  const double a = Luminance(color_a), b = Luminance(color_b);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<Finding> LintScheme(const ColorScheme& scheme) {
  std::vector<Finding> findings;
  for (const MenuEntry& item : MenuEntries()) {
    if (item.kind != ItemKind::Element) continue;
    JudgeAlone(item, scheme[*item.slot], findings);
    for (const Rule& rule : kRules)
      if (rule.element == item.key && rule.check != Check::NoText)
        JudgePair(rule, scheme, findings);
  }
  std::stable_partition(findings.begin(), findings.end(),
                        [](const Finding& f) { return f.severity == Severity::Error; });
  return findings;
}

}  // namespace qcolor::clrtool
