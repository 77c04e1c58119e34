/*
 * Walks a profile text line by line over bit masks, one bit per byte of the current block, that
 * mark line breaks, "=" signs and rare bytes (a NUL or a byte beyond ASCII). The constructor marks
 * the first block and Advance the next one. A line that ends at a break takes its own bits out of
 * the masks, so the lowest bits left belong to the text after it.
 */
#include "platform/ProfileScan.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

using namespace profileline;

ProfileScan::ProfileScan(std::string_view text, bool checkUtf8) : text_(text), checkUtf8_(checkUtf8) {
  const Marks marks = MarksAt(text_, 0);
  breaks_ = marks.breaks;
  eqs_ = marks.eqs;
  rare_ = marks.rare;
}

inline ProfileScan::Marks ProfileScan::MarksAt(std::string_view text, size_t base) {
  Marks marks;
  // Comes before the subtraction, which would wrap around for a base past the end; an empty text
  // also leaves here.
  if (base >= text.size()) return marks;  // past the end nothing is marked
  const size_t left = text.size() - base;
  const char* bytes = text.data() + base;
  // The last bytes are copied into a block of zeros, whose NULs past the end are
  // then masked off.
  alignas(16) char tail[kBlock];
  if (left < kBlock) {
    std::memset(tail, 0, sizeof tail);
    std::memcpy(tail, bytes, left);
    bytes = tail;
  }
#if defined(__SSE2__)
  const __m128i lfs = _mm_set1_epi8('\n'), crs = _mm_set1_epi8('\r'), eqChars = _mm_set1_epi8('='),
                zeros = _mm_setzero_si128();
#pragma GCC unroll 4
  for (unsigned k = 0; k < kBlock / 16; ++k) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
    const unsigned shift = 16 * k;
    // Each group of 16 bytes gives 16 bits, moved to its place in the block: byte 5 of the third
    // group becomes bit 37.
    auto bits = [shift](__m128i set) {
      return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(set))) << shift;
    };
    marks.breaks |= bits(_mm_or_si128(_mm_cmpeq_epi8(block, lfs), _mm_cmpeq_epi8(block, crs)));
    marks.eqs |= bits(_mm_cmpeq_epi8(block, eqChars));
    // The sign bit is set in a byte beyond ASCII and in a NUL's all-ones compare.
    marks.rare |= bits(_mm_or_si128(block, _mm_cmpeq_epi8(block, zeros)));
  }
#else
  for (unsigned i = 0; i < kBlock; ++i) {
    const char c = bytes[i];
    const uint64_t bit = uint64_t{1} << i;
    if (c == '\n' || c == '\r') marks.breaks |= bit;
    if (c == '=') marks.eqs |= bit;
    if (c == '\0' || static_cast<unsigned char>(c) >= 0x80) marks.rare |= bit;
  }
#endif
  if (left < kBlock) {
    // With 3 bytes left this is binary 111; without it the zero padding would count as NULs in the
    // text.
    const uint64_t inText = (uint64_t{1} << left) - 1;
    marks.breaks &= inText;
    marks.eqs &= inText;
    marks.rare &= inText;
  }
  return marks;
}

inline void ProfileScan::Advance() {
  base_ += kBlock;
  const Marks marks = MarksAt(text_, base_);
  breaks_ = marks.breaks;
  eqs_ = marks.eqs;
  rare_ = marks.rare;
}

// Only sets what it finds, so the caller resets nul and wide first.
void ProfileScan::FindRare(Span& line) const {
  for (size_t i = line.start; i < line.end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text_[i]);
    if (c == 0 && line.nul == kNone) line.nul = i;
    if (c >= 0x80) line.wide = true;
  }
}

// The rest of the block holds no break: the line goes on into the blocks after it,
// or ends with the text.
bool ProfileScan::LongLine(Span& line) {
  if (pos_ >= text_.size()) return false;
  line.start = pos_;
  line.eq = line.nul = kNone;
  line.wide = false;
  bool rare = false;
  for (;;) {
    // Only the first "=" splits a line; later ones belong to the value.
    if (line.eq == kNone && eqs_) line.eq = base_ + static_cast<size_t>(__builtin_ctzll(eqs_));
    rare = rare || rare_ != 0;
    if (base_ + kBlock >= text_.size()) {
      line.end = pos_ = text_.size();
      breaks_ = eqs_ = rare_ = 0;
      break;
    }
    Advance();
    if (!breaks_) continue;
    // All bits up to and including the lowest break: breaks 101000 give 001111.
    const uint64_t upTo = breaks_ ^ (breaks_ - 1);
    if (line.eq == kNone && (eqs_ & upTo))
      line.eq = base_ + static_cast<size_t>(__builtin_ctzll(eqs_ & upTo));
    rare = rare || (rare_ & upTo) != 0;
    line.end = base_ + static_cast<size_t>(__builtin_ctzll(breaks_));
    pos_ = line.end + 1;
    // Drops only this break, so the LF of a CRLF stays marked.
    breaks_ &= breaks_ - 1;
    eqs_ &= ~upTo;
    rare_ &= ~upTo;
    break;
  }
  if (rare) FindRare(line);
  return true;
}

ProfileScan::Line ProfileScan::NextHeader(std::string_view& name) {
  Span line;
  size_t first, textEnd;
  while (!notUtf8_ && NextLine(line)) {
    if (!Read(line, first, textEnd)) break;
    if (first == kNone || text_[first] != '[') continue;
    name = SectionName(TrimView(Piece(first, textEnd)));
    return Line::Header;
  }
  // Once a line has failed the check, further calls read nothing and give NotUtf8 again.
  return notUtf8_ ? Line::NotUtf8 : Line::End;
}

}  // namespace qv
