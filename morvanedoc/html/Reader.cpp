#include "morvanedoc/html/Reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "morvanedoc/html/Charset.h"
#include "morvanedoc/html/DataAddress.h"
#include "morvanedoc/html/Tokenizer.h"
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/FileName.h"
#include "morvanedoc/text/Spaces.h"
#include "morvanedoc/xml/Tree.h"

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
// Elements that keep a page in its head.
constexpr std::array<std::string_view, 10> kHeadContent{
    "meta", "link", "base", "title", "style", "script", "noscript", "template", "head", "html"};
constexpr std::array<std::string_view, 5> kPreformatted{"pre", "listing", "xmp", "textarea",
                                                        "plaintext"};
constexpr std::array<std::string_view, 4> kLists{"ul", "ol", "menu", "dir"};
constexpr std::array<std::string_view, 2> kScripts{"sup", "sub"};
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

// The element's classes in ASCII lower case, other characters '?'.
std::string ClassesOf(const HtmlToken& tag) {
  const std::u32string* classes = tag.Attribute("class");
  std::string lower;
  if (!classes) return lower;
  for (char32_t c : *classes)
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                         : (c < 0x80 ? static_cast<char>(c) : '?'));
  return lower;
}

// True when the element's class marks it as a heading's permalink, such as
// Sphinx's "headerlink" or a Markdown renderer's "anchor" or "permalink".
bool IsPermalink(const HtmlToken& tag) {
  const std::string classes = ClassesOf(tag);
  return classes.find("headerlink") != std::string::npos ||
         classes.find("anchor") != std::string::npos ||
         classes.find("permalink") != std::string::npos;
}

// A permalink by its class, or the "mark" of generated manuals' headings.
bool HasPermalinkClass(const HtmlToken& tag) {
  return IsPermalink(tag) || HasWord(ClassesOf(tag), "mark", IsHtmlSpace);
}

// Text that is only the mark of a link to its heading: "#", "¶", "§", or a
// link or anchor symbol, between white space.
bool IsMark(std::u32string_view text) {
  constexpr std::array<char32_t, 5> kMarks{U'#', 0xB6, 0xA7, 0x1F517, 0x2693};
  bool marked = false;
  for (char32_t c : text) {
    if (IsHtmlSpace(c)) continue;
    if (std::find(kMarks.begin(), kMarks.end(), c) == kMarks.end()) return false;
    marked = true;
  }
  return marked;
}

// How far ahead a link's content is looked at to tell a mark.
constexpr int kMarkTokens = 8;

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

// Emphasis of the inline elements that give it.
unsigned EmphasisOf(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, unsigned>, 15> kEmphasis{{
      {"b", kBold},
      {"strong", kBold},
      {"i", kItalic},
      {"em", kItalic},
      {"cite", kItalic},
      {"var", kItalic},
      {"dfn", kItalic},
      {"u", kUnderline},
      {"ins", kUnderline},
      {"code", kMonospace},
      {"tt", kMonospace},
      {"kbd", kMonospace},
      {"samp", kMonospace},
      {"sup", kSuperscript},
      {"sub", kSubscript},
  }};
  for (const auto& [element, emphasis] : kEmphasis)
    if (element == name) return emphasis;
  return 0;
}

// The block an element opens, if it opens one.
std::optional<Block> BlockOf(std::string_view name) {
  Block block;
  if (name == "p") {
    block.kind = Block::Kind::kParagraph;
  } else if (IsHeading(name)) {
    block.kind = Block::Kind::kHeading;
    block.level = name[1] - '0';
  } else if (IsOneOf(kLists, name)) {
    block.kind = Block::Kind::kList;
  } else if (name == "table") {
    block.kind = Block::Kind::kTable;
  } else if (name == "tr") {
    block.kind = Block::Kind::kRow;
  } else if (name == "td" || name == "th") {
    block.kind = Block::Kind::kCell;
  } else if (IsOneOf(kPreformatted, name)) {
    block.kind = Block::Kind::kPreformatted;
  } else if (IsOneOf(kBlocks, name)) {
    block.kind = Block::Kind::kDivision;
  } else {
    return std::nullopt;
  }
  return block;
}

class PageReader {
 public:
  // `tokens` gives the page's tokens after the one fed last.
  PageReader(DocumentBuilder& builder, std::string anchorPrefix, const HtmlTokenizer& tokens)
      : out_(builder), anchorPrefix_(std::move(anchorPrefix)), tokens_(tokens) {}

  void Feed(const HtmlToken& token) {
    if (token.kind == HtmlToken::Kind::kStartTag) Anchor(token);
    if (skipDepth_ > 0) {
      if (token.name == skipped_) skipDepth_ += token.kind == HtmlToken::Kind::kStartTag ? 1 : -1;
      if (titling_ && token.kind == HtmlToken::Kind::kText) title_ += token.text;
      if (skipDepth_ == 0) titling_ = false;
      return;
    }
    switch (token.kind) {
      case HtmlToken::Kind::kText: Text(token.text); break;
      case HtmlToken::Kind::kStartTag: StartTag(token); break;
      case HtmlToken::Kind::kEndTag: EndTag(token.name); break;
    }
  }

  // The text of the page's first title, outside an SVG picture (whose
  // titles name its shapes).
  const std::u32string& Title() const { return title_; }

  // Closes what the page left open.
  void Finish() {
    while (out_.Depth() > baseDepth_) out_.Close();
    for (const Open& open : inlines_) out_.EndSpan(open.id);
    inlines_.clear();
  }

 private:
  struct List {
    bool ordered;
    long next;
  };
  // An element still open, with the block or span it opened.
  struct Open {
    std::string name;
    std::size_t id;  // a block's depth once opened, or a span's number
  };

  void Anchor(const HtmlToken& tag) {
    const std::u32string* id = tag.Attribute("id");
    if (!id && tag.name == "a") id = tag.Attribute("name");
    if (!id) return;
    out_.Anchor(anchorPrefix_ + ToUtf8(*id));
    if (InHeading()) headingIds_.push_back(ToUtf8(*id));
  }

  bool InHeading() const {
    return std::any_of(blocks_.begin(), blocks_.end(),
                       [](const Open& block) { return IsHeading(block.name); });
  }

  // A link in a heading that only marks the heading's place: "#" or "¶"
  // leading to the heading itself, or so classed. It says nothing of the
  // heading, in its text or its bookmark's name.
  bool IsHeadingMark(const HtmlToken& link) const {
    const std::u32string* href = link.Attribute("href");
    if (!href || href->empty() || href->front() != '#' || !InHeading()) return false;
    const std::string target = ToUtf8(href->substr(1));
    const bool toItself =
        std::find(headingIds_.begin(), headingIds_.end(), target) != headingIds_.end();
    return (toItself || HasPermalinkClass(link)) && OnlyAMarkAhead();
  }

  // True when what follows up to the link's end tag is only a mark, in a
  // few tokens.
  bool OnlyAMarkAhead() const {
    HtmlTokenizer ahead = tokens_;
    HtmlToken token;
    std::u32string text;
    for (int i = 0; i < kMarkTokens && ahead.Next(token); ++i) {
      if (token.kind == HtmlToken::Kind::kText) {
        text += token.text;
      } else if (token.name == "a") {
        return token.kind == HtmlToken::Kind::kEndTag && IsMark(text);
      } else if (token.name == "img" || token.name == "br" || token.name == "li" ||
                 BlockOf(token.name)) {
        return false;
      }
    }
    return false;
  }

  void Text(std::u32string_view text) {
    if (inHead_) {
      if (IsBlank(text)) return;
      inHead_ = false;  // text starts the body, as in a browser
    }
    if (std::exchange(dropLineFeed_, false) && !text.empty() && text.front() == '\n')
      text.remove_prefix(1);
    out_.Text(text);
  }

  void StartTag(const HtmlToken& tag) {
    const std::string& name = tag.name;
    dropLineFeed_ = false;
    if (IsOneOf(kSkipped, name)) {
      skipped_ = name;
      skipDepth_ = 1;
      titling_ = name == "title" && !titled_ && !svg_.Open();
      titled_ = titled_ || titling_;
      return;
    }
    if (name == "a" && IsHeadingMark(tag)) {
      skipped_ = name;
      skipDepth_ = 1;
      return;
    }
    if (name == "head") inHead_ = true;
    if (inHead_ && !IsOneOf(kHeadContent, name)) inHead_ = false;
    for (Span* span : {&chrome_, &permalink_, &link_, &script_, &svg_}) span->Nested(name);
    if (!chrome_.Open() && IsChrome(tag)) chrome_.Begin(name);
    if (!svg_.Open() && name == "svg" && !tag.selfClosing) svg_.Begin(name);
    if (!permalink_.Open() && IsPermalink(tag)) {
      permalink_.Begin(name);
      permalinkSpan_ = out_.BeginSpan(0, true);
    }
    if (name == "br") {
      out_.LineBreak();
    } else if (name == "a") {
      Link(tag);
    } else if (name == "hr") {
      Block rule;
      rule.kind = Block::Kind::kRule;
      out_.Open(std::move(rule));
      out_.Close();
    } else if (name == "li") {
      ListItem(tag);
    } else if (name == "img") {
      Picture(tag);
    } else if (std::optional<Block> block = BlockOf(name)) {
      OpenBlock(name, std::move(*block), tag);
    } else if (const unsigned emphasis = EmphasisOf(name); emphasis != 0) {
      // A superscript's text is one piece, whatever is nested in it.
      if ((emphasis & (kSuperscript | kSubscript)) && script_.Open()) return;
      if (emphasis & (kSuperscript | kSubscript)) script_.Begin(name);
      inlines_.push_back({name, out_.BeginSpan(emphasis)});
    }
  }

  void EndTag(const std::string& name) {
    if (name == "head" || name == "body") inHead_ = false;
    chrome_.Ends(name);
    svg_.Ends(name);
    if (link_.Ends(name)) out_.EndSpan(linkSpan_);
    if (permalink_.Ends(name)) out_.EndSpan(permalinkSpan_);
    if (name == "br") {
      out_.LineBreak();
    } else if (name == "li" || BlockOf(name)) {
      CloseBlock(name);
    } else if (EmphasisOf(name) != 0) {
      if (IsOneOf(kScripts, name) && !script_.Ends(name)) return;
      EndInline(name);
    }
  }

  void Link(const HtmlToken& tag) {
    const std::u32string* href = tag.Attribute("href");
    if (link_.Open() || !href) return;
    link_.Begin("a");
    const std::string target = ToUtf8(*href);
    if (target.starts_with('#')) {
      linkSpan_ = out_.BeginLink(anchorPrefix_ + target.substr(1), true);
    } else {
      linkSpan_ = out_.BeginLink(target, false);
    }
  }

  void Picture(const HtmlToken& tag) {
    const std::u32string* alt = tag.Attribute("alt");
    if (inHead_) return;
    morvanedoc::Picture picture;
    if (alt) picture.alt = *alt;
    if (const std::u32string* src = tag.Attribute("src")) {
      picture.location = ToUtf8(*src);
      if (std::optional<std::string> bytes = DataAddressBytes(picture.location)) {
        picture.bytes = std::move(*bytes);
        picture.location.clear();
      }
    }
    picture.width = static_cast<int>(std::max(Number(tag.Attribute("width"), 0), 0L));
    picture.height = static_cast<int>(std::max(Number(tag.Attribute("height"), 0), 0L));
    out_.AddPicture(std::move(picture));
  }

  void OpenBlock(const std::string& name, Block block, const HtmlToken& tag) {
    const std::u32string* id = tag.Attribute("id");
    if (block.kind == Block::Kind::kHeading) {
      block.listed = !chrome_.Open();
      // Its own ids: its id, and that of the section it stands in.
      headingIds_.clear();
      if (id) headingIds_.push_back(ToUtf8(*id));
      if (!sectionIds_.empty() && !sectionIds_.back().empty())
        headingIds_.push_back(sectionIds_.back());
    }
    if (name == "section") sectionIds_.push_back(id ? ToUtf8(*id) : std::string());
    if (block.kind == Block::Kind::kList)
      lists_.push_back({name == "ol", Number(tag.Attribute("start"), 1)});
    if (block.kind == Block::Kind::kPreformatted)
      dropLineFeed_ = true;  // a line feed right after the tag is not content
    out_.Open(std::move(block));
    blocks_.push_back({name, out_.Depth()});
  }

  // Ends the innermost open element of the name, and the blocks opened in
  // it. An end tag that ends nothing still ends a line, as in a browser.
  void CloseBlock(const std::string& name) {
    const auto open = std::find_if(blocks_.rbegin(), blocks_.rend(),
                                   [&](const Open& block) { return block.name == name; });
    if (open == blocks_.rend()) {
      Block boundary;
      boundary.kind =
          name == "p" || IsHeading(name) ? Block::Kind::kParagraph : Block::Kind::kDivision;
      out_.Open(std::move(boundary));
      out_.Close();
      return;
    }
    const std::size_t depth = open->id;
    while (out_.Depth() >= depth && out_.Depth() > baseDepth_) out_.Close();
    for (auto it = blocks_.begin() + (blocks_.rend() - open - 1); it != blocks_.end(); ++it) {
      if (IsOneOf(kLists, it->name) && !lists_.empty()) lists_.pop_back();
      if (it->name == "section" && !sectionIds_.empty()) sectionIds_.pop_back();
    }
    blocks_.erase(blocks_.begin() + (blocks_.rend() - open - 1), blocks_.end());
  }

  void EndInline(const std::string& name) {
    const auto open = std::find_if(inlines_.rbegin(), inlines_.rend(),
                                   [&](const Open& span) { return span.name == name; });
    if (open == inlines_.rend()) return;
    out_.EndSpan(open->id);
    inlines_.erase(std::next(open).base());
  }

  void ListItem(const HtmlToken& item) {
    Block block;
    block.kind = Block::Kind::kListItem;
    block.depth = lists_.empty() ? 0 : static_cast<int>(lists_.size() - 1);
    if (!lists_.empty() && lists_.back().ordered) {
      const long number = Number(item.Attribute("value"), lists_.back().next);
      lists_.back().next = number + 1;
      block.label.kind = ListLabel::Kind::kNumber;
      for (char c : std::to_string(number) + ".")
        block.label.text.push_back(static_cast<char32_t>(c));
    } else {
      block.label = {ListLabel::Kind::kBullet, U"\u2022"};
    }
    out_.Open(std::move(block));
    blocks_.push_back({"li", out_.Depth()});
  }

  DocumentBuilder& out_;
  std::string anchorPrefix_;
  const HtmlTokenizer& tokens_;
  std::size_t baseDepth_ = out_.Depth();
  std::string skipped_;  // the element being skipped, while skipDepth_ > 0
  int skipDepth_ = 0;
  bool inHead_ = false;
  bool dropLineFeed_ = false;
  std::vector<List> lists_;
  std::vector<std::string> sectionIds_;  // of the open sections, "" for none
  std::vector<std::string> headingIds_;  // the last heading's own, its anchors' too
  std::vector<Open> blocks_;             // open elements that opened blocks
  std::vector<Open> inlines_;            // open elements that began spans
  Span chrome_;                          // navigation, a banner or a footer
  Span permalink_;                       // a heading's link to itself
  std::size_t permalinkSpan_ = 0;
  Span link_;  // a link with a target
  std::size_t linkSpan_ = 0;
  Span script_;  // a superscript or subscript
  Span svg_;     // an SVG picture
  std::u32string title_;
  bool titled_ = false;   // the title was met
  bool titling_ = false;  // in it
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

// A form feed (a new page) becomes an empty line of its own: the line it
// stands in ends before it, and the text after it starts a new line.
// `text`'s line ends are LF.
std::u32string FormFeedsAsEmptyLines(std::u32string_view text) {
  std::u32string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\f') {
      lines.push_back(text[i]);
      continue;
    }
    if (!lines.empty() && lines.back() != '\n') lines.push_back('\n');
    if (i + 1 == text.size() || text[i + 1] != '\n') lines.push_back('\n');
  }
  return lines;
}

// The page's characters, its blocks added to `builder`. Returns its title,
// its white space collapsed.
std::string ReadPage(std::u32string html, const std::string& anchorPrefix,
                     DocumentBuilder& builder) {
  NormaliseLineEnds(html, false);
  HtmlTokenizer tokenizer(html);
  PageReader page(builder, anchorPrefix, tokenizer);
  HtmlToken token;
  while (tokenizer.Next(token)) page.Feed(token);
  page.Finish();
  return ToUtf8(CollapsedSpaces(page.Title(), IsHtmlSpace));
}

}  // namespace

bool IsHtmlPath(std::string_view path) {
  return HasExtension(path, "htm") || HasExtension(path, "html") || HasExtension(path, "xhtml");
}

Document ReadHtml(std::string_view bytes, unsigned ansiCodePage) {
  const Encoding ansi = AnsiEncoding(ansiCodePage);
  std::size_t bomLength = 0;
  const std::optional<Encoding> declared = DeclaredHtmlEncoding(bytes, bomLength);
  const std::string_view page = bytes.substr(bomLength);
  DocumentBuilder builder;
  Document document;
  document.title = ReadPage(declared ? Decode(page, *declared, ansi) : DecodeUndeclared(page, ansi),
                            {}, builder);
  document.blocks = builder.Finish();
  return document;
}

void ReadHtmlPage(std::string_view bytes, std::optional<Encoding> declared,
                  const std::string& anchorPrefix, DocumentBuilder& builder) {
  std::size_t bomLength = 0;
  Encoding encoding = HtmlEncoding(bytes, Encoding::kUtf8, bomLength);
  if (declared && bomLength == 0) encoding = *declared;
  ReadPage(Decode(bytes.substr(bomLength), encoding), anchorPrefix, builder);
}

Document ReadPlainText(std::string_view bytes, unsigned ansiCodePage) {
  const Encoding ansi = AnsiEncoding(ansiCodePage);
  std::u32string text;
  if (const auto bom = DetectBom(bytes)) {
    text = Decode(bytes.substr(bom->second), bom->first, ansi);
  } else {
    text = DecodeUndeclared(bytes, ansi);
  }
  NormaliseLineEnds(text, true);
  Block block;
  block.kind = Block::Kind::kVerbatim;
  block.inlines.push_back(Inline{});
  block.inlines.back().text = FormFeedsAsEmptyLines(text);
  Document document;
  document.blocks.push_back(std::move(block));
  return document;
}

}  // namespace morvanedoc
