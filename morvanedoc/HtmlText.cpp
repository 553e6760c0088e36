#include "morvanedoc/HtmlText.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "morvanedoc/Ascii.h"
#include "morvanedoc/FileName.h"
#include "morvanedoc/HtmlCharset.h"
#include "morvanedoc/HtmlTokenizer.h"
#include "morvanedoc/Xml.h"

namespace morvanedoc {
namespace {

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content gives no text; deleted text among them, since a
// reader shows the document as it now reads.
constexpr std::array<std::string_view, 10> kSkipped{
    "script", "style", "title", "template", "noembed", "noframes", "iframe", "del", "s", "strike"};
// A page's navigation and furniture: their headings are no chapters.
constexpr std::array<std::string_view, 3> kChrome{"nav", "header", "footer"};
// Items and cells, which hold their first block on their bullet's line.
constexpr std::array<std::string_view, 9> kItems{"li", "td", "th",   "tr", "table",
                                                 "ul", "ol", "menu", "dir"};
constexpr std::u32string_view kRule = U"----------";
// Elements that keep a page in its head.
constexpr std::array<std::string_view, 10> kHeadContent{
    "meta", "link", "base", "title", "style", "script", "noscript", "template", "head", "html"};
constexpr std::array<std::string_view, 5> kPreformatted{"pre", "listing", "xmp", "textarea",
                                                        "plaintext"};
constexpr std::array<std::string_view, 4> kLists{"ul", "ol", "menu", "dir"};
constexpr std::size_t kDeepestIndent = 8;
constexpr std::array<std::string_view, 36> kBlocks{
    "address", "article", "aside",    "blockquote", "body",   "caption",  "center",     "dd",
    "details", "dialog",  "div",      "dl",         "dt",     "fieldset", "figcaption", "figure",
    "footer",  "form",    "frameset", "header",     "hgroup", "hr",       "html",       "legend",
    "main",    "nav",     "noscript", "optgroup",   "option", "section",  "summary",    "table",
    "tbody",   "tfoot",   "thead",    "select",
};

bool IsHeading(std::string_view name) {
  return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}
bool IsChapterHeading(std::string_view name) { return IsHeading(name) && name[1] <= '3'; }
bool IsBlank(std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return IsHtmlSpace(c); });
}

// A whole number in an attribute, or `fallback`.
long Number(const std::u32string* value, long fallback) {
  if (!value) return fallback;
  std::size_t i = 0;
  while (i < value->size() && (*value)[i] == ' ') ++i;
  const bool negative = i < value->size() && (*value)[i] == '-';
  if (negative) ++i;
  long number = 0;
  const std::size_t digits = i;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9' && number < 100000000; ++i)
    number = number * 10 + static_cast<long>((*value)[i] - '0');
  return i == digits ? fallback : (negative ? -number : number);
}

// True when the element's class marks it as a heading's permalink, such as
// Sphinx's "headerlink" or a Markdown renderer's "anchor".
bool IsPermalink(const HtmlToken& tag) {
  const std::u32string* classes = tag.Attribute("class");
  if (!classes) return false;
  std::string lower;
  for (char32_t c : *classes)
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                         : (c < 0x80 ? static_cast<char>(c) : '?'));
  return lower.find("headerlink") != std::string::npos || lower.find("anchor") != std::string::npos;
}

// A page's navigation and furniture, whose headings are no chapters.
bool IsChrome(const HtmlToken& tag) {
  if (IsOneOf(kChrome, tag.name)) return true;
  const std::u32string* role = tag.Attribute("role");
  return role && (*role == U"navigation" || *role == U"banner" || *role == U"contentinfo");
}

// Follows one element from its start tag to its end tag, counting the
// elements of the same name nested in it.
class Span {
 public:
  bool Open() const { return depth_ > 0; }
  void Begin(std::string_view name) {
    name_ = name;
    depth_ = 1;
  }
  // Another start tag inside the element.
  void Nested(std::string_view name) {
    if (depth_ > 0 && name == name_) ++depth_;
  }
  // True when this end tag closes the element itself.
  bool Ends(std::string_view name) { return depth_ > 0 && name == name_ && --depth_ == 0; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  int depth_ = 0;
};

// Superscript and subscript stay apart from the text around them: "2^32",
// "m^2", "H_2O", "x^(n+1)"; a linked superscript is a footnote reference,
// "[1]".
std::u32string ScriptForm(std::string_view element, std::u32string_view content, bool linked) {
  if (element == "sup" && linked) {
    if (content.front() == '[') return std::u32string(content);
    return U"[" + std::u32string(content) + U"]";
  }
  const bool plain = std::all_of(content.begin(), content.end(), [](char32_t c) {
    return c > 0x7F || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  const std::u32string form = element == "sup" ? U"^" : U"_";
  if (plain) return form + std::u32string(content);
  return form + U"(" + std::u32string(content) + U")";
}

// The words of `text` joined by single spaces.
std::u32string CollapsedSpaces(std::u32string_view text) {
  std::u32string out;
  bool space = false;
  for (char32_t c : text) {
    if (IsHtmlSpace(c)) {
      space = !out.empty();
    } else {
      if (std::exchange(space, false)) out.push_back(' ');
      out.push_back(c);
    }
  }
  return out;
}

class Layout {
 public:
  explicit Layout(Encoding codePage, const std::vector<std::string>& ids)
      : text_(codePage), ids_(ids), placeOf_(ids.size(), kNoPlace) {}

  void Feed(const HtmlToken& token) {
    if (token.kind == HtmlToken::Kind::kStartTag && !ids_.empty()) Anchor(token);
    if (skipDepth_ > 0) {
      if (token.name == skipped_) skipDepth_ += token.kind == HtmlToken::Kind::kStartTag ? 1 : -1;
      return;
    }
    switch (token.kind) {
      case HtmlToken::Kind::kText: Text(token.text); break;
      case HtmlToken::Kind::kStartTag: StartTag(token); break;
      case HtmlToken::Kind::kEndTag: EndTag(token.name); break;
    }
  }

  DocumentText Finish() { return text_.Finish(); }

  // For each id asked for, where its element starts in the finished text.
  std::vector<std::uint32_t> Places(std::uint32_t textLength) const {
    std::vector<std::uint32_t> places;
    for (std::size_t place : placeOf_)
      places.push_back(place == kNoPlace ? textLength : text_.Places()[place]);
    return places;
  }

 private:
  struct List {
    bool ordered;
    long next;
  };

  static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

  void Anchor(const HtmlToken& tag) {
    const std::u32string* id = tag.Attribute("id");
    if (!id && tag.name == "a") id = tag.Attribute("name");
    if (!id) return;
    const std::string name = ToUtf8(*id);
    for (std::size_t i = 0; i < ids_.size(); ++i)
      if (placeOf_[i] == kNoPlace && ids_[i] == name) placeOf_[i] = text_.MarkPlace();
  }

  void Text(std::u32string_view text) {
    if (inHead_) {
      if (IsBlank(text)) return;
      inHead_ = false;  // text starts the body, as in a browser
    }
    if (script_.Open()) {
      scriptText_ += text;
      return;
    }
    for (char32_t c : text) {
      if (std::exchange(dropLineFeed_, false) && c == '\n') continue;
      if (preformatted_ > 0) {
        text_.Keep(c);
      } else {
        text_.Flow(c);
      }
    }
  }

  void StartTag(const HtmlToken& tag) {
    const std::string& name = tag.name;
    dropLineFeed_ = false;
    if (IsOneOf(kSkipped, name)) {
      skipped_ = name;
      skipDepth_ = 1;
      return;
    }
    if (name == "head") inHead_ = true;
    if (inHead_ && !IsOneOf(kHeadContent, name)) inHead_ = false;
    for (Span* span : {&chrome_, &permalink_, &link_, &script_}) span->Nested(name);
    if (!chrome_.Open() && IsChrome(tag)) chrome_.Begin(name);
    if (!permalink_.Open() && IsPermalink(tag)) {
      permalink_.Begin(name);
      text_.PauseBookmarkName();
    }
    if (name == "br") {
      text_.BreakLine();
    } else if (name == "p" || IsHeading(name)) {
      text_.EndParagraph();
      if (IsBookmarked(name)) text_.BeginBookmark();
    } else if ((name == "sup" || name == "sub") && !script_.Open()) {
      script_.Begin(name);
      scriptText_.clear();
      linkedScript_ = link_.Open();
    } else if (name == "a") {
      if (!link_.Open() && tag.Attribute("href")) link_.Begin(name);
      if (script_.Open() && tag.Attribute("href")) linkedScript_ = true;
    } else if (name == "hr") {
      text_.EndLine();
      text_.Literal(kRule);
      text_.EndLine();
    } else if (name == "li") {
      ListItem(tag);
    } else if (IsOneOf(kLists, name)) {
      text_.EndLine();
      lists_.push_back({name == "ol", Number(tag.Attribute("start"), 1)});
    } else if (name == "tr") {
      text_.EndLine();
      cellInRow_ = false;
    } else if (name == "td" || name == "th") {
      text_.Cell(!std::exchange(cellInRow_, true));
    } else if (name == "img") {
      if (const std::u32string* alt = tag.Attribute("alt"); alt && !inHead_)
        for (char32_t c : *alt) text_.Flow(c);
    } else if (IsOneOf(kPreformatted, name)) {
      text_.EndLine();
      ++preformatted_;
      dropLineFeed_ = true;  // a line feed right after the tag is not content
    } else if (IsOneOf(kBlocks, name)) {
      text_.EndLine();
      if (name == "table") cellInRow_ = false;
    }
  }

  void EndTag(const std::string& name) {
    if (name == "head" || name == "body") inHead_ = false;
    chrome_.Ends(name);
    link_.Ends(name);
    if (IsOneOf(kItems, name)) text_.EndItem();
    if (permalink_.Ends(name)) text_.ResumeBookmarkName();
    if (script_.Ends(name)) {
      EndScript();
    } else if (name == "br") {
      text_.BreakLine();
    } else if (name == "p" || IsHeading(name)) {
      if (IsBookmarked(name)) text_.EndBookmark();
      text_.EndParagraph();
    } else if (IsOneOf(kLists, name)) {
      if (!lists_.empty()) lists_.pop_back();
      text_.EndLine();
    } else if (IsOneOf(kPreformatted, name)) {
      preformatted_ = std::max(preformatted_ - 1, 0);
      text_.EndLine();
    } else if (name == "li" || name == "tr" || IsOneOf(kBlocks, name)) {
      text_.EndLine();
    }
  }

  bool IsBookmarked(std::string_view name) const {
    return IsChapterHeading(name) && !chrome_.Open();
  }

  void EndScript() {
    const std::u32string content = CollapsedSpaces(scriptText_);
    scriptText_.clear();
    if (content.empty()) return;
    for (char32_t c : ScriptForm(script_.Name(), content, linkedScript_)) text_.Flow(c);
  }

  void ListItem(const HtmlToken& item) {
    text_.EndLine();
    // Indented two spaces a level, up to a depth that still leaves a line.
    const std::size_t depth =
        std::min<std::size_t>(lists_.empty() ? 0 : lists_.size() - 1, kDeepestIndent);
    std::u32string marker(2 * depth, U' ');
    if (!lists_.empty() && lists_.back().ordered) {
      const long number = Number(item.Attribute("value"), lists_.back().next);
      lists_.back().next = number + 1;
      for (char c : std::to_string(number) + ". ") marker.push_back(static_cast<char32_t>(c));
    } else {
      marker += U"\u2022 ";
    }
    text_.Mark(marker);
  }

  TextBuilder text_;
  std::string skipped_;  // the element being skipped, while skipDepth_ > 0
  int skipDepth_ = 0;
  bool inHead_ = false;
  int preformatted_ = 0;
  bool dropLineFeed_ = false;
  std::vector<List> lists_;
  bool cellInRow_ = false;
  Span chrome_;     // navigation, a banner or a footer
  Span permalink_;  // a heading's link to itself
  Span link_;       // a link with a target
  Span script_;     // a superscript or subscript, whose text waits in scriptText_
  std::u32string scriptText_;
  bool linkedScript_ = false;
  const std::vector<std::string>& ids_;
  std::vector<std::size_t> placeOf_;  // for each id, its place in text_
};

// CR LF and CR become LF, as HTML and plain text both read them; NULs go
// too where `dropNul` says. The text before `from` holds neither.
template <class Char>
void NormaliseLineEnds(std::basic_string<Char>& text, bool dropNul, std::size_t from = 0) {
  std::size_t out = from;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (dropNul && text[i] == '\0') continue;
    if (text[i] == '\r') {
      text[out++] = '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      text[out++] = text[i];
    }
  }
  text.resize(out);
}

// Decoded plain text in the ANSI code page, fixed spaces made plain.
std::string AnsiText(std::u32string text, Encoding ansi) {
  std::replace_if(text.begin(), text.end(), IsFixedSpace, U' ');
  return CodePageWriter(ansi).Encode(text);
}

// The text of a page's bytes (after any byte order mark) in `encoding`.
DocumentText LayOut(std::string_view bytes, Encoding encoding, unsigned ansiCodePage,
                    const std::vector<std::string>& ids, std::vector<std::uint32_t>& places) {
  const Encoding ansi = AnsiEncoding(ansiCodePage);
  std::u32string html = Decode(bytes, encoding, ansi);
  NormaliseLineEnds(html, false);
  HtmlTokenizer tokenizer(html);
  Layout layout(ansi, ids);
  HtmlToken token;
  while (tokenizer.Next(token)) layout.Feed(token);
  DocumentText text = layout.Finish();
  places = layout.Places(static_cast<std::uint32_t>(text.text.size()));
  return text;
}

}  // namespace

bool IsHtmlPath(std::string_view path) {
  return HasExtension(path, "htm") || HasExtension(path, "html") || HasExtension(path, "xhtml");
}

DocumentText HtmlToText(std::string_view bytes, unsigned ansiCodePage) {
  std::size_t bomLength = 0;
  const Encoding encoding = HtmlEncoding(bytes, AnsiEncoding(ansiCodePage), bomLength);
  std::vector<std::uint32_t> places;
  return LayOut(bytes.substr(bomLength), encoding, ansiCodePage, {}, places);
}

DocumentText HtmlToText(std::string_view bytes, unsigned ansiCodePage,
                        std::optional<Encoding> declared, const std::vector<std::string>& ids,
                        std::vector<std::uint32_t>& places) {
  std::size_t bomLength = 0;
  Encoding encoding = HtmlEncoding(bytes, Encoding::kUtf8, bomLength);
  if (declared && bomLength == 0) encoding = *declared;
  return LayOut(bytes.substr(bomLength), encoding, ansiCodePage, ids, places);
}

std::string PlainText(std::string_view bytes, unsigned ansiCodePage) {
  const Encoding ansi = AnsiEncoding(ansiCodePage);
  std::string text;
  if (const auto bom = DetectBom(bytes)) {
    text = AnsiText(Decode(bytes.substr(bom->second), bom->first, ansi), ansi);
  } else if (LooksLikeUtf8(bytes)) {
    text = AnsiText(Decode(bytes, Encoding::kUtf8, ansi), ansi);
  } else {
    text = bytes;
    std::replace(text.begin(), text.end(), '\xA0', ' ');  // no-break space, in both code pages
  }
  // Most text has no CR or NUL: then it stays as it is, however long.
  const std::size_t first = std::min(text.find('\r'), text.find('\0'));
  if (first != std::string::npos) NormaliseLineEnds(text, true, first);
  return text;
}

}  // namespace morvanedoc
