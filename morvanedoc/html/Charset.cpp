#include "morvanedoc/html/Charset.h"

#include <optional>
#include <string>

#include "morvanedoc/html/Tokenizer.h"
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/xml/Tree.h"

namespace morvanedoc {
namespace {

constexpr std::size_t kPrescanLength = 4096;

// The charset named in a Content-Type value such as "text/html; charset=utf-8".
std::optional<std::string> CharsetParameter(const std::string& content) {
  for (std::size_t at = 0; at + 7 <= content.size(); ++at) {
    if (!EqualsIgnoringCase(std::string_view(content).substr(at, 7), "charset")) continue;
    std::size_t p = at + 7;
    while (p < content.size() && IsHtmlSpace(content[p])) ++p;
    if (p >= content.size() || content[p] != '=') continue;
    ++p;
    while (p < content.size() && IsHtmlSpace(content[p])) ++p;
    if (p < content.size() && (content[p] == '"' || content[p] == '\'')) ++p;
    const std::size_t end = content.find_first_of(" \t\r\n\f;\"'", p);
    return content.substr(p, end == std::string::npos ? std::string::npos : end - p);
  }
  return std::nullopt;
}

std::optional<Encoding> MetaEncoding(const HtmlToken& meta) {
  std::optional<std::string> label;
  if (const std::u32string* charset = meta.Attribute("charset")) {
    label = ToUtf8(*charset);
  } else if (const std::u32string* equiv = meta.Attribute("http-equiv");
             equiv && EqualsIgnoringCase(ToUtf8(*equiv), "content-type")) {
    if (const std::u32string* content = meta.Attribute("content"))
      label = CharsetParameter(ToUtf8(*content));
  }
  if (!label) return std::nullopt;
  const std::optional<Encoding> encoding = EncodingByLabel(*label);
  if (encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be) return Encoding::kUtf8;
  return encoding;
}

}  // namespace

std::optional<Encoding> DeclaredHtmlEncoding(std::string_view bytes, std::size_t& bomLength) {
  bomLength = 0;
  if (const auto bom = DetectBom(bytes)) {
    bomLength = bom->second;
    return bom->first;
  }
  // Read one character per byte: the markup that names the charset is ASCII.
  const std::u32string start = Decode(bytes.substr(0, kPrescanLength), Encoding::kWindows1252);
  HtmlTokenizer tokenizer(start);
  HtmlToken token;
  while (tokenizer.Next(token)) {
    if (token.kind != HtmlToken::Kind::kStartTag || token.name != "meta") continue;
    if (const auto encoding = MetaEncoding(token)) return *encoding;
  }
  return std::nullopt;
}

Encoding HtmlEncoding(std::string_view bytes, Encoding ansi, std::size_t& bomLength) {
  if (const auto declared = DeclaredHtmlEncoding(bytes, bomLength)) return *declared;
  return LooksLikeUtf8(bytes) ? Encoding::kUtf8 : ansi;
}

}  // namespace morvanedoc
