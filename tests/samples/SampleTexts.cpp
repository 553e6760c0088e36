/*
 * Builds repeatable sample texts from a seeded std::mt19937. Prose draws words with weights that
 * fall with their position in the list, and adds sentence breaks, commas, capitals and blank
 * lines. The other generators make random bytes, a shifting sweep of byte values, repeated
 * phrases, or text full of spaces. Each generator grows its text past the requested size and then
 * cuts it to exactly that many bytes, which can split a word or phrase.
 */
#include "SampleTexts.h"

#include <random>
#include <vector>

namespace samples {
namespace {

// A word's position in this list sets its weight in Prose: the first word is drawn most often.
const std::vector<std::string> kEnglish = {
    "the",       "of",      "and",     "to",      "a",        "in",       "that",     "is",
    "was",       "he",      "for",     "it",      "with",     "as",       "his",      "on",
    "be",        "at",      "by",      "I",       "this",     "had",      "not",      "are",
    "but",       "from",    "or",      "have",    "an",       "they",     "which",    "one",
    "you",       "were",    "her",     "all",     "she",      "there",    "would",    "their",
    "we",        "him",     "been",    "has",     "when",     "who",      "will",     "more",
    "no",        "if",      "out",     "so",      "said",     "what",     "up",       "its",
    "about",     "into",    "than",    "them",    "can",      "only",     "other",    "new",
    "some",      "could",   "time",    "these",   "two",      "may",      "then",     "do",
    "first",     "any",     "my",      "now",     "such",     "like",     "our",      "over",
    "man",       "me",      "even",    "most",    "made",     "after",    "also",     "did",
    "many",      "before",  "must",    "through", "back",     "years",    "where",    "much",
    "your",      "way",     "well",    "down",    "should",   "because",  "each",     "just",
    "those",     "people",  "how",     "too",     "little",   "state",    "good",     "very",
    "make",      "world",   "still",   "own",     "see",      "men",      "work",     "long",
    "get",       "here",    "between", "both",    "life",     "being",    "under",    "never",
    "day",       "same",    "another", "know",    "while",    "last",     "might",    "us",
    "great",     "old",     "year",    "off",     "come",     "since",    "against",  "go",
    "came",      "right",   "used",    "take",    "three",    "handheld", "document", "library",
    "morning",   "river",   "letter",  "garden",  "question", "evening",  "window",   "country",
    "afternoon", "station",
};

// Windows-1251 words written as escaped bytes, every one of them 0xE0 or above, so almost no byte
// of the prose is ASCII and no word is capitalised at a sentence start.
const std::vector<std::string> kRussian = {
    "\xE8",
    "\xE2",
    "\xED\xE5",
    "\xED\xE0",
    "\xFF",
    "\xF7\xF2\xEE",
    "\xEE\xED",
    "\xF1",
    "\xF1\xEA\xE0\xE7\xE0\xEB",
    "\xEA\xE0\xEA",
    "\xEF\xEE",
    "\xFD\xF2\xEE",
    "\xEE\xED\xE0",
    "\xEA",
    "\xED\xEE",
    "\xE4\xEB\xFF",
    "\xE6\xE5",
    "\xE2\xF1\xE5",
    "\xE3\xEE\xE4",
    "\xE4\xE5\xED\xFC",
    "\xF7\xE5\xEB\xEE\xE2\xE5\xEA",
    "\xE2\xF0\xE5\xEC\xFF",
    "\xE4\xEE\xEC",
    "\xF0\xE5\xEA\xE0",
    "\xEF\xE8\xF1\xFC\xEC\xEE",
    "\xE4\xEE\xEA\xF3\xEC\xE5\xED\xF2",
    "\xE1\xE8\xE1\xEB\xE8\xEE\xF2\xE5\xEA\xE0",
    "\xF3\xF2\xF0\xEE",
    "\xE2\xE5\xF7\xE5\xF0",
    "\xF1\xE0\xE4",
};

std::string Prose(const std::vector<std::string>& words, std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<double> weights;
  for (std::size_t rank = 0; rank < words.size(); ++rank)
    weights.push_back(1.0 / static_cast<double>(rank + 1));
  std::discrete_distribution<std::size_t> word(weights.begin(), weights.end());
  std::string text;
  bool sentenceStart = true;
  while (text.size() < size) {
    std::string next = words[word(random)];
    // Only ASCII lower-case letters are raised; a word starting with "I" or with a byte above 0x7F
    // is left as it is.
    if (sentenceStart && next[0] >= 'a' && next[0] <= 'z')
      next[0] = static_cast<char>(next[0] - 'a' + 'A');
    text += next;
    sentenceStart = false;
    // Out of 100, rolls 0-6 end a sentence, and a sixth of those also start a paragraph; rolls
    // 7-13 add a comma, and the rest a plain space.
    const auto roll = random() % 100;
    if (roll < 7) {
      text += ". ";
      sentenceStart = true;
      if (random() % 6 == 0) text += "\n\n";
    } else if (roll < 14) {
      text += ", ";
    } else {
      text += ' ';
    }
  }
  text.resize(size);
  return text;
}

}  // namespace

std::string EnglishProse(std::size_t size, unsigned seed) { return Prose(kEnglish, size, seed); }
std::string RussianProse1251(std::size_t size, unsigned seed) {
  return Prose(kRussian, size, seed);
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(size, '\0');
  // Keeps the low 8 bits of each 32-bit draw.
  for (char& c : text) c = static_cast<char>(random() & 0xFF);
  return text;
}

std::string EveryByteValueText(std::size_t size) {
  std::string text(size, '\0');
  // The sweep shifts by one every 256 bytes: i = 255 gives 255, i = 256 gives 1, and i = 511 wraps
  // to 0.
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i + i / 256) & 0xFF);
  return text;
}

std::string Repetitive(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  const char* phrases[] = {"<tr><td>", "</td></tr>\n", "0000", "abcabcab", "=====", "\x01\x02\x03"};
  std::string text;
  while (text.size() < size) {
    // Picks one of the six phrases evenly; one time in ten a capital letter A-Z follows it.
    text += phrases[random() % 6];
    if (random() % 10 == 0) text += static_cast<char>('A' + random() % 26);
  }
  text.resize(size);
  return text;
}

std::string ManySpaces(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    // Zero to eleven spaces go before each uniformly chosen English word, and a line break follows
    // one time in eight.
    text += std::string(random() % 12, ' ');
    text += kEnglish[random() % kEnglish.size()];
    if (random() % 8 == 0) text += '\n';
  }
  text.resize(size);
  return text;
}

}  // namespace samples
