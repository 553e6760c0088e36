#pragma once
// Characters without their accents, ligatures, widths and fonts: what a
// code page that lacks a character can still write of it. Portable C++.
#include <string>
#include <string_view>

namespace unicode {

// The base form of `c` from the Unicode Character Database: "e" for e-acute
// and for e-circumflex-with-acute, "L" for L-with-stroke, "fi" for the fi
// ligature, "A" for a fullwidth or mathematical A, "^2" for superscript two,
// "_2" for subscript two. Empty when `c` has none in Latin or Cyrillic
// letters and punctuation (a plain letter, Greek, CJK...).
std::u16string_view BaseForm(char32_t c);

// Appends a common Latin transliteration of a Cyrillic letter: "Zh" for
// Zhe, "shch" for shcha, nothing for the hard and soft signs. False, with
// nothing appended, for any other character.
bool AppendCyrillicInLatin(char32_t c, std::string& out);

}  // namespace unicode
