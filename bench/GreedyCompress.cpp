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

// The compressor's state: the hash chains over what has been read, the
// literal run still open, and the output.
class Encoder {
 public:
  explicit Encoder(std::string_view text)
      : p_(reinterpret_cast<const std::uint8_t*>(text.data())),
        n_(text.size()),
        head_(std::size_t{1} << kHashBits, -1) {
    out_.reserve(n_ + n_ / 8 + 8);
  }

  std::vector<std::uint8_t> Run() {
    std::size_t i = 0;
    while (i < n_) i += Step(i);
    FlushRun();
    return std::move(out_);
  }

 private:
  // Codes what starts at `i`; returns how many bytes it took.
  std::size_t Step(std::size_t i) {
    const Match best = LongestMatch(i);
    if (best.length >= kMinMatch) {
      FlushRun();
      const auto code =
          static_cast<std::uint32_t>(0x8000u | (static_cast<std::uint32_t>(best.distance) << 3) |
                                     static_cast<std::uint32_t>(best.length - kMinMatch));
      out_.push_back(static_cast<std::uint8_t>(code >> 8));
      out_.push_back(static_cast<std::uint8_t>(code));
      for (std::size_t k = 0; k < best.length; ++k) Insert(i + k);
      return best.length;
    }
    if (p_[i] == ' ' && i + 1 < n_ && p_[i + 1] >= 0x40 && p_[i + 1] <= 0x7F) {
      FlushRun();
      out_.push_back(static_cast<std::uint8_t>(p_[i + 1] ^ 0x80));
      Insert(i);
      Insert(i + 1);
      return 2;
    }
    // A plain byte costs one byte inside a literal run too, and keeping
    // the run open spares a count byte if more escaped bytes follow.
    if (NeedsEscape(p_[i]) || runLength_ > 0) {
      run_[runLength_++] = p_[i];
      if (runLength_ == run_.size()) FlushRun();
    } else {
      out_.push_back(p_[i]);
    }
    Insert(i);
    return 1;
  }

  Match LongestMatch(std::size_t i) const {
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

  void Insert(std::size_t pos) {
    if (pos + kMinMatch > n_) return;
    const std::uint32_t h = Hash3(p_ + pos);
    prev_[pos % kWindowSlots] = head_[h];
    head_[h] = static_cast<std::int32_t>(pos);
  }

  void FlushRun() {
    if (runLength_ == 0) return;
    out_.push_back(static_cast<std::uint8_t>(runLength_));
    out_.insert(out_.end(), run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(runLength_));
    runLength_ = 0;
  }

  const std::uint8_t* p_;
  std::size_t n_;
  std::vector<std::int32_t> head_;
  std::array<std::int32_t, kWindowSlots> prev_{};
  std::array<std::uint8_t, 8> run_{};
  std::size_t runLength_ = 0;
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> Compress(std::string_view text) { return Encoder(text).Run(); }

}  // namespace greedy
