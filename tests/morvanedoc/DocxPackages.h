#pragma once
// Word documents (.docx) made in the tests: a package's relationships,
// main document, and whatever other parts a test gives.
#include <string>
#include <vector>

#include "ZipBuilder.h"

namespace docxtest {

inline const std::string kRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

inline std::string Relationships(const std::string& relationships) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
         relationships + "</Relationships>";
}

inline std::string Relationship(const std::string& type, const std::string& target) {
  return "<Relationship Id=\"r" + std::to_string(target.size()) + "\" Type=\"" + type +
         "\" Target=\"" + target + "\"/>";
}

// The main document's relationship `id` to a picture: a part (its name
// from the main document's folder), or an outside address.
inline std::string PictureRelationship(const std::string& id, const std::string& target,
                                       bool external = false) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipType + "image\" Target=\"" +
         target + "\"" + (external ? " TargetMode=\"External\"" : "") + "/>";
}

// A run holding a drawing of the picture relationship `id` leads to, in the
// text or anchored beside it, with its docPr's attributes.
inline std::string Drawing(const std::string& id, const std::string& properties = "",
                           bool anchored = false) {
  const std::string frame = anchored ? "wp:anchor" : "wp:inline";
  return "<w:r><w:drawing><" + frame +
         "><wp:extent cx=\"28575\" cy=\"19050\"/><wp:docPr id=\"1\" name=\"Picture 1\" " +
         properties +
         "/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"image.png\"/></pic:nvPicPr><pic:blipFill>"
         "<a:blip r:embed=\"" +
         id + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill></pic:pic></a:graphicData>" +
         "</a:graphic></" + frame + "></w:drawing></w:r>";
}

// A run holding a VML picture, as older documents have them.
inline std::string VmlPicture(const std::string& id, const std::string& shapeAlt = "",
                              const std::string& title = "") {
  return "<w:r><w:pict><v:shape id=\"_x0000_i1025\" type=\"#_x0000_t75\" "
         "style=\"width:3pt;height:2pt\" alt=\"" +
         shapeAlt + "\"><v:imagedata r:id=\"" + id + "\" o:title=\"" + title +
         "\"/></v:shape></w:pict></w:r>";
}

// The body's content as a main document.
inline std::string MainDocument(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
         "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
         "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
         "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
         "xmlns:o=\"urn:schemas-microsoft-com:office:office\"><w:body>" +
         body +
         "<w:sectPr><w:headerReference w:type=\"default\"/></w:sectPr></w:body></w:document>";
}

// A package whose main document is word/document.xml, its styles and
// numbering (when given) beside it, and `more` parts as they are; the main
// document's `relationships` besides those to its styles and numbering.
inline std::string Package(const std::string& body, const std::string& styles = "",
                           const std::string& numbering = "", std::vector<ziptest::File> more = {},
                           const std::string& relationships = "") {
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  more.push_back({"_rels/.rels", Relationships(Relationship(kRelationshipType + "officeDocument",
                                                            "word/document.xml"))});
  more.push_back({"word/document.xml", MainDocument(body)});
  more.push_back({"word/_rels/document.xml.rels",
                  Relationships(Relationship(kRelationshipType + "styles", "styles.xml") +
                                Relationship(kRelationshipType + "numbering", "numbering.xml") +
                                relationships)});
  if (!styles.empty())
    more.push_back({"word/styles.xml", "<w:styles " + w + ">" + styles + "</w:styles>"});
  if (!numbering.empty())
    more.push_back(
        {"word/numbering.xml", "<w:numbering " + w + ">" + numbering + "</w:numbering>"});
  return ziptest::MakeZip(more);
}

// A package whose main document finds its footnotes and endnotes (the
// elements given) through its relationships, at places other than the
// usual ones; the footnotes' own relationships lead link "h1" to
// http://example.com/ and picture "p1" to word/media/image1.png, which
// holds `picture`.
inline std::string NotesPackage(const std::string& body, const std::string& footnotes,
                                const std::string& endnotes = "", const std::string& picture = "") {
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  return ziptest::MakeZip(
      {{"_rels/.rels",
        Relationships(Relationship(kRelationshipType + "officeDocument", "word/document.xml"))},
       {"word/document.xml", MainDocument(body)},
       {"word/_rels/document.xml.rels",
        Relationships(Relationship(kRelationshipType + "footnotes", "notes/foot.xml") +
                      Relationship(kRelationshipType + "endnotes", "/end.xml"))},
       {"word/notes/foot.xml", "<w:footnotes " + w + ">" + footnotes + "</w:footnotes>"},
       {"word/notes/_rels/foot.xml.rels",
        Relationships("<Relationship Id=\"h1\" Type=\"" + kRelationshipType +
                      "hyperlink\" Target=\"http://example.com/\" TargetMode=\"External\"/>" +
                      PictureRelationship("p1", "../media/image1.png"))},
       {"word/media/image1.png", picture},
       {"end.xml", "<w:endnotes " + w + ">" + endnotes + "</w:endnotes>"}});
}

// A footnote or endnote (`element`) of one paragraph: the note's own
// number, a blank, and `content`, runs as they are.
inline std::string Note(const std::string& element, const std::string& id,
                        const std::string& content) {
  return "<w:" + element + " w:id=\"" + id + "\"><w:p><w:r><w:" + element +
         "Ref/></w:r><w:r><w:t xml:space=\"preserve\"> </w:t></w:r>" + content +
         "</w:p></w:" + element + ">";
}

// A paragraph of one run of text, with the paragraph properties given.
inline std::string Paragraph(const std::string& text, const std::string& properties = "") {
  return "<w:p>" + (properties.empty() ? "" : "<w:pPr>" + properties + "</w:pPr>") +
         "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

}  // namespace docxtest
