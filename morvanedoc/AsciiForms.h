#pragma once
// Close ASCII forms of characters, for code pages that lack them.
#include <string_view>

namespace morvanedoc {

// "-" for a dash, "'" and "\"" for curly quotes, "..." for an ellipsis,
// "->" for an arrow, the bare letter for an accented Latin letter ("e" for
// e-acute, "ss" for sharp s), a space for the typographic spaces, nothing
// for zero-width characters; "?" when there is no such form.
std::string_view AsciiForm(char32_t c);

}  // namespace morvanedoc
