#pragma once
// Text helpers shared by every layer: trimming, letter case, the conversions of
// numbers written as text, and UTF-8 / Windows-1252 handling.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Removes blanks (spaces only, as the form routines mean it) from both ends.
std::string TrimBlanks(std::string_view text);
// Removes spaces and tabs from both ends (the profile-file rule).
std::string TrimSpace(std::string_view text);

// Upper / lower case of ASCII and Latin-1 letters in UTF-8 text.
std::string ToUpper(std::string_view text);
// ToUpper(text) appended to `out`, for a caller that reuses one buffer.
void AppendUpper(std::string& out, std::string_view text);
std::string ToLower(std::string_view text);
// The text as an identifier of lower-case ASCII letters, digits and "_": runs of
// anything else become one "_", Latin-1 letters their ASCII spelling ("Straße" is
// strasse), and a leading digit gets an "f" ("2nd floor" is f2nd_floor); empty
// when nothing of it can be used.
std::string AsciiIdentifier(std::string_view text);
// Upper case of the ASCII letters only, as names in a profile file compare.
std::string UpperAscii(std::string_view text);

// The number at the start of a text: leading blanks skipped, optional sign,
// digits, an optional decimal part and exponent; anything after is ignored.
// A text that does not start with a number gives 0.
double LeadingNumber(std::string_view text);

// Rounds to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double value);

// The leading number rounded half-to-even; 0 where it lies outside the 16-bit range.
int16_t LeadingInt16(std::string_view text);

// The whole text (blanks around it ignored) as a number rounded half-to-even to
// a 16-bit value; nothing when it is not a number as a whole or out of range.
std::optional<int16_t> WholeInt16(std::string_view text);

// Where the next line break (CR or LF) is at or after `from`; npos for none.
size_t FindLineBreak(std::string_view text, size_t from = 0);

// Calls take(line, eol) for each line of a text in order: CRLF ends a line, and
// so does a lone CR or LF; a break after the last line adds no empty line. `eol`
// is the line's own break, empty for a last line without one.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = FindLineBreak(text, start);
    if (end == std::string_view::npos) {
      take(text.substr(start), std::string_view());
      return;
    }
    const size_t eolLength = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    take(text.substr(start, end - start), text.substr(end, eolLength));
    start = end + eolLength;
  }
}

// One line of a text, its line break kept apart so that a rewrite can keep it.
struct TextLine {
  std::string_view content;
  std::string_view eol;  // CRLF, a lone CR or LF; empty for a last line without one
};
// The lines of a text, as ForEachLine gives them.
std::vector<TextLine> SplitLines(std::string_view text);

// UTF-8 validity, and conversion of Windows-1252 bytes to UTF-8.
bool IsValidUtf8(std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 text as Windows-1252 bytes; nothing when a character has no Windows-1252 byte.
// The five bytes Windows-1252 leaves unassigned come back from U+0081, U+008D,
// U+008F, U+0090 and U+009D, which is what Cp1252ToUtf8 makes of them.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// One line of a file in UTF-8 or Windows-1252: valid UTF-8 is taken as it is,
// anything else as Windows-1252, so a stray byte spoils no more than its own line.
std::string DecodeLine(std::string_view bytes);

// The byte-order marks a text file may begin with.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

// UTF-16 bytes (no byte-order mark; an odd last byte is ignored) as UTF-8. An
// unpaired surrogate becomes U+FFFD, unless `keepUnpaired` asks for it to be kept
// as its own three-byte sequence (not valid UTF-8) so that Utf8ToUtf16 can give
// back the very same bytes.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool keepUnpaired = false);
// UTF-8 text as UTF-16 bytes (no byte-order mark); a byte that starts no valid
// character becomes U+FFFD, a kept surrogate its own code unit.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);

// A whole text file as UTF-8: UTF-16 with a byte-order mark decoded, a UTF-8
// byte-order mark dropped, then each line decoded on its own (DecodeLine).
std::string DecodeFileText(std::string_view bytes);

// Number of characters (code points) of UTF-8 text.
size_t CharCount(std::string_view utf8);
// The first `chars` characters of UTF-8 text; never splits a character.
std::string FirstChars(std::string_view utf8, size_t chars);

}  // namespace qv
