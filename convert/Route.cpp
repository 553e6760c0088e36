#include "convert/Route.h"

#include "os/System.h"
#include "paths/Paths.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// A file name with this extension and something before it.
bool IsNameWithExtension(const std::string& name, const std::string& extension) {
  return name.size() > extension.size() && EndsWith(name, extension);
}

}  // namespace

DocumentKind KindOfPath(const std::string& path) {
  const std::string upper = os::UpperCase(path);
  if (EndsWith(upper, ".EPUB")) return DocumentKind::kBook;
  if (Holds(upper, ".DOC") || Holds(upper, ".RTF")) {
    const std::string name = os::UpperCase(NamePart(path));
    if (IsNameWithExtension(name, ".DOCX")) return DocumentKind::kWordXml;
    if (IsNameWithExtension(name, ".RTF")) return DocumentKind::kRichText;
    return DocumentKind::kWordBinary;
  }
  return Holds(upper, ".HTM") ? DocumentKind::kHtml : DocumentKind::kText;
}

Route ChooseRoute(DocumentKind kind, WordProcessor wordProcessor) {
  const bool withoutWord = wordProcessor == WordProcessor::kMissing;
  switch (kind) {
    case DocumentKind::kHtml:
    case DocumentKind::kText: return Route::kConverter;
    case DocumentKind::kBook: return Route::kOwnConverter;  // the third-party converter reads none
    case DocumentKind::kRichText:
    case DocumentKind::kWordXml: return withoutWord ? Route::kOwnConverter : Route::kWordProcessor;
    case DocumentKind::kWordBinary: return withoutWord ? Route::kNone : Route::kWordProcessor;
  }
  return Route::kNone;
}

TitleSource TitleSourceOf(DocumentKind kind, const std::string& source) {
  // Only MorvaneDoc.exe, which reads their titles, is given these kinds.
  if (kind == DocumentKind::kBook || kind == DocumentKind::kWordXml ||
      kind == DocumentKind::kRichText)
    return TitleSource::kConverter;
  return Holds(os::UpperCase(source), ".HTM") ? TitleSource::kHtml : TitleSource::kFileName;
}
