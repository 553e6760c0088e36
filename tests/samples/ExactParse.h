#pragma once
// The smallest PalmDOC compression a text can have, found by brute force:
// a reference for the compressor's tests and benchmark, written apart from
// it and as plainly as possible.
#include <cstddef>
#include <string_view>

namespace exact {

// The fewest bytes any valid encoding of one record can take: a dynamic
// programme over positions trying every code the format has (a byte for
// itself, a literal run of 1 to 8 bytes, a space pair, a back-reference of
// every length 3-10 at every distance 1-2047 that stays in the record).
std::size_t OptimumRecordSize(std::string_view record);

// The sum over the text's 4096-byte records.
std::size_t OptimumSize(std::string_view text);

}  // namespace exact
