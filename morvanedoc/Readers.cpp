/*
 * Chooses a reader for a source from an ordered table that pairs a recogniser with a reader, and
 * names the database. Adapters give every format's reader one signature, dropping the code page or
 * error argument that reader does not use. DatabaseName prefers the job's title, then a titled
 * document's own title numbered from a seeded generator, then the file's name stem.
 */
#include "morvanedoc/Readers.h"

#include <algorithm>
#include <array>
#include <random>

#include "morvanedoc/docx/Reader.h"
#include "morvanedoc/epub/Reader.h"
#include "morvanedoc/html/Reader.h"
#include "morvanedoc/rtf/Reader.h"
#include "morvanedoc/text/CodePage.h"
#include "morvanedoc/text/Spaces.h"
#include "morvanedoc/zip/Archive.h"
#include "titles/NumberedTitle.h"

namespace morvanedoc {
namespace {

bool ReadBook(std::string_view bytes, unsigned, Document& document, std::string& error) {
  return ReadEpub(bytes, document, error);
}
bool ReadWordDocument(std::string_view bytes, unsigned, Document& document, std::string& error) {
  return ReadDocx(bytes, document, error);
}
// These three readers cannot fail, so they return true and leave error untouched.
bool ReadPage(std::string_view bytes, unsigned ansiCodePage, Document& document, std::string&) {
  document = ReadHtml(bytes, ansiCodePage);
  return true;
}
bool ReadRichText(std::string_view bytes, unsigned, Document& document, std::string&) {
  document = ReadRtf(bytes);
  return true;
}
bool ReadText(std::string_view bytes, unsigned ansiCodePage, Document& document, std::string&) {
  document = ReadPlainText(bytes, ansiCodePage);
  return true;
}

// A zip that is neither a book nor a Word document: never read as text.
bool RefuseZip(std::string_view bytes, unsigned, Document&, std::string& error) {
  // Returns false in every case. When the zip opens, error gets the refusal; when Open fails,
  // error keeps what Open left in it.
  ZipArchive zip(bytes);
  if (zip.Open(error))
    error = "it is a zip archive that holds neither a Word document nor an EPUB book";
  return false;
}

// Each recogniser takes both path and bytes but uses only the one its test needs.
bool IsWord(std::string_view, std::string_view bytes) { return IsWordDocument(bytes); }
bool IsRichText(std::string_view, std::string_view bytes) { return IsRtf(bytes); }
bool IsDocx(std::string_view path, std::string_view) { return IsDocxPath(path); }
bool IsZip(std::string_view, std::string_view bytes) { return LooksLikeZip(bytes); }
bool IsHtml(std::string_view path, std::string_view) { return IsHtmlPath(path); }
bool IsAnything(std::string_view, std::string_view) { return true; }

// What the bytes are decides before what the name says.
constexpr std::array<Reader, 7> kReaders{{
    {IsWord, ReadWordDocument, true},
    {IsRichText, ReadRichText, true},
    {IsEpub, ReadBook, true},
    {IsDocx, ReadWordDocument, true},
    {IsZip, RefuseZip, false},
    {IsHtml, ReadPage, true},
    {IsAnything, ReadText, false},
}};

// A title of nothing but white space (fixed-width spaces and controls too)
// is none.
bool IsBlank(const std::string& title) {
  // Decodes to code points first so that fixed-width spaces, which take several bytes in UTF-8,
  // can be tested one at a time.
  const std::u32string text = Decode(title, Encoding::kUtf8);
  return std::all_of(text.begin(), text.end(),
                     [](char32_t c) { return c <= ' ' || c == 0x7F || IsFixedSpace(c); });
}

}  // namespace

// The first match wins, so a ".docx" file whose bytes are rich text is read as rich text.
const Reader& ReaderFor(std::string_view path, std::string_view bytes) {
  for (const Reader& reader : kReaders)
    if (reader.recognises(path, bytes)) return reader;
  return kReaders.back();
}

std::string DatabaseName(const DocumentJob& job, const Document& document, bool titled,
                         unsigned ansiCodePage, std::uint32_t seed) {
  // Every branch turns UTF-8 text into the ANSI code page through this writer.
  const CodePageWriter writer(AnsiEncoding(ansiCodePage));
  if (!job.title.empty()) return writer.Encode(Decode(job.title, Encoding::kUtf8));
  if (!titled) return writer.Encode(Decode(NameStem(job.sourcePath), Encoding::kUtf8));
  // Documents carry their own title. Morvane leaves it to the converter,
  // which reads it, to title them under Morvane's rule.
  std::minstd_rand numbers(seed);
  // An empty title counts as blank, because all_of holds over no characters, so it falls back to
  // the file's stem.
  const std::string& title = IsBlank(document.title) ? NameStem(job.sourcePath) : document.title;
  return titles::NumberedTitle(writer.Encode(Decode(title, Encoding::kUtf8)),
                               static_cast<unsigned>(numbers() % 9999),
                               static_cast<unsigned>(numbers() % 1000));
}

// "C:\docs\report.v2.html" gives "report.v2". A leading dot, as in ".notes", is kept whole because
// the dot must come after index 0.
std::string NameStem(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace morvanedoc
