#include "GreedyCompress.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace greedy {
namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 10;
constexpr std::ptrdiff_t kMaxDistance = 2047;
// Ring of chain links: a candidate more than kMaxDistance back is never
// followed, so 2048 slots are enough.
constexpr std::size_t kWindowSlots = 2048;
constexpr unsigned kHashBits = 14;
// Bounds the work per position; the greedy search stops early on a
// longest-possible match anyway.
constexpr int kMaxChain = 64;

bool NeedsEscape(std::uint8_t b) { return (b >= 0x01 && b <= 0x08) || b >= 0x80; }

std::uint32_t Hash3(const std::uint8_t* p) {
  const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

struct Match {
  std::size_t length = 0;
  std::ptrdiff_t distance = 0;
};

// Hash chains over the positions seen so far, for the longest match.
class MatchChains {
 public:
  MatchChains(const std::uint8_t* text, std::size_t size) : p_(text), n_(size) {}

  void Insert(std::size_t pos) {
    if (pos + kMinMatch <= n_) {
      const std::uint32_t h = Hash3(p_ + pos);
      prev_[pos % kWindowSlots] = head_[h];
      head_[h] = static_cast<std::int32_t>(pos);
    }
  }

  // The longest earlier match at `i` within reach (the nearest of equals).
  Match Longest(std::size_t i) const {
    Match best;
    if (i + kMinMatch > n_) return best;
    const std::size_t maxLength = std::min(kMaxMatch, n_ - i);
    std::int32_t candidate = head_[Hash3(p_ + i)];
    for (int depth = 0; candidate >= 0 && depth < kMaxChain; ++depth) {
      const std::ptrdiff_t distance = static_cast<std::ptrdiff_t>(i) - candidate;
      if (distance > kMaxDistance) break;
      const std::uint8_t* c = p_ + candidate;
      std::size_t length = 0;
      while (length < maxLength && c[length] == p_[i + length]) ++length;
      if (length > best.length) {
        best = {length, distance};
        if (length == maxLength) break;
      }
      candidate = prev_[static_cast<std::size_t>(candidate) % kWindowSlots];
    }
    return best;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::vector<std::int32_t> head_ = std::vector<std::int32_t>(std::size_t{1} << kHashBits, -1);
  std::array<std::int32_t, kWindowSlots> prev_{};
};

}  // namespace

std::vector<std::uint8_t> Compress(std::string_view text) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t n = text.size();
  std::vector<std::uint8_t> out;
  out.reserve(n + n / 8 + 8);

  MatchChains chains(p, n);

  std::array<std::uint8_t, 8> run{};
  std::size_t runLength = 0;
  auto flushRun = [&] {
    if (runLength > 0) {
      out.push_back(static_cast<std::uint8_t>(runLength));
      out.insert(out.end(), run.begin(), run.begin() + static_cast<std::ptrdiff_t>(runLength));
      runLength = 0;
    }
  };

  std::size_t i = 0;
  while (i < n) {
    const Match best = chains.Longest(i);
    const std::size_t bestLength = best.length;
    const std::ptrdiff_t bestDistance = best.distance;
    if (bestLength >= kMinMatch) {
      flushRun();
      const auto code =
          static_cast<std::uint32_t>(0x8000u | (static_cast<std::uint32_t>(bestDistance) << 3) |
                                     static_cast<std::uint32_t>(bestLength - kMinMatch));
      out.push_back(static_cast<std::uint8_t>(code >> 8));
      out.push_back(static_cast<std::uint8_t>(code));
      for (std::size_t k = 0; k < bestLength; ++k) chains.Insert(i + k);
      i += bestLength;
    } else if (NeedsEscape(p[i])) {
      run[runLength++] = p[i];
      if (runLength == run.size()) flushRun();
      chains.Insert(i);
      ++i;
    } else if (p[i] == ' ' && i + 1 < n && p[i + 1] >= 0x40 && p[i + 1] <= 0x7F) {
      flushRun();
      out.push_back(static_cast<std::uint8_t>(p[i + 1] ^ 0x80));
      chains.Insert(i);
      chains.Insert(i + 1);
      i += 2;
    } else if (runLength > 0) {
      // A plain byte costs one byte inside a literal run too, and keeping
      // the run open spares a count byte if more escaped bytes follow.
      run[runLength++] = p[i];
      if (runLength == run.size()) flushRun();
      chains.Insert(i);
      ++i;
    } else {
      out.push_back(p[i]);
      chains.Insert(i);
      ++i;
    }
  }
  flushRun();
  return out;
}

}  // namespace greedy
