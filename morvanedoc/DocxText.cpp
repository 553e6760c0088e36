#include "morvanedoc/DocxText.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "morvanedoc/DocxParts.h"
#include "morvanedoc/FileName.h"
#include "morvanedoc/Xml.h"
#include "morvanedoc/XmlScanner.h"
#include "morvanedoc/Zip.h"

namespace morvanedoc {
namespace {

using docx::Numbering;
using docx::Styles;

constexpr int kDeepestIndent = 8;

// Elements whose content gives no text: deleted or moved-away text,
// pictures, drawings and embedded objects (the text boxes in them would cut
// into the paragraph around them), and the former properties a tracked
// formatting change keeps. Of the two forms of markup-compatible content,
// the first (mc:Choice) is read. (Only w:t holds text, so a deletion's
// w:delText and a field's w:instrText give none anyway.)
constexpr std::array<std::string_view, 8> kSkipped{"del",    "moveFrom",  "drawing",   "pict",
                                                   "object", "pPrChange", "rPrChange", "Fallback"};

bool IsSkipped(std::string_view local) {
  return std::find(kSkipped.begin(), kSkipped.end(), local) != kSkipped.end();
}

// An on/off property: on unless its value says off.
bool IsOn(const XmlToken& token) {
  const std::string value = token.Attribute("val").value_or("true");
  return value != "0" && value != "false" && value != "off";
}

// A level (0 to 9) in a property's value; -1 for anything else.
int Digit(const XmlToken& token) {
  const std::string value = token.Attribute("val").value_or("");
  return value.size() == 1 && value[0] >= '0' && value[0] <= '9' ? value[0] - '0' : -1;
}

// What a paragraph's properties say.
struct Paragraph {
  std::string style;
  int outlineLevel = -1;  // none given
  std::string numId;
  int listLevel = 0;
};

class BodyReader {
 public:
  BodyReader(const Styles& styles, Numbering& numbering, Encoding codePage)
      : styles_(styles), numbering_(numbering), text_(codePage) {}

  DocumentText Read(std::string_view xml) {
    XmlScanner scanner(xml);
    XmlToken token;
    while (scanner.Next(token)) {
      if (Skipping(token)) continue;
      if (inProperties_) {
        Property(token);
      } else if (token.kind == XmlToken::Kind::kText) {
        if (inText_ && !hidden_)
          for (const char32_t c : token.text) Character(c);
      } else if (token.kind == XmlToken::Kind::kStart) {
        Start(token);
      } else {
        End(token);
      }
    }
    EndParagraph();
    return text_.Finish();
  }

 private:
  // True while inside an element whose content is skipped.
  bool Skipping(const XmlToken& token) {
    if (token.kind == XmlToken::Kind::kText) return !skipped_.empty();
    const std::string_view local = LocalName(token.name);
    if (!skipped_.empty()) {
      if (token.kind == XmlToken::Kind::kStart && !token.empty && local == skipped_) ++nested_;
      if (token.kind == XmlToken::Kind::kEnd && local == skipped_ && nested_-- == 0) skipped_ = {};
      return true;
    }
    if (token.kind != XmlToken::Kind::kStart || !IsSkipped(local)) return false;
    if (!token.empty) {
      skipped_ = local;
      nested_ = 0;
    }
    return true;
  }

  // Inside a paragraph's or a run's properties.
  void Property(const XmlToken& token) {
    if (token.IsEnd(inRunProperties_ ? "rPr" : "pPr")) {
      inProperties_ = false;
      return;
    }
    if (token.kind != XmlToken::Kind::kStart) return;
    if (!inRunProperties_) {
      if (token.IsStart("pStyle")) paragraph_.style = token.Attribute("val").value_or("");
      if (token.IsStart("outlineLvl")) paragraph_.outlineLevel = Digit(token);
      if (token.IsStart("numId")) paragraph_.numId = token.Attribute("val").value_or("");
      if (token.IsStart("ilvl")) paragraph_.listLevel = std::max(Digit(token), 0);
    } else if (token.IsStart("vanish")) {
      hidden_ = IsOn(token);
    }
  }

  void Start(const XmlToken& token) {
    const std::string_view local = LocalName(token.name);
    if (local == "pPr" || local == "rPr") {
      inProperties_ = !token.empty;
      inRunProperties_ = local == "rPr";
    } else if (local == "p") {
      StartParagraph();
      if (token.empty) EndParagraph();
    } else if (local == "r") {
      hidden_ = false;
    } else if (local == "t") {
      inText_ = !token.empty;
    } else if (local == "tab") {
      StartText();
      text_.Keep('\t');
    } else if (local == "br" || local == "cr") {
      Break(token.Attribute("type").value_or(""));
    } else if (local == "noBreakHyphen") {
      Character('-');
    } else if (local == "tr") {
      firstCell_ = true;
    } else if (local == "tc") {
      text_.Cell(std::exchange(firstCell_, false));
      ++cellDepth_;
      owedSpace_ = false;
    }
  }

  void End(const XmlToken& token) {
    const std::string_view local = LocalName(token.name);
    if (local == "p") {
      EndParagraph();
    } else if (local == "t") {
      inText_ = false;
    } else if (local == "tc") {
      cellDepth_ = std::max(cellDepth_ - 1, 0);
      text_.EndItem();
      owedSpace_ = false;
    } else if (local == "tr") {
      text_.EndItem();
      text_.EndLine();
    } else if (local == "tbl") {
      text_.EndParagraph();
    }
  }

  void Break(const std::string& type) {
    if (hidden_) return;
    if (type == "page" || type == "column") {
      text_.EndParagraph();
    } else {
      StartText();
      text_.BreakLine();
    }
  }

  void Character(char32_t c) {
    if (hidden_) return;
    StartText();
    text_.Flow(c);
  }

  void StartParagraph() {
    EndParagraph();
    paragraph_ = Paragraph{};
    inParagraph_ = true;
  }

  // Before a paragraph's first text: the space after the paragraph before
  // it in the same cell, its bookmark if it is a heading, its list label.
  void StartText() {
    if (!inParagraph_) StartParagraph();  // text outside any paragraph
    if (std::exchange(owedSpace_, false)) text_.Flow(' ');
    if (textStarted_) return;
    textStarted_ = true;
    const int level = paragraph_.outlineLevel >= 0 ? paragraph_.outlineLevel
                                                   : styles_.OutlineLevel(paragraph_.style);
    if (level >= 0 && level <= 2) {
      text_.BeginBookmark();
      inHeading_ = true;
    }
    const std::u32string label = paragraph_.numId.empty()
                                     ? std::u32string{}
                                     : numbering_.NextLabel(paragraph_.numId, paragraph_.listLevel);
    if (!label.empty()) {
      std::u32string marker(
          2 * static_cast<std::size_t>(std::clamp(paragraph_.listLevel, 0, kDeepestIndent)), U' ');
      text_.Mark(marker + label + U" ");
      listItem_ = true;
    }
  }

  void EndParagraph() {
    if (!inParagraph_) return;
    // A list item without text still takes its number.
    if (!textStarted_ && !paragraph_.numId.empty()) StartText();
    if (inHeading_) text_.EndBookmark();
    if (cellDepth_ > 0) {
      owedSpace_ = textStarted_;  // a cell's paragraphs stay on its row
    } else if (listItem_) {
      text_.EndItem();
      text_.EndLine();  // list items follow each other line by line
    } else {
      text_.EndParagraph();
    }
    inParagraph_ = textStarted_ = inHeading_ = listItem_ = false;
  }

  const Styles& styles_;
  Numbering& numbering_;
  std::string_view skipped_;  // the local name of the skipped element we are in
  int nested_ = 0;            // elements of the same name inside it
  bool inProperties_ = false;
  bool inRunProperties_ = false;
  bool inText_ = false;
  bool hidden_ = false;
  Paragraph paragraph_;
  bool inParagraph_ = false;
  bool textStarted_ = false;
  bool inHeading_ = false;
  bool listItem_ = false;
  bool firstCell_ = true;
  int cellDepth_ = 0;
  bool owedSpace_ = false;
  TextBuilder text_;
};

// The compound-file signature: a password-protected document is such a
// file holding the encrypted package, and so is a binary Word document.
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

bool IsEncryptedPackage(std::string_view bytes) {
  // The stream's name, as the compound file's directory spells it (UTF-16).
  constexpr std::string_view kStream{"E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32};
  return bytes.find(kStream) != std::string_view::npos;
}

// A part's bytes; empty when the package has no such part.
bool ReadPart(ZipArchive& zip, const std::string& name, std::string& bytes, std::string& error) {
  bytes.clear();
  const ZipEntry* entry = zip.Find(name);
  return !entry || zip.Read(*entry, bytes, error);
}

// The part of `type` the relationships of `source` name, else the one at
// its usual place: its name, and its bytes (empty when there is none).
bool ReadRelated(ZipArchive& zip, const std::string& source, std::string_view type,
                 const std::string& usual, std::string& name, std::string& bytes,
                 std::string& error) {
  std::string relationships;
  if (!ReadPart(zip, docx::RelationshipsOf(source), relationships, error)) return false;
  name = docx::RelatedPart(relationships, source, type).value_or(usual);
  return ReadPart(zip, name, bytes, error);
}

}  // namespace

bool IsDocxPath(std::string_view path) { return HasExtension(path, "docx"); }

bool ReadDocx(std::string_view bytes, unsigned ansiCodePage, WordDocument& document,
              std::string& error) {
  if (bytes.starts_with(kCompoundFile)) {
    error = IsEncryptedPackage(bytes) ? "the document is protected by a password"
                                      : "it is a Word 97-2003 document, not a .docx one";
    return false;
  }
  ZipArchive zip(bytes);
  if (!zip.Open(error)) return false;
  std::string main;
  std::string xml;
  if (!ReadRelated(zip, "", "officeDocument", "word/document.xml", main, xml, error)) return false;
  if (xml.empty()) {
    error = "it holds no Word document (" + main + ")";
    return false;
  }
  std::string name;
  std::string part;
  Styles styles;
  if (!ReadRelated(zip, main, "styles", "word/styles.xml", name, part, error)) return false;
  styles.Read(part);
  Numbering numbering;
  if (!ReadRelated(zip, main, "numbering", "word/numbering.xml", name, part, error)) return false;
  numbering.Read(part);
  if (!ReadRelated(zip, "", "metadata/core-properties", "docProps/core.xml", name, part, error))
    return false;
  document.title = docx::CoreTitle(part);
  document.text = BodyReader(styles, numbering, AnsiEncoding(ansiCodePage)).Read(xml);
  return true;
}

}  // namespace morvanedoc
