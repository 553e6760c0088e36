#include "morvanedoc/docx/Parts.h"

#include <algorithm>

#include "morvanedoc/text/Ascii.h"
#include "morvanedoc/text/CodePage.h"
#include "morvanedoc/text/Spaces.h"
#include "morvanedoc/wordproc/Paragraphs.h"
#include "morvanedoc/xml/Scanner.h"
#include "morvanedoc/zip/PartPath.h"

namespace morvanedoc::docx {
namespace {

// A base style of a base style ... stops here, so that a loop of styles
// cannot hang the reading.
constexpr int kDeepestBase = 16;
constexpr long kLargestNumber = 1'000'000;
// Of a list level's label text: labels stay short whatever the file says.
constexpr std::size_t kLongestLabelText = 32;

long Number(const std::optional<std::string>& value, long fallback) {
  if (!value || value->empty()) return fallback;
  long number = 0;
  for (const char c : *value) {
    if (c < '0' || c > '9') return fallback;
    number = std::min(number * 10 + (c - '0'), kLargestNumber);
  }
  return number;
}

// A label is written as it stands: no control character in it.
std::u32string LabelText(const std::string& value) {
  std::u32string text = Decode(value, Encoding::kUtf8);
  std::erase_if(text, [](char32_t c) { return c < 0x20 || c == 0x7F; });
  return text.substr(0, kLongestLabelText);
}

std::u32string RomanNumeral(long value) {
  constexpr std::array<std::pair<long, std::u32string_view>, 13> kNumerals{{{1000, U"m"},
                                                                            {900, U"cm"},
                                                                            {500, U"d"},
                                                                            {400, U"cd"},
                                                                            {100, U"c"},
                                                                            {90, U"xc"},
                                                                            {50, U"l"},
                                                                            {40, U"xl"},
                                                                            {10, U"x"},
                                                                            {9, U"ix"},
                                                                            {5, U"v"},
                                                                            {4, U"iv"},
                                                                            {1, U"i"}}};
  std::u32string roman;
  value = std::min(value, 3999L);
  for (const auto& [amount, numeral] : kNumerals) {
    for (; value >= amount; value -= amount) roman += numeral;
  }
  return roman;
}

// "a" to "z", then "aa", "bb" ... as word processors count in letters.
std::u32string Letters(long value) {
  if (value <= 0) return U"0";
  const long repeat = std::min((value - 1) / 26 + 1, 10L);
  return std::u32string(static_cast<std::size_t>(repeat),
                        static_cast<char32_t>('a' + (value - 1) % 26));
}

std::u32string Upper(std::u32string text) {
  for (char32_t& c : text)
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  return text;
}

// A count in a level's number format; decimal for the formats not known.
std::u32string Formatted(long value, const std::string& format) {
  if (format == "lowerLetter") return Letters(value);
  if (format == "upperLetter") return Upper(Letters(value));
  if (format == "lowerRoman") return RomanNumeral(value);
  if (format == "upperRoman") return Upper(RomanNumeral(value));
  std::u32string digits;
  for (const char c : std::to_string(value)) digits.push_back(static_cast<char32_t>(c));
  return digits;
}

}  // namespace

std::optional<std::string> RelatedPart(std::string_view relationships, std::string_view source,
                                       std::string_view type) {
  XmlScanner scanner(relationships);
  XmlToken token;
  while (scanner.Next(token)) {
    if (!token.IsStart("Relationship")) continue;
    const std::string kind = token.Attribute("Type").value_or("");
    const std::optional<std::string> target = token.Attribute("Target");
    if (!target || kind.size() <= type.size() || !kind.ends_with(type) ||
        kind[kind.size() - type.size() - 1] != '/' || token.Attribute("TargetMode") == "External")
      continue;
    return ResolvePartPath(source, *target, PercentEscapes::kKept);
  }
  return std::nullopt;
}

std::map<std::string, std::string> PartsById(std::string_view relationships,
                                             std::string_view source) {
  std::map<std::string, std::string> parts;
  XmlScanner scanner(relationships);
  XmlToken token;
  while (scanner.Next(token)) {
    if (!token.IsStart("Relationship") || token.Attribute("TargetMode") == "External") continue;
    if (const std::optional<std::string> target = token.Attribute("Target"))
      parts.emplace(token.Attribute("Id").value_or(""),
                    ResolvePartPath(source, *target, PercentEscapes::kKept));
  }
  return parts;
}

std::string RelationshipsOf(std::string_view part) {
  const std::string_view folder = PartFolder(part);
  return std::string(folder) + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

void Styles::Read(std::string_view xml) {
  XmlScanner scanner(xml);
  XmlToken token;
  Style* style = nullptr;  // the paragraph style being read
  while (scanner.Next(token)) {
    if (token.IsStart("style")) {
      style = nullptr;
      if (token.Attribute("type").value_or("paragraph") != "paragraph") continue;
      const std::string id = token.Attribute("styleId").value_or("");
      style = &styles_[id];
      *style = Style{};
      style->nameLevel = OutlineLevelOfStyleName(id);
      const std::string isDefault = token.Attribute("default").value_or("");
      if (isDefault == "1" || isDefault == "true" || isDefault == "on") default_ = id;
    } else if (token.IsEnd("style")) {
      style = nullptr;
    } else if (!style || token.kind != XmlToken::Kind::kStart) {
      continue;
    } else if (token.IsStart("name")) {
      const int level = OutlineLevelOfStyleName(token.Attribute("val").value_or(""));
      if (level >= 0) style->nameLevel = level;
    } else if (token.IsStart("basedOn")) {
      style->basedOn = token.Attribute("val").value_or("");
    } else if (token.IsStart("outlineLvl")) {
      style->outlineLevel = static_cast<int>(Number(token.Attribute("val"), -1));
    }
  }
}

int Styles::OutlineLevel(const std::string& styleId) const {
  const std::string* id = styleId.empty() ? &default_ : &styleId;
  // A style styles.xml does not define is known by its id alone.
  int nameLevel = OutlineLevelOfStyleName(*id);
  for (int depth = 0; depth < kDeepestBase; ++depth) {
    const auto found = styles_.find(*id);
    if (found == styles_.end()) break;
    if (found->second.outlineLevel >= 0) return found->second.outlineLevel;
    if (depth == 0) nameLevel = found->second.nameLevel;
    id = &found->second.basedOn;
  }
  return nameLevel;
}

void Numbering::Read(std::string_view xml) {
  XmlScanner scanner(xml);
  XmlToken token;
  Levels* levels = nullptr;  // the abstract list being read
  Level* level = nullptr;
  std::string numId;
  while (scanner.Next(token)) {
    if (token.kind != XmlToken::Kind::kStart) continue;
    if (token.IsStart("abstractNum")) {
      levels = &abstract_[token.Attribute("abstractNumId").value_or("")];
      level = nullptr;
    } else if (token.IsStart("num")) {
      levels = nullptr;
      numId = token.Attribute("numId").value_or("");
    } else if (token.IsStart("abstractNumId")) {
      lists_[numId] = token.Attribute("val").value_or("");
    } else if (!levels) {
      continue;
    } else if (token.IsStart("lvl")) {
      const long index = Number(token.Attribute("ilvl"), -1);
      level =
          index >= 0 && index < kListLevels ? &(*levels)[static_cast<std::size_t>(index)] : nullptr;
    } else if (!level) {
      continue;
    } else if (token.IsStart("numFmt")) {
      level->format = token.Attribute("val").value_or("decimal");
    } else if (token.IsStart("lvlText")) {
      level->text = LabelText(token.Attribute("val").value_or(""));
    } else if (token.IsStart("start")) {
      level->start = Number(token.Attribute("val"), 1);
    }
  }
}

std::u32string Numbering::NextLabel(const std::string& numId, int level) {
  const auto list = lists_.find(numId);
  if (list == lists_.end() || level < 0 || level >= kListLevels) return {};
  const auto abstract = abstract_.find(list->second);
  if (abstract == abstract_.end()) return {};
  const Levels& levels = abstract->second;
  Counter& counter = counters_[numId];
  const auto at = static_cast<std::size_t>(level);
  counter.value[at] = counter.started[at] ? counter.value[at] + 1 : levels[at].start;
  counter.started[at] = true;
  std::fill(counter.started.begin() + level + 1, counter.started.end(), false);
  const std::string& format = levels[at].format;
  if (format == "bullet") return U"\u2022";
  if (format == "none") return {};
  // "%1.%2." stands for the counts of levels 1 and 2, each in its format.
  std::u32string label;
  const std::u32string& text = levels[at].text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto shown = static_cast<std::size_t>(text[++i] - '1');
      const long value = counter.started[shown] ? counter.value[shown] : levels[shown].start;
      label += Formatted(value, levels[shown].format);
    } else {
      label.push_back(text[i]);
    }
  }
  return label;
}

std::map<std::string, std::string_view> NoteContents(std::string_view xml,
                                                     std::string_view element) {
  std::map<std::string, std::string_view> notes;
  XmlScanner scanner(xml);
  XmlToken token;
  std::optional<std::string> id;  // of the note being read
  std::size_t start = 0;
  for (std::size_t before = 0; scanner.Next(token); before = scanner.Offset()) {
    if (token.IsStart(element) && !token.empty && !id &&
        token.Attribute("type").value_or("normal") == "normal") {
      id = token.Attribute("id").value_or("");
      start = scanner.Offset();
    } else if (token.IsEnd(element) && id) {
      notes.try_emplace(*id, xml.substr(start, before - start));
      id.reset();
    }
  }
  if (id) notes.try_emplace(*id, xml.substr(start));  // cut short
  return notes;
}

std::string CoreTitle(std::string_view xml) {
  XmlScanner scanner(xml);
  XmlToken token;
  while (scanner.Next(token) && !token.IsEnd("title")) {
    if (token.IsStart("title") && !token.empty)
      return ToUtf8(CollapsedSpaces(scanner.TextUntilEnd("title"), IsXmlSpace));
  }
  return {};
}

}  // namespace morvanedoc::docx
