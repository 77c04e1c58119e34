/*
 * Turns the raw bytes of files and fields into UTF-8 text and back, and answers small questions
 * about such text: where a line ends, which number it starts with, what it looks like in another
 * case. The functions keep no state between calls; they take views and most return a new string.
 * File bytes enter through DecodeFileText, which picks UTF-16, UTF-8 or a line-by-line fallback to
 * Windows-1252. The conversions rest on two helpers, NextCodePoint to read a character and
 * AppendUtf8 to write one. Hot loops look at whole words first and go byte by byte only where a
 * word holds something special.
 */
#include "platform/Text.h"

#include <bit>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

std::string TrimBlanks(std::string_view text) {
  // Only spaces count, so a tab at either end stays. A text of nothing but spaces has to leave
  // before the length is worked out, since e - b + 1 means nothing without a first character.
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// Three loops share `i`, each taking over where the wider one before it had too few bytes left. A
// block is read only when it lies wholly within the text, so nothing past the view's end is
// touched. A `from` at or beyond the end gives npos.
size_t FindLineBreak(std::string_view text, size_t from) {
  const char* const data = text.data();
  const size_t size = text.size();
  size_t i = from;
  // Lines of stored values run to dozens of bytes: most of a file is passed over
  // a block at a time, and the break is then found in its block by its bit.
#if defined(__SSE2__)
  const __m128i lfs = _mm_set1_epi8('\n'), crs = _mm_set1_epi8('\r');
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lfs), _mm_cmpeq_epi8(block, crs)));
    // Bit k of the mask stands for byte i + k, so the lowest set bit is the earliest break,
    // whether CR or LF.
    if (found != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
  }
#endif
  // Eight bytes at a time: a byte equal to CR or LF is a zero byte of the word
  // xor'ed with that byte repeated, and the lowest such byte sets the lowest bit.
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    const uint64_t lf = word ^ (kOnes * '\n'), cr = word ^ (kOnes * '\r');
    // The subtraction can borrow into higher bytes and mark one falsely, but only above a byte
    // that truly matched, so just the lowest mark may be relied on. For "ab\n" at the start of a
    // word that mark is bit 23, and 23 / 8 gives byte 2.
    const uint64_t found = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs;
    if (found == 0) continue;
    if constexpr (std::endian::native == std::endian::little)
      return i + static_cast<size_t>(__builtin_ctzll(found) / 8);
    // On a big-endian machine the first byte in memory is the highest of the word, where a false
    // mark could sit, so the byte loop below looks through this word again.
    break;
  }
  for (; i < size; ++i)
    if (data[i] == '\n' || data[i] == '\r') return i;
  return std::string_view::npos;
}

// The same steps as TrimBlanks with the tab added. A CR or LF is not trimmed, so a line should
// have lost its break before it comes here.
std::string TrimSpace(std::string_view text) {
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(" \t");
  return std::string(text.substr(b, e - b + 1));
}

namespace {

// Latin-1 letters in UTF-8 are C3 80..C3 BF; upper case C3 80..C3 9E (not 97),
// lower case C3 A0..C3 BE (not B7).
void ChangeCaseFrom(std::string& out, size_t from, bool upper) {
  // Eight ASCII characters at a time: adding 0x80 - c to a byte below 0x80 sets its
  // high bit exactly when it is c or above, and never carries into the next byte.
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  // For upper case the two addends are 0x1F and 0x05: 'a' + 0x1F is 0x80 and 'z' + 0x05 is 0x7F,
  // so a letter from a to z gets the high bit from the first sum and not from the second. '{' gets
  // it from both and is left out.
  const uint64_t first = kOnes * (0x80 - (upper ? 'a' : 'A')),
                 pastLast = kOnes * (0x80 - (upper ? 'z' : 'Z') - 1);
  size_t i = from;
  for (; i + 8 <= out.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, out.data() + i, sizeof word);
    if ((word & kHighs) != 0) break;  // a letter beyond ASCII may follow: one by one from here
    const uint64_t letters = (word + first) & ~(word + pastLast) & kHighs;
    word ^= letters >> 2;  // 0x80 >> 2 is the bit that tells the two cases apart
    std::memcpy(out.data() + i, &word, sizeof word);
  }
  // Takes the tail and everything from the first word with a byte beyond ASCII. The words before
  // were pure ASCII, so no two-byte letter is cut at this point. Only one byte of a letter changes
  // and the length stays the same, which lets the work be done in place.
  for (; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      if (upper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
      if (!upper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      // The cases lie 0x20 apart: é is C3 A9 and becomes C3 89. The division sign (B7) has no
      // case, and ÿ (BF) is left as it is because its capital lies outside Latin-1.
      if (upper && d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
      if (!upper && d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      // Steps over the second byte of the pair, which has been dealt with whether it changed or
      // not.
      ++i;
    }
  }
}

std::string ChangeCase(std::string_view text, bool upper) {
  std::string out(text);
  ChangeCaseFrom(out, 0, upper);
  return out;
}

}  // namespace

std::string ToUpper(std::string_view text) { return ChangeCase(text, true); }
void AppendUpper(std::string& out, std::string_view text) {
  // Remembered before the append so that only the new part changes case; what the buffer held
  // already is left as it was.
  const size_t from = out.size();
  out.append(text);
  ChangeCaseFrom(out, from, true);
}
std::string ToLower(std::string_view text) { return ChangeCase(text, false); }

// Bytes beyond ASCII pass unchanged, so "é" stays as it is here while ToUpper would change it.
// Names that differ only in the case of such a letter therefore remain different.
std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  // The lines are views into `text`, not copies, so the caller must keep the text alive and
  // unchanged while it uses them.
  ForEachLine(text, [&](std::string_view content, std::string_view eol) { lines.push_back({content, eol}); });
  return lines;
}

// Copies just the characters that belong to a plain decimal number and gives strtod that copy, so
// forms such as "0x10" or "inf" never reach it: "0x10" reads as 0 and "12 kg" as 12.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      number += text[i++];
      ++digits;
    }
  }
  // Digits on both sides of the point count together, so "5." and ".5" are numbers while a lone
  // sign or point gives 0.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // The exponent is gathered apart and joined only once it has a digit. In "3em" the "e" is thus
    // taken as text after the number, and the result is 3.
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    size_t expDigits = 0;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exponent += text[j++];
      ++expDigits;
    }
    if (expDigits > 0) number += exponent;
  }
  double value = std::strtod(number.c_str(), nullptr);
  // A number too large for a double, such as "1e999", comes back from strtod as infinity and
  // counts as 0.
  return std::isfinite(value) ? value : 0;
}

// nearbyint follows the thread's floating-point rounding mode, which by default is to nearest with
// ties to even: 2.5 gives 2 and 3.5 gives 4. Code that changes the mode changes this result too.
double RoundHalfEven(double value) { return std::nearbyint(value); }

int16_t LeadingInt16(std::string_view text) {
  double r = RoundHalfEven(LeadingNumber(text));
  // The range is checked after rounding and before the cast, which is undefined for a value that
  // does not fit. So 32767.4 is kept as 32767, while 32767.5 rounds to 32768 and gives 0.
  if (r < -32768 || r > 32767) return 0;
  return static_cast<int16_t>(r);
}

std::optional<int16_t> WholeInt16(std::string_view text) {
  // strtod needs a text that ends in NUL, which a view does not promise; the trimmed copy provides
  // it and takes trailing blanks away, so that `end` must meet the end of the copy exactly.
  std::string t = TrimSpace(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !std::isfinite(value)) return std::nullopt;
  // Hex, "inf" and "nan" forms of strtod are no numbers here.
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' ||
          c == 'E'))
      return std::nullopt;
  double r = RoundHalfEven(value);
  if (r < -32768 || r > 32767) return std::nullopt;
  return static_cast<int16_t>(r);
}

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes, kept as U+0080 + n.
constexpr uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to four bytes by the size of the code point: U+20AC becomes E2 82 AC. It checks
// nothing, so a surrogate comes out in its three-byte form, which Utf16ToUtf8 relies on when it
// keeps unpaired ones.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The character at s[i] and its length in bytes. `allowSurrogates` accepts the
// three-byte form of U+D800..U+DFFF; nothing when the bytes start no character.
std::optional<uint32_t> NextCodePoint(std::string_view s, size_t i, size_t& length, bool allowSurrogates) {
  // `i` must lie within the text. `length` is set only on success, so a caller that goes on after
  // a failure has to give it a value beforehand.
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t cp;
  if (c < 0x80) {
    length = 1;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    n = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3;
    cp = c & 0x07;
  } else {
    return std::nullopt;
  }
  for (size_t k = 1; k <= n; ++k) {
    if (i + k >= s.size()) return std::nullopt;
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (d & 0x3F);
  }
  // A character must use its shortest form: C0 80 would decode to 0 and is refused, as is whatever
  // exceeds U+10FFFF. This keeps one byte spelling for each character.
  if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
      (!allowSurrogates && cp >= 0xD800 && cp <= 0xDFFF))
    return std::nullopt;
  length = n + 1;
  return cp;
}

// Writes exactly two bytes, so `unit` must be below 0x10000; larger code points have to be split
// into surrogates first.
void AppendUnit(std::string& out, uint32_t unit, bool bigEndian) {
  char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
  if (bigEndian) {
    out += hi;
    out += lo;
  } else {
    out += lo;
    out += hi;
  }
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // Plain ASCII 32 bytes at a time, then eight.
    if (i + 32 <= s.size()) {
      // Or-ing the four words lets one test cover 32 bytes, since a single high bit anywhere
      // survives. The position stands at the start of a character on each turn, so skipping ASCII
      // cannot land inside a sequence.
      uint64_t chunks[4];
      std::memcpy(chunks, s.data() + i, sizeof chunks);
      if (((chunks[0] | chunks[1] | chunks[2] | chunks[3]) & 0x8080808080808080ULL) == 0) {
        i += 32;
        continue;
      }
    }
    if (i + 8 <= s.size()) {
      uint64_t chunk;
      std::memcpy(&chunk, s.data() + i, 8);
      if ((chunk & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(s[i]) < 0x80) {  // the few bytes at the end of a short line
      ++i;
      continue;
    }
    size_t length = 0;
    if (!NextCodePoint(s, i, length, false)) return false;
    i += length;
  }
  return true;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (unsigned char c : bytes) {
    uint32_t cp = c;
    // Outside 0x80..0x9F a byte equals its code point. Within it the table decides: 0x80 becomes
    // U+20AC, while 0x81 has no entry and stays U+0081.
    if (c >= 0x80 && c <= 0x9F) cp = kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : c;
    AppendUtf8(out, cp);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    size_t length = 1;
    std::optional<uint32_t> cp = NextCodePoint(utf8, i, length, false);
    if (!cp) return std::nullopt;
    i += length;
    if (*cp < 0x80 || *cp >= 0xA0) {
      if (*cp > 0xFF) {
        // Above U+00FF only the characters of the table have a byte. The zero entries cannot match
        // here, as the code point is known to be larger.
        int found = -1;
        for (int k = 0; k < 32; ++k)
          if (kCp1252High[k] == *cp) found = k;
        if (found < 0) return std::nullopt;
        out += static_cast<char>(0x80 + found);
      } else {
        out += static_cast<char>(*cp);
      }
    } else if (kCp1252High[*cp - 0x80] == 0) {
      out += static_cast<char>(*cp);  // an unassigned byte, as Cp1252ToUtf8 kept it
    } else {
      // U+0080, for example, is refused because byte 0x80 already means the euro sign and would
      // read back as a different character.
      return std::nullopt;
    }
  }
  return out;
}

std::string DecodeLine(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool keepUnpaired) {
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&](size_t i) -> uint32_t {
    auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
  };
  size_t units = bytes.size() / 2;
  for (size_t u = 0; u < units; ++u) {
    uint32_t unit = unitAt(2 * u);
    if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
      uint32_t low = unitAt(2 * (u + 1));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200, which is
        // U+1F600. The extra step of `u` then passes over the low half.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        ++u;
        continue;
      }
    }
    // Reached by a high half without a low one after it, and by a low half on its own. In the
    // first case the following unit is not consumed and is read in its own right next.
    if (unit >= 0xD800 && unit <= 0xDFFF && !keepUnpaired) unit = 0xFFFD;
    AppendUtf8(out, unit);
  }
  return out;
}

std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  size_t i = 0;
  while (i < utf8.size()) {
    // The 1 stands when NextCodePoint fails, so one byte is skipped and the loop moves on. A
    // sequence cut short as E2 82 thus gives two U+FFFD, one for each byte.
    size_t length = 1;
    uint32_t cp = NextCodePoint(utf8, i, length, true).value_or(0xFFFD);
    i += length;
    if (cp >= 0x10000) {
      // Undoes the pairing in Utf16ToUtf8: U+1F600 leaves 0xF600, whose upper ten bits are 0x3D
      // and lower ten 0x200, giving D83D and DE00.
      cp -= 0x10000;
      AppendUnit(out, 0xD800 + (cp >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + (cp & 0x3FF), bigEndian);
    } else {
      AppendUnit(out, cp, bigEndian);
    }
  }
  return out;
}

std::string DecodeFileText(std::string_view bytes) {
  // The marks are tested first because they decide how all the other bytes are read. Unpaired
  // surrogates become U+FFFD on this path, so such a file cannot be rebuilt byte for byte from the
  // result.
  if (bytes.substr(0, 2) == kUtf16LeBom) return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.substr(0, 2) == kUtf16BeBom) return Utf16ToUtf8(bytes.substr(2), true);
  if (bytes.substr(0, 3) == kUtf8Bom) bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) return std::string(bytes);  // the common case, checked in one pass
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  while (!bytes.empty()) {
    // A CR LF is met as two breaks with an empty line between them. Each break byte is copied as
    // it stands, so the line endings come out unchanged.
    size_t end = bytes.find_first_of("\r\n");
    size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    out += DecodeLine(bytes.substr(0, end == std::string_view::npos ? bytes.size() : end));
    if (end != std::string_view::npos) out += bytes[end];
    bytes.remove_prefix(next);
  }
  return out;
}

// Counts the bytes that are not continuation bytes, one for each character of valid UTF-8. No
// validity check is made, and a stray continuation byte adds nothing.
size_t CharCount(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string FirstChars(std::string_view utf8, size_t chars) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      // The cut falls where the next character starts, so the last one kept has all its bytes. A
      // text with no more than `chars` characters runs through the loop and is returned whole.
      if (n == chars) return std::string(utf8.substr(0, i));
      ++n;
    }
  }
  return std::string(utf8);
}

std::string AsciiIdentifier(std::string_view label) {
  // The Latin-1 letters (U+00C0 to U+00FF) as ASCII: "Müller" is muller, "Straße" strasse.
  static constexpr const char* kLatin1[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
  std::string name;
  bool gap = false;
  auto letters = [&](std::string_view add) {
    if (add.empty()) {
      // A gap is only noted here and written once another letter follows, so a run gives one "_"
      // and none appears at either end: "Größe (cm)" becomes grosse_cm.
      gap = !name.empty();
      return;
    }
    if (gap) name += '_';
    gap = false;
    name += add;
  };
  for (size_t i = 0; i < label.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(label[i]);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      letters(std::string(1, static_cast<char>(c)));
    } else if (c >= 'A' && c <= 'Z') {
      letters(std::string(1, static_cast<char>(c - 'A' + 'a')));
    } else if (c == 0xC3 && i + 1 < label.size()) {
      // The second byte is consumed with the first. The multiplication and division signs have
      // empty entries in the table and so act as a gap like punctuation.
      const unsigned char next = static_cast<unsigned char>(label[++i]);
      letters(next >= 0x80 && next <= 0xBF ? kLatin1[next - 0x80] : "");
    } else {
      // A character of several bytes outside Latin-1 comes through here once for each byte, which
      // still makes a single gap.
      letters("");
    }
  }
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name = "f" + name;
  return name;
}

}  // namespace qv
