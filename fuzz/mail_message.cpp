// The mail message builder on any subject, alias and body: the header block ends
// at the first blank line, every line ends in CRLF, and no header line is longer
// than the limit of 998 characters.
#include <chrono>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "output/mail/MailMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  auto parts = fuzz::SplitInput(data, size, 4);
  OutgoingMessage message;
  message.recipientName = std::string(parts[0]);
  message.subject = std::string(parts[1]);
  message.requestReceipt = !parts[2].empty();
  message.body = std::string(parts[3]);
  IsMailAddress(parts[0]);
  BuiltMessage built = BuildMailMessage(message, "desk@example.com", "forms@example.com",
                                        std::chrono::system_clock::time_point{});
  const std::string& text = built.text;
  size_t headerEnd = text.find("\r\n\r\n");
  if (headerEnd == std::string::npos) std::abort();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) std::abort();
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) std::abort();
  }
  size_t start = 0;
  while (start < headerEnd) {
    size_t end = text.find("\r\n", start);
    if (end - start > 998) std::abort();
    // A header line is a field or the folded continuation of one.
    if (end > start && text[start] != ' ' && text[start] != '\t' &&
        text.substr(start, end - start).find(':') == std::string::npos)
      std::abort();
    start = end + 2;
  }
  return 0;
}
