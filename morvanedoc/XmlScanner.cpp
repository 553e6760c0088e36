#include "morvanedoc/XmlScanner.h"

#include <algorithm>
#include <array>
#include <utility>

#include "morvanedoc/CodePage.h"

namespace morvanedoc {
namespace {

constexpr std::size_t kLongestReference = 12;  // "&#x0010FFFF;" at most

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool StartsName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The character a reference between '&' and ';' stands for: one of the
// five predefined entities or a character reference.
std::optional<char32_t> Reference(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, char32_t>, 5> kPredefined{
      {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
  for (const auto& [entity, c] : kPredefined)
    if (name == entity) return c;
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  char32_t value = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    if (value > 0x10FFFF) return char32_t{0xFFFD};
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return char32_t{0xFFFD};
  return value;
}

// UTF-8 with references decoded; a '&' that starts none stands for itself.
std::u32string Decoded(std::string_view raw) {
  std::u32string out;
  std::size_t at = 0;
  while (at < raw.size()) {
    const std::size_t amp = raw.find('&', at);
    out += Decode(raw.substr(at, amp == std::string_view::npos ? amp : amp - at), Encoding::kUtf8);
    if (amp == std::string_view::npos) break;
    const std::size_t semicolon = raw.substr(amp, kLongestReference).find(';');
    const std::optional<char32_t> c = semicolon == std::string_view::npos
                                          ? std::nullopt
                                          : Reference(raw.substr(amp + 1, semicolon - 1));
    if (c) {
      out.push_back(*c);
      at = amp + semicolon + 1;
    } else {
      out.push_back('&');
      at = amp + 1;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> XmlToken::Attribute(std::string_view local) const {
  std::size_t at = 0;
  while (at < attributes.size()) {
    while (at < attributes.size() && (IsBlank(attributes[at]) || attributes[at] == '/')) ++at;
    const std::size_t nameStart = at;
    while (at < attributes.size() && !IsBlank(attributes[at]) && attributes[at] != '=') ++at;
    const std::string_view written = attributes.substr(nameStart, at - nameStart);
    while (at < attributes.size() && IsBlank(attributes[at])) ++at;
    if (at >= attributes.size() || attributes[at] != '=') continue;  // a name without a value
    ++at;
    while (at < attributes.size() && IsBlank(attributes[at])) ++at;
    if (at >= attributes.size()) break;
    const char quote = attributes[at];
    std::size_t end = 0;
    std::string_view value;
    if (quote == '"' || quote == '\'') {
      end = attributes.find(quote, at + 1);
      if (end == std::string_view::npos) end = attributes.size();
      value = attributes.substr(at + 1, end - at - 1);
      at = end + 1;
    } else {  // unquoted, as no writer should, up to the next blank
      end = at;
      while (end < attributes.size() && !IsBlank(attributes[end])) ++end;
      value = attributes.substr(at, end - at);
      at = end;
    }
    if (LocalName(written) == local) return ToUtf8(Decoded(value));
  }
  return std::nullopt;
}

bool XmlScanner::Next(XmlToken& token) {
  while (pos_ < xml_.size()) {
    if (xml_[pos_] != '<') {
      Text(token);
      return true;
    }
    const std::size_t before = pos_;
    if (Markup(token)) return true;
    if (pos_ == before) {  // a '<' that starts no markup is text
      Text(token);
      return true;
    }
  }
  return false;
}

// A tag (true), or markup skipped or not markup at all (false; pos_ stays
// at a '<' that starts none).
bool XmlScanner::Markup(XmlToken& token) {
  const std::string_view rest = xml_.substr(pos_);
  const auto skipPast = [&](std::string_view end) {
    const std::size_t found = xml_.find(end, pos_);
    pos_ = found == std::string_view::npos ? xml_.size() : found + end.size();
  };
  if (rest.starts_with("<!--")) {
    pos_ += 4;
    skipPast("-->");
    return false;
  }
  if (rest.starts_with("<![CDATA[")) {
    const std::size_t start = pos_ + 9;
    const std::size_t end = std::min(xml_.find("]]>", start), xml_.size());
    token = XmlToken{};
    token.text = Decode(xml_.substr(start, end - start), Encoding::kUtf8);
    pos_ = std::min(end + 3, xml_.size());
    return true;
  }
  if (rest.starts_with("<?")) {
    skipPast("?>");
    return false;
  }
  if (rest.starts_with("<!")) {
    SkipDeclaration();
    return false;
  }
  return Tag(token);
}

// A declaration, with its internal subset in brackets.
void XmlScanner::SkipDeclaration() {
  int brackets = 0;
  for (++pos_; pos_ < xml_.size(); ++pos_) {
    const char c = xml_[pos_];
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    if (c == '>' && brackets <= 0) break;
  }
  pos_ = std::min(pos_ + 1, xml_.size());
}

// A start or end tag at pos_; false when none starts there.
bool XmlScanner::Tag(XmlToken& token) {
  const bool end = pos_ + 1 < xml_.size() && xml_[pos_ + 1] == '/';
  const std::size_t nameStart = pos_ + (end ? 2 : 1);
  if (nameStart >= xml_.size() || !StartsName(xml_[nameStart])) return false;
  std::size_t at = nameStart;
  while (at < xml_.size() && !IsBlank(xml_[at]) && xml_[at] != '/' && xml_[at] != '>') ++at;
  const std::size_t nameEnd = at;
  char quote = 0;
  for (; at < xml_.size(); ++at) {
    const char c = xml_[at];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  if (at >= xml_.size()) {  // a tag cut short ends the part
    pos_ = xml_.size();
    return false;
  }
  token = XmlToken{};
  token.kind = end ? XmlToken::Kind::kEnd : XmlToken::Kind::kStart;
  token.name = xml_.substr(nameStart, nameEnd - nameStart);
  token.attributes = xml_.substr(nameEnd, at - nameEnd);
  token.empty = !end && at > nameEnd && xml_[at - 1] == '/';
  pos_ = at + 1;
  return true;
}

// Text up to the next '<' after the first character.
void XmlScanner::Text(XmlToken& token) {
  const std::size_t end = std::min(xml_.find('<', pos_ + 1), xml_.size());
  token = XmlToken{};
  token.text = Decoded(xml_.substr(pos_, end - pos_));
  pos_ = end;
}

}  // namespace morvanedoc
