#pragma once
// What a document is, told from its path in one place, and the way it takes
// to the handheld, chosen from that.
#include <string>

enum class DocumentKind {
  kHtml,        // a web page
  kText,        // plain text, and whatever else is named otherwise
  kWordBinary,  // a document only the word processor reads
  kRichText,    // a rich-text document (.rtf)
  kWordXml,     // a Word XML document (.docx)
  kBook,        // an EPUB book (.epub)
};

// The kind of the document at `path`, from the path upper-cased as a whole:
//  - a book when it ends in ".EPUB", whatever its folders hold;
//  - else, when it holds ".DOC" or ".RTF" anywhere, a folder's name included
//    ("C:\Old.Docs\readme.txt"), a word processor's document: Word XML when
//    the file name ends in ".DOCX", rich text when it ends in ".RTF" (a name
//    longer than the extension, in both), Word binary otherwise;
//  - else HTML when it holds ".HTM" anywhere;
//  - else text.
DocumentKind KindOfPath(const std::string& path);

// The way a document takes to the converter.
enum class Route {
  kConverter,      // straight to the configured converter
  kWordProcessor,  // the word processor's export, then the configured converter
  kOwnConverter,   // straight to MorvaneDoc.exe beside the program, which reads it
  kNone,           // nowhere: only the word processor reads it, and it cannot start
};

// Whether the word processor can be used: assumed until its automation
// object cannot be created.
enum class WordProcessor { kAssumed, kMissing };

// The route of a document of `kind`: books to MorvaneDoc.exe, HTML and text
// straight to the converter, a word processor's document through the word
// processor; without the word processor, rich text and Word XML to
// MorvaneDoc.exe and Word binary nowhere.
Route ChooseRoute(DocumentKind kind, WordProcessor wordProcessor = WordProcessor::kAssumed);

// Where the title of a converter's input comes from, unless the user asks for
// the file name.
enum class TitleSource {
  kHtml,       // the page's <title>, else the file name
  kFileName,   // the file name, always
  kConverter,  // left to the converter, which reads the document's own title
};

// Books, Word XML and rich-text documents carry their own title, which
// MorvaneDoc.exe, the one converter given them as they are, reads; the title
// of any other converter input `source` is its <title> when its upper-cased
// path holds ".HTM" anywhere, else its file name.
TitleSource TitleSourceOf(DocumentKind kind, const std::string& source);
