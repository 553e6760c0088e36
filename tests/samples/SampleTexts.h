#pragma once
// Texts of different kinds for the compressor's tests and benchmark, made
// from a seed so that every run sees the same bytes.
#include <cstddef>
#include <string>

namespace samples {

// Sentences of common English words, in the proportions of ordinary prose,
// with punctuation, capitals and paragraphs.
std::string EnglishProse(std::size_t size, unsigned seed);
// The same in Russian, in Windows-1251: nearly every letter a byte >= 0x80.
std::string RussianProse1251(std::size_t size, unsigned seed);
std::string RandomBytes(std::size_t size, unsigned seed);
// Every byte value in turn, shifted on each round.
std::string EveryByteValueText(std::size_t size);
// A few short phrases over and over, with an occasional change.
std::string Repetitive(std::size_t size, unsigned seed);
// Columns and indentation: long runs of spaces, and spaces before letters.
std::string ManySpaces(std::size_t size, unsigned seed);

}  // namespace samples
