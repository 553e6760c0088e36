#include "morvanedoc/HtmlText.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Position of needle in hay at or after from, ASCII case ignored.
std::size_t FindIgnoreCase(std::string_view hay, std::string_view needle, std::size_t from) {
  if (needle.size() > hay.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i)
    if (EqualsIgnoreCase(hay.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

struct NamedEntity {
  std::string_view name;
  std::string_view text;
};
// Bytes >= 0x80 here are the same character in Windows-1251 and -1252.
constexpr std::array<NamedEntity, 23> kEntities{{
    {"amp", "&"},        {"lt", "<"},        {"gt", ">"},       {"quot", "\""},     {"apos", "'"},
    {"nbsp", "\xA0"},    {"copy", "\xA9"},   {"reg", "\xAE"},   {"deg", "\xB0"},    {"laquo", "\xAB"},
    {"raquo", "\xBB"},   {"middot", "\xB7"}, {"sect", "\xA7"},  {"para", "\xB6"},   {"plusmn", "\xB1"},
    {"shy", ""},         {"ndash", "-"},     {"mdash", "-"},    {"hellip", "..."},  {"lsquo", "'"},
    {"rsquo", "'"},      {"ldquo", "\""},    {"rdquo", "\""},
}};

constexpr std::array<std::string_view, 39> kBlockElements{
    "p",       "div",    "h1",     "h2",     "h3",      "h4",       "h5",      "h6",    "li",     "tr",
    "table",   "ul",     "ol",     "pre",    "blockquote", "hr",    "dl",      "dt",    "dd",     "center",
    "address", "section", "article", "header", "footer", "nav",     "aside",   "main",  "form",   "fieldset",
    "caption", "thead",  "tbody",  "tfoot",  "figure",  "figcaption", "body",  "html",  "menu",
};

bool IsBlock(std::string_view name) {
  return std::find(kBlockElements.begin(), kBlockElements.end(), name) != kBlockElements.end();
}

class Converter {
public:
  explicit Converter(std::string_view html) : in_(html) {}

  std::string Run() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '<') {
        Markup();
      } else if (c == '&') {
        Entity();
      } else if (c == '\r') {
        // CR LF and a lone CR are one line break.
        ++pos_;
        if (pos_ < in_.size() && in_[pos_] == '\n') ++pos_;
        Char('\n');
      } else {
        ++pos_;
        Char(c);
      }
    }
    while (!out_.empty() && out_.back() == '\n') out_.pop_back();
    return std::move(out_);
  }

private:
  void Char(char c) {
    if (inHead_) return;
    if (pre_ > 0) {
      out_.push_back(c);
    } else if (IsSpace(c)) {
      pendingSpace_ = true;
    } else {
      if (pendingSpace_ && !out_.empty() && out_.back() != '\n') out_.push_back(' ');
      pendingSpace_ = false;
      out_.push_back(c);
    }
  }

  void EndLine() {
    pendingSpace_ = false;
    if (!inHead_ && !out_.empty() && out_.back() != '\n') out_.push_back('\n');
  }

  void Entity() {
    const std::size_t start = pos_ + 1;
    std::size_t end = start;
    while (end < in_.size() && end - start < 12 && (IsAlnum(in_[end]) || in_[end] == '#')) ++end;
    if (end >= in_.size() || in_[end] != ';' || end == start) {
      ++pos_;
      Char('&');
      return;
    }
    const std::string_view ref = in_.substr(start, end - start);
    std::string text;
    bool known = false;
    if (ref[0] == '#') {
      const bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
      const std::string_view digits = ref.substr(hex ? 2 : 1);
      std::uint32_t value = 0;
      known = !digits.empty();
      for (char d : digits) {
        int v = -1;
        if (d >= '0' && d <= '9') v = d - '0';
        else if (hex && Lower(d) >= 'a' && Lower(d) <= 'f') v = Lower(d) - 'a' + 10;
        if (v < 0) {
          known = false;
          break;
        }
        value = std::min<std::uint32_t>(value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(v), 0x110000u);
      }
      if (known && value != 0) text = value <= 0xFF ? std::string(1, static_cast<char>(value)) : "?";
    } else {
      for (const auto& e : kEntities)
        if (e.name == ref) {
          text = e.text;
          known = true;
        }
    }
    if (!known) {
      ++pos_;
      Char('&');
      return;
    }
    pos_ = end + 1;
    for (char c : text) Char(c);
  }

  void SkipPast(std::string_view terminator) {
    const std::size_t at = in_.find(terminator, pos_);
    pos_ = at == std::string_view::npos ? in_.size() : at + terminator.size();
  }

  void Markup() {
    const std::size_t next = pos_ + 1;
    if (in_.substr(pos_, 4) == "<!--") {
      pos_ += 4;
      SkipPast("-->");
      return;
    }
    if (next < in_.size() && (in_[next] == '!' || in_[next] == '?')) {
      SkipPast(">");
      return;
    }
    const bool closing = next < in_.size() && in_[next] == '/';
    std::size_t p = closing ? next + 1 : next;
    if (p >= in_.size() || !IsAlpha(in_[p])) {
      ++pos_;
      Char('<');
      return;
    }
    std::string name;
    while (p < in_.size() && (IsAlnum(in_[p]) || in_[p] == '-' || in_[p] == ':')) name.push_back(Lower(in_[p++]));
    // Skip attributes up to the closing '>', honouring quoted values.
    char quote = 0;
    bool selfClosing = false;
    for (; p < in_.size(); ++p) {
      const char c = in_[p];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        selfClosing = p > 0 && in_[p - 1] == '/';
        break;
      }
    }
    pos_ = p < in_.size() ? p + 1 : in_.size();
    Tag(name, closing, selfClosing);
  }

  void Tag(const std::string& name, bool closing, bool selfClosing) {
    if (name == "script" || name == "style" || name == "title") {
      if (!closing && !selfClosing) {
        // Raw content up to the matching end tag is dropped.
        const std::size_t end = FindIgnoreCase(in_, "</" + name, pos_);
        pos_ = end == std::string_view::npos ? in_.size() : end;
        if (end != std::string_view::npos) SkipPast(">");
      }
      return;
    }
    if (name == "head") {
      inHead_ = !closing && !selfClosing;
      return;
    }
    if (name == "body" && !closing) inHead_ = false;
    if (name == "br") {
      pendingSpace_ = false;
      if (!inHead_) out_.push_back('\n');
      return;
    }
    if (name == "td" || name == "th") {
      if (!inHead_ && !closing) pendingSpace_ = true;
      return;
    }
    if (!IsBlock(name)) return;
    EndLine();
    if (name == "pre" && !selfClosing) {
      if (closing) {
        pre_ = pre_ > 0 ? pre_ - 1 : 0;
      } else {
        ++pre_;
        // A line break right after <pre> is not content.
        if (in_.substr(pos_, 2) == "\r\n") pos_ += 2;
        else if (pos_ < in_.size() && (in_[pos_] == '\n' || in_[pos_] == '\r')) ++pos_;
      }
    }
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::string out_;
  bool pendingSpace_ = false;
  bool inHead_ = false;
  int pre_ = 0;
};

}  // namespace

bool IsHtmlPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view ext = file.substr(dot + 1);
  return EqualsIgnoreCase(ext, "htm") || EqualsIgnoreCase(ext, "html");
}

std::string HtmlToText(std::string_view html) { return Converter(html).Run(); }

std::string DocumentText(std::string_view path, std::string_view bytes) {
  return IsHtmlPath(path) ? HtmlToText(bytes) : std::string(bytes);
}
