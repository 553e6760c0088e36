#pragma once
// The encoding an HTML page is written in. Portable C++.
#include <cstddef>
#include <optional>
#include <string_view>

#include "morvanedoc/text/CodePage.h"

namespace morvanedoc {

// The encoding a page names: a byte order mark (its length in
// `bomLength`), else the charset of a <meta charset> or <meta
// http-equiv="Content-Type"> in the page's first 4096 bytes; none
// otherwise. A UTF-16 charset found there means UTF-8, as the page's bytes
// showed it to be ASCII; charsets without a table are passed over.
std::optional<Encoding> DeclaredHtmlEncoding(std::string_view bytes, std::size_t& bomLength);

// The encoding a page names, else UTF-8 where the bytes look like it
// (LooksLikeUtf8), else `ansi`.
Encoding HtmlEncoding(std::string_view bytes, Encoding ansi, std::size_t& bomLength);

}  // namespace morvanedoc
