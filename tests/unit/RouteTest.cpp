#include "convert/Route.h"

#include <gtest/gtest.h>

namespace {

TEST(Route, KindIsToldFromTheWholePath) {
  const struct {
    const char* path;
    DocumentKind kind;
  } cases[] = {
      {"C:\\Docs\\page.html", DocumentKind::kHtml},
      {"C:\\Docs\\PAGE.HTM", DocumentKind::kHtml},
      {"C:\\Site.htm\\notes.txt", DocumentKind::kHtml},  // ".HTM" anywhere
      {"C:\\Docs\\notes.txt", DocumentKind::kText},
      {"C:\\Docs\\README", DocumentKind::kText},
      {"C:\\Docs.Old\\readme.txt", DocumentKind::kText},
      {"C:\\Docs\\report.doc", DocumentKind::kWordBinary},
      {"C:\\Old.Docs\\readme.txt", DocumentKind::kWordBinary},  // ".DOC" in a folder's name
      {"C:\\x.rtfs\\page.html", DocumentKind::kWordBinary},     // before ".HTM"
      {"C:\\Docs\\book.epub.doc", DocumentKind::kWordBinary},
      {"C:\\Docs\\.rtf", DocumentKind::kWordBinary},  // an extension alone
      {"C:\\Docs\\letter.Rtf", DocumentKind::kRichText},
      {"C:\\Old.Docs\\letter.rtf", DocumentKind::kRichText},
      {"C:\\Docs\\Paper.DOCX", DocumentKind::kWordXml},
      {"C:\\Docs.rtf\\new.docx", DocumentKind::kWordXml},
      {"C:\\Docs\\book.epub", DocumentKind::kBook},
      {"C:\\Old.Docs\\Report.Rtf.EPUB", DocumentKind::kBook},  // whatever the path holds
      {"C:\\Books.epub\\notes.txt", DocumentKind::kText},      // a book by its name alone
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfPath(c.path), c.kind) << c.path;
}

TEST(Route, IsChosenFromTheKind) {
  const struct {
    DocumentKind kind;
    Route route;
    Route withoutWordProcessor;
  } cases[] = {
      {DocumentKind::kHtml, Route::kConverter, Route::kConverter},
      {DocumentKind::kText, Route::kConverter, Route::kConverter},
      {DocumentKind::kWordBinary, Route::kWordProcessor, Route::kNone},
      {DocumentKind::kRichText, Route::kWordProcessor, Route::kOwnConverter},
      {DocumentKind::kWordXml, Route::kWordProcessor, Route::kOwnConverter},
      {DocumentKind::kBook, Route::kOwnConverter, Route::kOwnConverter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(ChooseRoute(c.kind), c.route);
    EXPECT_EQ(ChooseRoute(c.kind, WordProcessor::kMissing), c.withoutWordProcessor);
  }
}

TEST(Route, TitlesComeFromTheDocumentOrItsPath) {
  const struct {
    DocumentKind kind;
    const char* source;
    TitleSource title;
  } cases[] = {
      {DocumentKind::kHtml, "C:\\Docs\\page.html", TitleSource::kHtml},
      {DocumentKind::kText, "C:\\Docs\\notes.txt", TitleSource::kFileName},
      // An export or a fallback keeps the rule of the converter's input path.
      {DocumentKind::kText, "C:\\Temp.htm\\report.txt", TitleSource::kHtml},
      {DocumentKind::kHtml, "C:\\Temp\\MORVANEHTMLTEMP\\report.html", TitleSource::kHtml},
      {DocumentKind::kRichText, "C:\\Docs\\letter.rtf", TitleSource::kConverter},
      {DocumentKind::kWordXml, "C:\\Site.htm\\paper.docx", TitleSource::kConverter},
      {DocumentKind::kBook, "C:\\Docs\\book.epub", TitleSource::kConverter},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleSourceOf(c.kind, c.source), c.title) << c.source;
}

}  // namespace
