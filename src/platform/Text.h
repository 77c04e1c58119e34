#pragma once
// Text helpers shared by every layer: trimming, letter case, the conversions of
// numbers written as text, and UTF-8 / Windows-1252 handling.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Removes blanks (spaces only, as the form routines mean it) from both ends.
std::string TrimBlanks(std::string_view text);
// Removes spaces and tabs from both ends (the profile-file rule).
std::string TrimSpace(std::string_view text);

// Upper / lower case of ASCII and Latin-1 letters in UTF-8 text.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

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

// UTF-8 validity, and conversion of Windows-1252 bytes to UTF-8.
bool IsValidUtf8(std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);
// Valid UTF-8 is returned as it is; anything else is read as Windows-1252.
std::string DecodeFileText(std::string_view bytes);

// Number of characters (code points) of UTF-8 text.
size_t CharCount(std::string_view utf8);
// The first `chars` characters of UTF-8 text; never splits a character.
std::string FirstChars(std::string_view utf8, size_t chars);

}  // namespace qv
