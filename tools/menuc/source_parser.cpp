#include "source_parser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "menu_geometry.h"
#include "platform/cp437.h"
#include "ui/menu/menu_library.h"

namespace qcolor::menuc {
namespace {

struct Token {
  enum Kind { Word, Number, String } kind = Word;
  std::string text;  // the word, the number as written, or the string in code page 437
  uint64_t number = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

// Splits a line into tokens.  Every failure names what is wrong in `error`.
class Lexer {
 public:
  explicit Lexer(std::string_view line) : line_(line) {}

  bool Run(std::vector<Token>& tokens, std::string& error) {
    while (i_ < line_.size()) {
      const char c = line_[i_];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i_;
      } else if (c == '#') {
        break;
      } else {
        Token t;
        const bool ok = c == '"'                                           ? String(t, error)
                        : c >= '0' && c <= '9'                             ? Number(t, error)
                        : std::isalpha(static_cast<unsigned char>(c)) != 0 ? Word(t)
                                                                           : Unexpected(c, error);
        if (!ok) return false;
        tokens.push_back(std::move(t));
      }
    }
    return true;
  }

 private:
  static bool Unexpected(char c, std::string& error) {
    error = std::string("unexpected character '") + c + "'";
    return false;
  }

  bool Word(Token& t) {
    const size_t from = i_;
    while (i_ < line_.size() && IsWordChar(line_[i_])) ++i_;
    t = Token{Token::Word, std::string(line_.substr(from, i_ - from)), 0};
    return true;
  }

  bool Number(Token& t, std::string& error) {
    const size_t from = i_;
    const bool hex = line_.substr(i_, 2) == "0x" || line_.substr(i_, 2) == "0X";
    if (hex) i_ += 2;
    const size_t digits = i_;
    t.kind = Token::Number;
    for (; i_ < line_.size() && HexDigit(line_[i_]) >= 0 && (hex || line_[i_] <= '9'); ++i_) {
      t.number = t.number * (hex ? 16 : 10) + static_cast<uint64_t>(HexDigit(line_[i_]));
      if (t.number > 0xFFFFFFFFu) {
        error = "a number is larger than 4294967295";
        return false;
      }
    }
    if (i_ == digits || (i_ < line_.size() && IsWordChar(line_[i_]))) {
      error = "a malformed number";
      return false;
    }
    t.text = std::string(line_.substr(from, i_ - from));
    return true;
  }

  bool String(Token& t, std::string& error) {
    t.kind = Token::String;
    for (++i_;;) {
      if (i_ >= line_.size()) {
        error = "a string is not closed with \"";
        return false;
      }
      const char c = line_[i_];
      if (c == '"') {
        ++i_;
        break;
      }
      if (c == '\\') {
        if (!Escape(t.text, error)) return false;
      } else if (static_cast<uint8_t>(c) >= 0x80) {
        if (!Glyph(t.text, error)) return false;
      } else {
        t.text += c;
        ++i_;
      }
    }
    if (t.text.size() > 255) {
      error = "a string is longer than 255 characters";
      return false;
    }
    return true;
  }

  bool Escape(std::string& out, std::string& error) {
    const std::string_view rest = line_.substr(i_ + 1);
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\\')) {
      out += rest[0];
      i_ += 2;
      return true;
    }
    if (rest.size() >= 3 && rest[0] == 'x' && HexDigit(rest[1]) >= 0 && HexDigit(rest[2]) >= 0) {
      out += static_cast<char>(HexDigit(rest[1]) * 16 + HexDigit(rest[2]));
      i_ += 4;
      return true;
    }
    error = "unknown escape in a string (use \\\", \\\\ or \\xHH)";
    return false;
  }

  // A character written in UTF-8 becomes the code page 437 byte that shows its glyph.
  bool Glyph(std::string& out, std::string& error) {
    const auto lead = static_cast<uint8_t>(line_[i_]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    char32_t c = extra < 0 ? 0 : lead & (0x3F >> extra);
    bool ok = extra > 0 && i_ + static_cast<size_t>(extra) < line_.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<uint8_t>(line_[i_ + static_cast<size_t>(k)]);
      ok = (b & 0xC0) == 0x80;
      c = c << 6 | (b & 0x3F);
    }
    if (!ok) {
      error = "a string holds bytes that are not UTF-8";
      return false;
    }
    const std::optional<uint8_t> byte = cp437::FromUnicode(c);
    if (!byte) {
      error = "a string holds a character that code page 437 does not have";
      return false;
    }
    out += static_cast<char>(*byte);
    i_ += static_cast<size_t>(extra) + 1;
    return true;
  }

  std::string_view line_;
  size_t i_ = 0;
};

// Reads the arguments of one statement after its keyword.  Each reader returns false with
// the error set when the argument is missing or wrong.
class Args {
 public:
  Args(const std::vector<Token>& tokens, std::string& error)
      : tokens_(tokens), keyword_(tokens[0].text), error_(error) {}

  const std::string& keyword() const { return keyword_; }
  bool Done() const { return next_ >= tokens_.size(); }
  Token::Kind NextKind() const { return tokens_[next_].kind; }

  bool Fail(const std::string& message) {
    error_ = keyword_ + ": " + message;
    return false;
  }

  bool Number(std::string_view what, uint64_t max, uint64_t& out) {
    if (Done() || NextKind() != Token::Number) return Fail(std::string(what) + " expected");
    out = tokens_[next_++].number;
    if (out > max) return Fail(std::string(what) + " must be at most " + std::to_string(max));
    return true;
  }
  template <typename T>
  bool Unsigned(std::string_view what, T& out) {
    uint64_t n = 0;
    if (!Number(what, static_cast<T>(-1), n)) return false;
    out = static_cast<T>(n);
    return true;
  }
  bool String(std::string_view what, std::string& out) {
    if (Done() || NextKind() != Token::String)
      return Fail(std::string(what) + " in double quotes expected");
    out = tokens_[next_++].text;
    return true;
  }
  bool Word(std::string_view what, std::string& out) {
    if (Done() || NextKind() != Token::Word) return Fail(std::string(what) + " expected");
    out = tokens_[next_++].text;
    return true;
  }
  // The name of a menu: a string, a word or a number as written.
  bool Name(std::string& out) {
    if (Done()) return Fail("a name expected");
    out = tokens_[next_++].text;
    return true;
  }
  // on, off, yes, no or a byte.
  bool Flag(std::string_view what, uint8_t& out) {
    if (!Done() && NextKind() == Token::Word) {
      const std::string& w = tokens_[next_].text;
      if (w == "on" || w == "yes" || w == "off" || w == "no") {
        out = w == "on" || w == "yes" ? 1 : 0;
        ++next_;
        return true;
      }
    }
    if (!Done() && NextKind() == Token::Number) return Unsigned(what, out);
    return Fail("on or off expected after " + std::string(what));
  }
  bool End() {
    if (Done()) return true;
    return Fail("unexpected '" + tokens_[next_].text + "'");
  }

 private:
  const std::vector<Token>& tokens_;
  std::string keyword_;
  std::string& error_;
  size_t next_ = 1;
};

// Takes the & marker out of an item text; `hot` gets the index of the marked letter, 0 when
// there is none.
bool TakeHotMarker(std::string& text, uint8_t& hot, Args& args) {
  std::string plain;
  hot = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      plain += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      plain += '&';
      ++i;
    } else if (hot != 0) {
      return args.Fail("more than one & in the text (&& is an ampersand)");
    } else if (i + 1 >= text.size()) {
      return args.Fail("& at the end of the text marks no letter");
    } else {
      hot = static_cast<uint8_t>(plain.size() + 1);
    }
  }
  text = plain;
  return true;
}

class Parser {
 public:
  explicit Parser(LibrarySource& out) : out_(out) {}

  bool Line(int number, std::string_view line) {
    line_ = number;
    std::vector<Token> tokens;
    if (!Lexer(line).Run(tokens, error_)) return false;
    if (tokens.empty()) return true;
    if (tokens[0].kind != Token::Word) return Fail("a line must begin with a keyword");
    Args args(tokens, error_);
    const std::string& keyword = args.keyword();
    if (keyword == "version") return Version(args);
    if (keyword == "menu") return StartMenu(args);
    if (keyword == "exit") return Exit(args);
    if (keyword == "box") return StartBox(args);
    if (keyword == "item") return Item(args);
    if (keyword == "end") return End(args);
    return BoxSetting(args);
  }

  // Everything opened must be closed.
  bool Finish() {
    if (!blocks_.empty()) {
      line_ = blocks_.back().line;
      return Fail(blocks_.back().box ? "box is not closed with end"
                                     : "menu is not closed with end");
    }
    if (out_.menus.empty()) return Fail("the source describes no menu");
    return true;
  }

  std::string Error() const { return "line " + std::to_string(line_) + ": " + error_; }

 private:
  struct Block {
    int line = 0;
    SourceMenu* menu = nullptr;
    SourceBox* box = nullptr;  // null for the menu block
    std::set<std::string> settings;
  };

  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }
  Block* Innermost() { return blocks_.empty() ? nullptr : &blocks_.back(); }

  bool Version(Args& args) {
    if (!out_.menus.empty() || version_given_)
      return Fail("version comes once, before the first menu");
    uint64_t v = 0;
    if (!args.Number("1 or 2", 2, v) || !args.End()) return false;
    if (v < 1) return args.Fail("1 or 2 expected");
    out_.version = static_cast<int>(v);
    version_given_ = true;
    return true;
  }

  bool StartMenu(Args& args) {
    if (!blocks_.empty()) return args.Fail("a menu cannot stand inside another block");
    std::string name;
    if (!args.Name(name) || !args.End()) return false;
    if (name.empty() || name.size() > menulib::kMaxNameLength)
      return args.Fail("the name must have 1 to 12 characters");
    name = cp437::UpperCase(name);
    for (const SourceMenu& m : out_.menus)
      if (m.name == name) return args.Fail("a menu named \"" + name + "\" exists already");
    if (out_.menus.size() >= menulib::kIndexEntries)
      return args.Fail("a library holds at most 10 menus");
    out_.menus.emplace_back();
    out_.menus.back().name = name;
    blocks_.push_back(Block{line_, &out_.menus.back(), nullptr, {}});
    root_given_ = false;
    return true;
  }

  bool Exit(Args& args) {
    Block* b = Innermost();
    if (b == nullptr || b->box != nullptr || root_given_)
      return args.Fail("exit belongs inside a menu, before its box");
    if (!b->settings.insert("exit").second) return args.Fail("given twice");
    std::string keys;
    while (!args.Done()) {
      uint8_t code = 0;
      if (!args.Unsigned("a last-key code", code)) return false;
      keys += static_cast<char>(code);
    }
    b->menu->exit_keys = keys;
    return true;
  }

  bool StartBox(Args& args) {
    Block* b = Innermost();
    if (b == nullptr) return args.Fail("a box belongs inside a menu");
    SourceBox* box = nullptr;
    if (b->box == nullptr) {
      if (root_given_) return args.Fail("a menu has one outermost box");
      root_given_ = true;
      box = &b->menu->root;
    } else {
      if (b->box->items.empty()) return args.Fail("a box opens from an item; none comes before it");
      SourceItem& owner = b->box->items.back();
      if (owner.child) return args.Fail("the item before already opens a box");
      owner.child = std::make_unique<SourceBox>();
      box = owner.child.get();
    }
    if (!args.Done() && !args.String("header", box->header)) return false;
    if (!args.End()) return false;
    blocks_.push_back(Block{line_, b->menu, box, {}});
    return true;
  }

  bool BoxSetting(Args& args) {
    static const std::set<std::string> kSettings = {"at",         "corner", "help-row", "vertical",
                                                    "horizontal", "frame",  "colors",   "window"};
    const std::string& keyword = args.keyword();
    if (kSettings.count(keyword) == 0) return Fail("unknown keyword '" + keyword + "'");
    Block* b = Innermost();
    if (b == nullptr || b->box == nullptr) return args.Fail("belongs inside a box");
    SourceBox& box = *b->box;
    if (!box.items.empty()) return args.Fail("box settings come before its items");
    const std::string setting = keyword == "horizontal" ? "vertical" : keyword;
    if (!b->settings.insert(setting).second) return args.Fail("given twice");

    bool ok = true;
    if (keyword == "at") {
      ok = args.Unsigned("left column", box.left) && args.Unsigned("top row", box.top);
    } else if (keyword == "corner") {
      ok = args.Unsigned("right column", box.right) && args.Unsigned("bottom row", box.bottom);
    } else if (keyword == "help-row") {
      ok = args.Unsigned("row", box.help_row);
    } else if (keyword == "vertical" || keyword == "horizontal") {
      box.orientation = keyword == "vertical" ? VerticalMenu : HorizontalMenu;
    } else if (keyword == "frame") {
      ok = Frame(box, args);
    } else if (keyword == "colors") {
      ok = Colors(box, args);
    } else {
      ok = Window(box, args);
    }
    return ok && args.End();
  }

  static bool Frame(SourceBox& box, Args& args) {
    if (args.Done())
      return args.Fail("single, double, none, six characters or six numbers expected");
    if (args.NextKind() == Token::Word) {
      std::string name;
      args.Word("frame", name);
      if (name == "single")
        box.frame_chars = kSingleFrame;
      else if (name == "double")
        box.frame_chars = kDoubleFrame;
      else if (name == "none")
        box.frame_chars = kNoFrameChars;
      else
        return args.Fail("single, double, none, six characters or six numbers expected");
      return true;
    }
    if (args.NextKind() == Token::String) {
      std::string chars;
      args.String("frame characters", chars);
      if (chars.size() != 6) return args.Fail("the string must hold six characters");
      std::copy(chars.begin(), chars.end(), box.frame_chars.begin());
      return true;
    }
    for (uint8_t& c : box.frame_chars)
      if (!args.Unsigned("six frame characters", c)) return false;
    return true;
  }

  static bool Colors(SourceBox& box, Args& args) {
    std::vector<uint8_t> colors;
    while (!args.Done()) {
      uint8_t c = 0;
      if (!args.Unsigned("a colour", c)) return false;
      colors.push_back(c);
    }
    if (colors.size() != 6 && colors.size() != 8)
      return args.Fail("8 colours expected (or 6, as in a version 1 library)");
    std::copy(colors.begin(), colors.end(), box.colors.begin());
    if (colors.size() == 6) {
      box.colors[MenuDisabledColor] = box.colors[MenuBodyColor];
      box.colors[MenuShadowColor] = 0;
    }
    return true;
  }

  static bool Window(SourceBox& box, Args& args) {
    WindowOptions o;
    std::set<std::string> seen;
    while (!args.Done()) {
      std::string name;
      if (!args.Word("explode, shadow, sound, delay or unused", name)) return false;
      if (!seen.insert(name).second) return args.Fail(name + " is given twice");
      bool ok = true;
      if (name == "explode")
        ok = args.Flag(name, o.explode);
      else if (name == "shadow")
        ok = args.Flag(name, o.shadow);
      else if (name == "sound")
        ok = args.Flag(name, o.sound);
      else if (name == "delay")
        ok = args.Unsigned("delay", o.delay);
      else if (name == "unused")
        ok = args.Unsigned("unused", o.unused);
      else
        return args.Fail("unknown option '" + name + "'");
      if (!ok) return false;
    }
    box.options = o;
    return true;
  }

  bool Item(Args& args) {
    Block* b = Innermost();
    if (b == nullptr || b->box == nullptr) return args.Fail("belongs inside a box");
    SourceBox& box = *b->box;
    if (box.items.size() >= 255) return args.Fail("a box holds at most 255 items");
    SourceItem item;
    if (!args.String("text", item.text) || !TakeHotMarker(item.text, item.hot_index, args))
      return false;
    std::set<std::string> seen;
    while (!args.Done()) {
      std::string name;
      if (!args.Word("key, at, hot or help", name)) return false;
      if (!seen.insert(name).second) return args.Fail(name + " is given twice");
      bool ok = true;
      if (name == "key") {
        ok = args.Unsigned("key", item.key);
      } else if (name == "at") {
        ok = args.Unsigned("position", item.position);
      } else if (name == "hot") {
        if (item.hot_index != 0)
          return args.Fail("give the hot letter with & or with hot, not both");
        ok = args.Unsigned("hot letter index", item.hot_index);
      } else if (name == "help") {
        ok = args.String("help text", item.help);
      } else {
        return args.Fail("unknown attribute '" + name + "'");
      }
      if (!ok) return false;
    }
    if (seen.count("key") == 0) return args.Fail("every item needs a key");
    if (seen.count("at") == 0) {
      const int position = NextPosition(box);
      if (position > 255) return args.Fail("the next position is past 255; give one with at");
      item.position = static_cast<uint8_t>(position);
    }
    box.items.push_back(std::move(item));
    return true;
  }

  bool End(Args& args) {
    if (!args.End()) return false;
    if (blocks_.empty()) return Fail("end without a menu or box to close");
    Block& b = blocks_.back();
    if (b.box != nullptr) {
      if (b.settings.count("at") == 0) {
        line_ = b.line;
        return Fail("box: the position is missing (at LEFT TOP)");
      }
      if (b.settings.count("corner") == 0) {
        const Corner c = CornerForItems(*b.box);
        if (c.right > 255 || c.bottom > 255) {
          line_ = b.line;
          return Fail("box: its items reach past column or row 255");
        }
        b.box->right = static_cast<uint8_t>(c.right);
        b.box->bottom = static_cast<uint8_t>(c.bottom);
      }
    } else if (!root_given_) {
      line_ = b.line;
      return Fail("menu: a menu needs a box");
    }
    blocks_.pop_back();
    return true;
  }

  LibrarySource& out_;
  std::vector<Block> blocks_;
  int line_ = 0;
  std::string error_;
  bool version_given_ = false;
  bool root_given_ = false;
};

}  // namespace

bool ParseMenuSource(std::string_view text, LibrarySource& out, std::string& error) {
  out = LibrarySource{};
  Parser parser(out);
  int number = 0;
  // A final newline ends the last line; it does not begin another.
  for (size_t start = 0; start < text.size() || (start == 0 && text.empty());) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (!parser.Line(++number, text.substr(start, end - start))) {
      error = parser.Error();
      return false;
    }
    start = end + 1;
  }
  if (!parser.Finish()) {
    error = parser.Error();
    return false;
  }
  return true;
}

}  // namespace qcolor::menuc
