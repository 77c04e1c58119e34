#pragma once
// A profile text read in one pass, line by line, for a reader that wants the keys
// of many sections of a large file at once (composing a form from its store):
// each byte is looked at once, 64 at a time, for the line breaks, "=", NUL and the
// bytes beyond ASCII, instead of a pass for the section headers and then one for
// the lines of each section. Every line is read by the rules of ProfileLine.h, so
// a section's keys come out as ProfileSections gives them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ProfileLine.h"
#include "platform/Text.h"

namespace qv {

class ProfileScan {
 public:
  enum class Line : uint8_t {
    End,      // no line is left
    Header,   // a section header line
    Key,      // a key line of the section the last header began
    NotUtf8,  // a line that is not UTF-8, in bytes that were to be checked
  };
  // `checkUtf8`: the bytes are a file's as read, which are its text only when every
  // line is UTF-8 (ProfileText); the first line that is not ends the walk with
  // NotUtf8, and the text must be decoded and read again. Without it the text has
  // been decoded already.
  ProfileScan(std::string_view text, bool checkUtf8);
  // The next header or key line: a header gives its name, a key its name as written
  // (trimmed) and its value as read (trimmed, unquoted). Blank lines, comments and
  // lines without "=" are passed over. The views point into the text.
  Line Next(std::string_view& name, std::string_view& value);
  // The next header line; the key lines before it are passed over unread.
  Line NextHeader(std::string_view& name);

 private:
  static constexpr size_t kBlock = 64;
  static constexpr size_t kNone = std::string_view::npos;
  // A line: where it begins and ends (at its break or the text's end), its first
  // "=" and first NUL (npos for none), and whether a byte of it is beyond ASCII.
  struct Span {
    size_t start, end, eq, nul;
    bool wide;
  };
  // What is marked in 64 bytes, a bit for each byte: breaks (CR, LF), "=", and the
  // rare bytes a line is looked at again for (NUL, beyond ASCII). A CR LF is two
  // breaks with an empty line between them, which reads as nothing.
  struct Marks {
    uint64_t breaks = 0, eqs = 0, rare = 0;
  };
  static Marks MarksAt(std::string_view text, size_t base);
  bool NextLine(Span& line);
  bool LongLine(Span& line);
  void Advance();
  void FindRare(Span& line) const;
  // The first non-blank byte of the line's text (which ends at a NUL), or npos for
  // a line that is passed over; false when the line is not UTF-8.
  bool Read(const Span& line, size_t& first, size_t& textEnd);
  // The text from `begin` to `end`, both within it.
  std::string_view Piece(size_t begin, size_t end) const { return {text_.data() + begin, end - begin}; }

  std::string_view text_;
  bool checkUtf8_, notUtf8_ = false;
  size_t pos_ = 0;   // where the next line begins
  size_t base_ = 0;  // where the block whose marks are loaded begins
  // That block's marks from pos_ on: the ones before it are cleared line by line.
  uint64_t breaks_ = 0, eqs_ = 0, rare_ = 0;
};

// The walk of every line, inlined into the reader that calls it for each key.

// The lines of a block are taken break by break from its marks; a line that goes
// on past the block's end is followed in LongLine.
[[gnu::always_inline]] inline bool ProfileScan::NextLine(Span& line) {
  while (breaks_) {
    const uint64_t breaks = breaks_, upTo = breaks ^ (breaks - 1);  // the bits up to the first break
    const size_t start = pos_, end = base_ + static_cast<size_t>(__builtin_ctzll(breaks));
    const uint64_t eqs = eqs_ & upTo, rare = rare_ & upTo;
    breaks_ = breaks & (breaks - 1);
    eqs_ &= ~upTo;
    rare_ &= ~upTo;
    pos_ = end + 1;
    if (start == end) continue;  // the LF of a CR LF, or an empty line: nothing to read
    line.start = start;
    line.end = end;
    line.eq = eqs ? base_ + static_cast<size_t>(__builtin_ctzll(eqs)) : kNone;
    line.nul = kNone;
    line.wide = false;
    if (rare) FindRare(line);
    return true;
  }
  return LongLine(line);
}

[[gnu::always_inline]] inline bool ProfileScan::Read(const Span& line, size_t& first, size_t& textEnd) {
  // Lines are checked one by one: a break is ASCII and ends any sequence, so the
  // text is UTF-8 as a whole exactly when each of its lines is.
  if (line.wide && checkUtf8_ && !IsValidUtf8(Piece(line.start, line.end))) {
    notUtf8_ = true;
    pos_ = text_.size();
    return false;
  }
  textEnd = line.nul < line.end ? line.nul : line.end;
  const char* const bytes = text_.data();
  first = line.start;
  while (first < textEnd && profileline::IsFileBlank(bytes[first])) ++first;
  if (first == textEnd || bytes[first] == ';') first = kNone;
  return true;
}

[[gnu::always_inline]] inline ProfileScan::Line ProfileScan::Next(std::string_view& name,
                                                                  std::string_view& value) {
  Span line;
  size_t first, textEnd;
  while (!notUtf8_ && NextLine(line)) {
    if (!Read(line, first, textEnd)) break;
    if (first == kNone) continue;
    if (text_[first] == '[') {
      name = profileline::SectionName(profileline::TrimView(Piece(first, textEnd)));
      return Line::Header;
    }
    if (line.eq >= textEnd) continue;  // no "=" before the text ends
    name = profileline::TrimView(Piece(line.start, line.eq));
    value = profileline::UnquotedView(profileline::TrimView(Piece(line.eq + 1, textEnd)));
    return Line::Key;
  }
  return notUtf8_ ? Line::NotUtf8 : Line::End;
}

}  // namespace qv
