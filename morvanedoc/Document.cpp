#include "morvanedoc/Document.h"

#include <optional>
#include <random>

#include "morvanedoc/CodePage.h"
#include "morvanedoc/DocxText.h"
#include "morvanedoc/Epub.h"
#include "morvanedoc/HtmlText.h"
#include "morvanedoc/RtfText.h"

namespace morvanedoc {

bool ReadDocument(const DocumentJob& job, std::string_view source, unsigned ansiCodePage,
                  std::uint32_t seed, DocumentText& text, std::string& name, std::string& error) {
  const CodePageWriter writer(AnsiEncoding(ansiCodePage));
  std::string title = job.title;
  // Books and Word documents carry their own title. Morvane leaves it to the
  // converter, which reads it, to title them under Morvane's rule.
  std::optional<std::string> ownTitle;
  if (IsEpub(job.sourcePath, source)) {
    Book book;
    if (!ReadEpub(source, ansiCodePage, book, error)) return false;
    text = std::move(book.text);
    ownTitle = book.title;
  } else if (IsDocxPath(job.sourcePath)) {
    WordDocument document;
    if (!ReadDocx(source, ansiCodePage, document, error)) return false;
    text = std::move(document.text);
    ownTitle = document.title;
  } else if (IsHtmlPath(job.sourcePath)) {
    text = HtmlToText(source, ansiCodePage);
  } else if (IsRtfPath(job.sourcePath)) {
    text = RtfToText(source, ansiCodePage);
  } else {
    text = DocumentText{PlainText(source, ansiCodePage), {}};
  }
  if (title.empty() && ownTitle) {
    std::minstd_rand numbers(seed);
    name = NumberedTitle(
        writer.Encode(
            Decode(ownTitle->empty() ? NameStem(job.sourcePath) : *ownTitle, Encoding::kUtf8)),
        static_cast<unsigned>(numbers() % 9999), static_cast<unsigned>(numbers() % 1000));
    return true;
  }
  if (title.empty()) title = NameStem(job.sourcePath);
  name = writer.Encode(Decode(title, Encoding::kUtf8));
  return true;
}

std::string NumberedTitle(std::string title, unsigned number, unsigned tail) {
  constexpr std::size_t kLongest = 25;
  constexpr std::size_t kKeptDigits = 5;
  constexpr std::size_t kShortLength = 21;
  title += std::to_string(number);
  if (title.size() <= kLongest) return title;
  std::string digits;
  while (digits.size() < kKeptDigits && !title.empty() && title.back() >= '0' &&
         title.back() <= '9') {
    digits.insert(digits.begin(), title.back());
    title.pop_back();
  }
  return title.substr(0, kShortLength - digits.size()) + "..." + digits + "(" +
         std::to_string(tail) + ")";
}

std::string NameStem(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace morvanedoc
