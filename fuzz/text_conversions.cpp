// The text conversions on any bytes: every result is valid UTF-8 where it must be,
// and the conversions that promise to give back the same bytes do.
#include <cstdlib>
#include <string>

#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::string line = DecodeLine(bytes);
  if (!IsValidUtf8(line)) std::abort();
  if (!IsValidUtf8(DecodeFileText(bytes))) std::abort();

  // Windows-1252 bytes read and written back are the same bytes.
  std::string fromCp1252 = Cp1252ToUtf8(bytes);
  std::optional<std::string> back = Utf8ToCp1252(fromCp1252);
  if (!back || *back != bytes) std::abort();

  for (bool bigEndian : {false, true}) {
    std::string_view even = bytes.substr(0, size - size % 2);
    if (!IsValidUtf8(Utf16ToUtf8(even, bigEndian))) std::abort();
    std::string kept = Utf16ToUtf8(even, bigEndian, true);
    if (Utf8ToUtf16(kept, bigEndian) != even) std::abort();
  }

  std::string upper = ToUpper(line), lower = ToLower(line);
  if (upper.size() != line.size() || lower.size() != line.size()) std::abort();
  size_t chars = CharCount(line);
  if (CharCount(FirstChars(line, chars / 2)) != chars / 2) std::abort();
  LeadingNumber(bytes);
  WholeInt16(bytes);
  TrimSpace(bytes);
  return 0;
}
