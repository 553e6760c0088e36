/*
 * Finds the smallest encoding size by costing each record backwards from its end, so best[i + k]
 * is already known when position i is costed. OptimumSize splits the text into 4096-byte records
 * and adds up their optimums.
 */
#include "ExactParse.h"

#include <algorithm>
#include <vector>

namespace exact {

std::size_t OptimumRecordSize(std::string_view record) {
  const std::size_t n = record.size();
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(record[i]); };
  // best[i]: the fewest bytes that encode record[i..n).
  std::vector<std::size_t> best(n + 1, 0);
  // Example "aaaa": best[3]=1, best[2]=2, best[1]=2 through a back-reference of length 3 at
  // distance 1, and best[0]=3.
  for (std::size_t i = n; i-- > 0;) {
    // A literal run of one byte is always possible, so SIZE_MAX is always replaced.
    std::size_t cost = SIZE_MAX;
    const bool standsForItself = byte(i) == 0x00 || (byte(i) >= 0x09 && byte(i) <= 0x7F);
    if (standsForItself) cost = std::min(cost, 1 + best[i + 1]);
    for (std::size_t run = 1; run <= 8 && i + run <= n; ++run)
      cost = std::min(cost, 1 + run + best[i + run]);
    if (byte(i) == ' ' && i + 1 < n && byte(i + 1) >= 0x40 && byte(i + 1) <= 0x7F)
      cost = std::min(cost, 1 + best[i + 2]);
    for (std::size_t distance = 1; distance <= 2047 && distance <= i; ++distance) {
      // The decoder copies byte by byte, so the source may overlap the copy.
      std::size_t length = 0;
      while (length < 10 && i + length < n && byte(i - distance + length) == byte(i + length))
        ++length;
      for (std::size_t take = 3; take <= length; ++take) cost = std::min(cost, 2 + best[i + take]);
    }
    best[i] = cost;
  }
  return best[0];
}

std::size_t OptimumSize(std::string_view text) {
  std::size_t total = 0;
  // The last record may be shorter than 4096 bytes; an empty text gives 0.
  for (std::size_t at = 0; at < text.size(); at += 4096)
    total += OptimumRecordSize(text.substr(at, 4096));
  return total;
}

}  // namespace exact
