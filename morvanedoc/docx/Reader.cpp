#include "morvanedoc/docx/Reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "morvanedoc/docx/Parts.h"
#include "morvanedoc/model/Builder.h"
#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/CodePage.h"
#include "morvanedoc/text/FileName.h"
#include "morvanedoc/text/Spaces.h"
#include "morvanedoc/wordproc/Paragraphs.h"
#include "morvanedoc/xml/Scanner.h"
#include "morvanedoc/zip/Archive.h"

namespace morvanedoc {
namespace {

using docx::Numbering;
using docx::Styles;

// Elements whose content gives no text: deleted or moved-away text,
// pictures, drawings and embedded objects (the text boxes in them would cut
// into the paragraph around them; a drawing's or a VML picture's pictures
// are taken from it all the same), and the former properties a tracked
// formatting change keeps. Of the two forms of markup-compatible content,
// the first (mc:Choice) is read. (Only w:t holds text, so a deletion's
// w:delText and a field's w:instrText give none anyway.)
constexpr std::array<std::string_view, 8> kSkipped{"del",    "moveFrom",  "drawing",   "pict",
                                                   "object", "pPrChange", "rPrChange", "Fallback"};

bool IsSkipped(std::string_view local) {
  return std::find(kSkipped.begin(), kSkipped.end(), local) != kSkipped.end();
}

// A run's on/off properties and the emphasis each gives.
constexpr std::array<std::pair<std::string_view, unsigned>, 5> kEmphasis{{
    {"b", kBold},
    {"i", kItalic},
    {"strike", kStruck},
    {"dstrike", kStruck},
    {"u", kUnderline},
}};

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

// The outside addresses a part's relationships lead to, by their ids.
std::map<std::string, std::string> ExternalTargets(std::string_view relationships) {
  std::map<std::string, std::string> targets;
  XmlScanner scanner(relationships);
  XmlToken token;
  while (scanner.Next(token)) {
    if (token.IsStart("Relationship") && token.Attribute("TargetMode") == "External")
      targets.emplace(token.Attribute("Id").value_or(""), token.Attribute("Target").value_or(""));
  }
  return targets;
}

// The pictures a part embeds: the parts its relationships lead to, read
// from the package once each.
class PictureParts {
 public:
  PictureParts(ZipArchive& zip, std::map<std::string, std::string> partsById)
      : zip_(zip), parts_(std::move(partsById)) {}

  // The bytes of the part relationship `id` leads to; none for an external
  // relationship, a part the package lacks or cannot give, and one over
  // kLargestPicture.
  const std::string& Bytes(const std::string& id) {
    static const std::string kNone;
    const auto part = parts_.find(id);
    if (part == parts_.end()) return kNone;
    auto [read, isNew] = read_.try_emplace(part->second);
    const ZipEntry* entry = isNew ? zip_.Find(part->second) : nullptr;
    std::string ignored;
    if (entry && entry->size <= kLargestPicture && !zip_.Read(*entry, read->second, ignored))
      read->second.clear();
    return read->second;
  }

 private:
  ZipArchive& zip_;
  std::map<std::string, std::string> parts_;  // by relationship id
  std::map<std::string, std::string> read_;   // by part name
};

// A description given in markup, as alt text: its white space collapsed.
std::u32string Description(const std::optional<std::string>& value) {
  return CollapsedSpaces(Decode(value.value_or(""), Encoding::kUtf8), IsXmlSpace);
}

// A notes part (footnotes, endnotes): its notes' content by id, the
// outside addresses its links lead to, the pictures its relationships name,
// and the notes read so far, by id.
struct NotePart {
  std::map<std::string, std::string_view> contents;
  std::map<std::string, std::string> targets;
  std::optional<PictureParts> pictures;
  std::map<std::string, std::size_t> read;  // to the note's index
};

struct NoteParts {
  NotePart footnotes;
  NotePart endnotes;
};

// What a paragraph's properties say.
struct Paragraph {
  std::string style;
  int outlineLevel = -1;  // none given
  std::string numId;
  int listLevel = 0;
};

class BodyReader {
 public:
  // `notes` null: the text read is a note's, in which a note's reference
  // gives nothing.
  BodyReader(const Styles& styles, Numbering& numbering,
             const std::map<std::string, std::string>& targets, PictureParts& pictures,
             NoteParts* notes, DocumentBuilder& out)
      : styles_(styles),
        numbering_(numbering),
        targets_(targets),
        pictures_(pictures),
        notes_(notes),
        paragraphs_(out),
        out_(out) {}

  void Read(std::string_view xml) {
    XmlScanner scanner(xml);
    XmlToken token;
    while (scanner.Next(token)) {
      if (Skipping(token)) continue;
      if (inProperties_) {
        Property(token);
      } else if (token.kind == XmlToken::Kind::kText) {
        if (inText_) Characters(token.text);
      } else if (token.kind == XmlToken::Kind::kStart) {
        Start(token);
      } else {
        End(token);
      }
    }
    EndParagraph();
    if (link_) out_.EndSpan(*link_);
    paragraphs_.Finish();
  }

  // A note's text, which starts at its first visible character (after the
  // blank that follows the note's own number, w:footnoteRef).
  void ReadNote(std::string_view xml) {
    paragraphs_.BeginNoteText();
    Read(xml);
  }

 private:
  // True while inside an element whose content is skipped.
  bool Skipping(const XmlToken& token) {
    if (token.kind == XmlToken::Kind::kText) return !skipped_.empty();
    const std::string_view local = LocalName(token.name);
    if (!skipped_.empty()) {
      if (token.kind == XmlToken::Kind::kStart && (skipped_ == "drawing" || skipped_ == "pict"))
        PictureMarkup(token, local);
      if (token.kind == XmlToken::Kind::kStart && !token.empty && local == skipped_) ++nested_;
      if (token.kind == XmlToken::Kind::kEnd && local == skipped_ && nested_-- == 0) skipped_ = {};
      return true;
    }
    if (token.kind != XmlToken::Kind::kStart || !IsSkipped(local)) return false;
    if (!token.empty) {
      skipped_ = local;
      nested_ = 0;
      description_.clear();
    }
    return true;
  }

  // Inside a drawing or a VML picture: the description its pictures take
  // as alt text (a drawing's docPr, a VML shape's alt), and the pictures,
  // each where its drawing stands in the text.
  void PictureMarkup(const XmlToken& token, std::string_view local) {
    if (local == "docPr") {
      description_ = Description(token.Attribute("descr"));
      if (description_.empty()) description_ = Description(token.Attribute("title"));
    } else if (local == "shape") {
      description_ = Description(token.Attribute("alt"));
    } else if (local == "blip") {
      AddPicture(token.Attribute("embed"), description_);
    } else if (local == "imagedata") {
      AddPicture(token.Attribute("id"),
                 description_.empty() ? Description(token.Attribute("title")) : description_);
    }
  }

  // A linked picture (no embedded part) is a picture without its bytes.
  void AddPicture(const std::optional<std::string>& id, const std::u32string& alt) {
    if (hidden_) return;
    Picture picture;
    if (id) picture.bytes = pictures_.Bytes(*id);
    picture.alt = alt;
    StartText();
    paragraphs_.Picture(std::move(picture));
  }

  // Inside a paragraph's or a run's properties.
  void Property(const XmlToken& token) {
    if (token.IsEnd(inRunProperties_ ? "rPr" : "pPr")) {
      inProperties_ = false;
      return;
    }
    if (token.kind != XmlToken::Kind::kStart) return;
    const std::string_view local = LocalName(token.name);
    if (!inRunProperties_) {
      if (local == "pStyle") paragraph_.style = token.Attribute("val").value_or("");
      if (local == "outlineLvl") paragraph_.outlineLevel = Digit(token);
      if (local == "numId") paragraph_.numId = token.Attribute("val").value_or("");
      if (local == "ilvl") paragraph_.listLevel = std::max(Digit(token), 0);
    } else if (local == "vanish") {
      hidden_ = IsOn(token);
    } else {
      for (const auto& [name, emphasis] : kEmphasis) {
        if (local != name) continue;
        const bool on = IsOn(token) && token.Attribute("val") != "none";  // w:u's "none"
        emphasis_ = on ? emphasis_ | emphasis : emphasis_ & ~emphasis;
      }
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
      emphasis_ = 0;
    } else if (local == "t") {
      inText_ = !token.empty;
    } else if (local == "tab") {
      StartText();
      paragraphs_.Tab(emphasis_);
    } else if (local == "br" || local == "cr") {
      Break(token.Attribute("type").value_or(""));
    } else if (local == "noBreakHyphen") {
      Characters(U"-");
    } else if (local == "hyperlink" && !token.empty) {
      Link(token);
    } else if (local == "footnoteReference" && notes_) {
      NoteReference(notes_->footnotes, token.Attribute("id").value_or(""));
    } else if (local == "endnoteReference" && notes_) {
      NoteReference(notes_->endnotes, token.Attribute("id").value_or(""));
    } else if (local == "bookmarkStart") {
      if (const std::optional<std::string> name = token.Attribute("name")) out_.Anchor(*name);
    } else if (local == "tbl") {
      paragraphs_.BeginTable(true);
    } else if (local == "tr") {
      paragraphs_.BeginRow();
    } else if (local == "tc") {
      paragraphs_.BeginCell();
    }
  }

  void End(const XmlToken& token) {
    const std::string_view local = LocalName(token.name);
    if (local == "p") {
      EndParagraph();
    } else if (local == "t") {
      inText_ = false;
    } else if (local == "hyperlink") {
      if (links_ > 0 && --links_ == 0 && link_) out_.EndSpan(*std::exchange(link_, {}));
    } else if (local == "tc") {
      paragraphs_.EndCell();
    } else if (local == "tr") {
      paragraphs_.EndRow();
    } else if (local == "tbl") {
      paragraphs_.EndTable();
    }
  }

  // A hyperlink leads to a bookmark, or to the outside address of its
  // relationship; one inside another is part of it.
  void Link(const XmlToken& token) {
    if (links_++ > 0) return;
    if (const std::optional<std::string> anchor = token.Attribute("anchor")) {
      link_ = out_.BeginLink(*anchor, true);
    } else if (const auto target = targets_.find(token.Attribute("id").value_or(""));
               target != targets_.end()) {
      link_ = out_.BeginLink(target->second, false);
    }
  }

  // A note's mark; the first time the text refers to it, its text too, so
  // that each note is read once however often the text refers to it.
  void NoteReference(NotePart& part, const std::string& id) {
    const auto content = part.contents.find(id);
    if (hidden_ || content == part.contents.end()) return;
    StartText();
    if (const auto read = part.read.find(id); read != part.read.end()) {
      paragraphs_.NoteMark(read->second);
      return;
    }
    part.read.emplace(id, paragraphs_.BeginNote());
    BodyReader(styles_, numbering_, part.targets, *part.pictures, nullptr, out_)
        .ReadNote(content->second);
    paragraphs_.EndNote();
  }

  void Break(const std::string& type) {
    if (hidden_) return;
    if (type == "page" || type == "column") {
      paragraphs_.PageBreak();
    } else {
      StartText();
      paragraphs_.LineBreak();
    }
  }

  void Characters(std::u32string_view text) {
    if (hidden_ || text.empty()) return;
    StartText();
    paragraphs_.Text(text, emphasis_);
  }

  void StartParagraph() {
    EndParagraph();
    paragraph_ = Paragraph{};
    inParagraph_ = true;
  }

  // Before a paragraph's first content: what its properties make it, its
  // list label counted.
  void StartText() {
    if (!inParagraph_) StartParagraph();  // text outside any paragraph
    if (std::exchange(textStarted_, true)) return;
    ParagraphProperties properties;
    properties.outlineLevel = paragraph_.outlineLevel >= 0 ? paragraph_.outlineLevel
                                                           : styles_.OutlineLevel(paragraph_.style);
    if (!paragraph_.numId.empty())
      properties.label = LabelOf(numbering_.NextLabel(paragraph_.numId, paragraph_.listLevel));
    properties.depth = paragraph_.listLevel;
    paragraphs_.BeginParagraph(properties);
  }

  void EndParagraph() {
    if (!inParagraph_) return;
    // A list item without text still takes its number.
    if (!textStarted_ && !paragraph_.numId.empty()) StartText();
    paragraphs_.EndParagraph();
    inParagraph_ = textStarted_ = false;
  }

  const Styles& styles_;
  Numbering& numbering_;
  const std::map<std::string, std::string>& targets_;
  PictureParts& pictures_;
  NoteParts* notes_;
  ParagraphBuilder paragraphs_;
  DocumentBuilder& out_;
  std::string_view skipped_;    // the local name of the skipped element we are in
  int nested_ = 0;              // elements of the same name inside it
  std::u32string description_;  // of the drawing or VML picture we are in
  bool inProperties_ = false;
  bool inRunProperties_ = false;
  bool inText_ = false;
  bool hidden_ = false;
  unsigned emphasis_ = 0;  // the run's
  int links_ = 0;          // hyperlinks open
  std::optional<std::size_t> link_;
  Paragraph paragraph_;
  bool inParagraph_ = false;
  bool textStarted_ = false;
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

// The notes part of `type` ("footnotes", "endnotes") beside the main
// document: its bytes, which `part` refers to, and its notes.
bool ReadNotes(ZipArchive& zip, const std::string& main, const std::string& type,
               std::string& bytes, NotePart& part, std::string& error) {
  std::string name;
  if (!ReadRelated(zip, main, type, "word/" + type + ".xml", name, bytes, error)) return false;
  part.contents = docx::NoteContents(bytes, type.substr(0, type.size() - 1));
  std::string relationships;
  if (!ReadPart(zip, docx::RelationshipsOf(name), relationships, error)) return false;
  part.targets = ExternalTargets(relationships);
  part.pictures.emplace(zip, docx::PartsById(relationships, name));
  return true;
}

}  // namespace

bool IsDocxPath(std::string_view path) { return HasExtension(path, "docx"); }

bool IsWordDocument(std::string_view bytes) {
  return bytes.starts_with(kCompoundFile) || ZipHolds(bytes, "word/document.xml");
}

bool ReadDocx(std::string_view bytes, Document& document, std::string& error) {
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
  if (!ReadPart(zip, docx::RelationshipsOf(main), part, error)) return false;
  const std::map<std::string, std::string> targets = ExternalTargets(part);
  PictureParts pictures(zip, docx::PartsById(part, main));
  std::string footnotes;
  std::string endnotes;
  NoteParts notes;
  if (!ReadNotes(zip, main, "footnotes", footnotes, notes.footnotes, error) ||
      !ReadNotes(zip, main, "endnotes", endnotes, notes.endnotes, error))
    return false;
  DocumentBuilder builder;
  BodyReader(styles, numbering, targets, pictures, &notes, builder).Read(xml);
  document.blocks = builder.Finish();
  document.notes = builder.TakeNotes();
  return true;
}

}  // namespace morvanedoc
