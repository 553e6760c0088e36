#include "unicode/BaseForms.h"

#include <algorithm>
#include <array>

namespace unicode {
namespace {

struct Entry {
  char32_t code;
  std::array<char16_t, 4> form;  // zero-padded
};

constexpr Entry kBaseForms[] = {
#include "BaseFormsTable.inc"
};

// Russian, then the letters of Ukrainian, Belarusian, Serbian and
// Macedonian, in lower case; capitals are the same letters 0x20 (А-Я) or
// 0x50 (Ѐ-Џ) below.
struct Letter {
  char32_t lower;
  std::string_view latin;
};
constexpr Letter kCyrillic[] = {
    {0x430, "a"},  {0x431, "b"},    {0x432, "v"}, {0x433, "g"},  {0x434, "d"},  {0x435, "e"},
    {0x436, "zh"}, {0x437, "z"},    {0x438, "i"}, {0x439, "y"},  {0x43A, "k"},  {0x43B, "l"},
    {0x43C, "m"},  {0x43D, "n"},    {0x43E, "o"}, {0x43F, "p"},  {0x440, "r"},  {0x441, "s"},
    {0x442, "t"},  {0x443, "u"},    {0x444, "f"}, {0x445, "kh"}, {0x446, "ts"}, {0x447, "ch"},
    {0x448, "sh"}, {0x449, "shch"}, {0x44A, ""},  {0x44B, "y"},  {0x44C, ""},   {0x44D, "e"},
    {0x44E, "yu"}, {0x44F, "ya"},   {0x450, "e"}, {0x451, "yo"}, {0x452, "dj"}, {0x453, "g"},
    {0x454, "ye"}, {0x455, "dz"},   {0x456, "i"}, {0x457, "yi"}, {0x458, "j"},  {0x459, "lj"},
    {0x45A, "nj"}, {0x45B, "c"},    {0x45C, "k"}, {0x45D, "i"},  {0x45E, "u"},  {0x45F, "dz"},
    {0x491, "g"},
};

// The lower-case letter of a capital, or `c`.
char32_t Lower(char32_t c) {
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c == 0x490) return 0x491;
  return c;
}

}  // namespace

std::u16string_view BaseForm(char32_t c) {
  const auto found = std::lower_bound(std::begin(kBaseForms), std::end(kBaseForms), c,
                                      [](const Entry& e, char32_t key) { return e.code < key; });
  if (found == std::end(kBaseForms) || found->code != c) return {};
  const std::u16string_view form(found->form.data(), found->form.size());
  return form.substr(0, form.find(u'\0'));
}

bool AppendCyrillicInLatin(char32_t c, std::string& out) {
  const char32_t lower = Lower(c);
  const auto* letter = std::find_if(std::begin(kCyrillic), std::end(kCyrillic),
                                    [&](const Letter& l) { return l.lower == lower; });
  if (letter == std::end(kCyrillic)) return false;
  const std::size_t start = out.size();
  out += letter->latin;
  if (lower != c && out.size() > start) out[start] = static_cast<char>(out[start] - 'a' + 'A');
  return true;
}

}  // namespace unicode
