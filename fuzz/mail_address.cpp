// The sender address parser on any text: a text it takes is one mailbox whose
// address is plain, whose display name is one clean UTF-8 line, and which the
// header it is written as (ASCII only, folded only between words, no line over the
// limit of 998 characters) gives back unchanged.
#include <cstdlib>
#include <string>

#include "output/mail/MailMessage.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<Mailbox> parsed = ParseMailbox(text);
  if (!parsed) return 0;
  if (!IsMailAddress(parsed->address)) std::abort();
  for (unsigned char c : parsed->name)
    if (c < 32 || c == 127) std::abort();
  if (!IsValidUtf8(parsed->name)) std::abort();
  const std::string header = FormatMailbox(*parsed);
  size_t start = 0;
  for (size_t i = 0; i < header.size(); ++i) {
    if (static_cast<unsigned char>(header[i]) >= 0x80) std::abort();
    if (header[i] == '\n') {
      if (i == 0 || header[i - 1] != '\r' || i + 1 >= header.size() ||
          (header[i + 1] != ' ' && header[i + 1] != '\t'))
        std::abort();  // a line break is only ever a fold
      start = i + 1;
    } else if (i + 1 - start > 998) {
      std::abort();
    }
  }
  const std::optional<Mailbox> again = ParseMailbox(OneLineHeaderValue(header));
  if (!again || again->address != parsed->address) std::abort();
  // A name in encoded words is not compared: GMime's decoder joins adjacent base64
  // words before decoding and loses what follows a padded one, which readers that
  // decode each word alone (Python's e-mail package, the tests' reader) do not.
  bool ascii = true;
  for (unsigned char c : parsed->name) ascii = ascii && c < 0x80;
  if (ascii && header.find("=?") == std::string::npos && again->name != parsed->name) std::abort();
  return 0;
}
