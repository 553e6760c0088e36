#pragma once
// The compressor MorvaneDoc's converter used before its optimal parse: a
// greedy search that takes the longest match at each position. Kept for the
// benchmark to compare against.
#include <cstdint>
#include <string_view>
#include <vector>

namespace greedy {

// One record in PalmDOC compression, greedily.
std::vector<std::uint8_t> Compress(std::string_view text);

}  // namespace greedy
