// The message builder's module: every call into GMime. It links GMime alone and
// none of the core; the engine checks and encodes what it hands over.
#include "output/mail/MailModule.h"

#include <gmime/gmime.h>

#include <cstring>
#include <mutex>

namespace qv::mail {
namespace {

// GMime sets up its tables once per process, before any thread asks for them.
void StartMime() {
  static std::once_flag started;
  std::call_once(started, [] { g_mime_init(); });
}

// Holds one GObject reference (or a GMime boxed value through its own free function).
template <typename T>
struct Held {
  T* p;
  void (*free)(T*);
  Held(T* held, void (*freeing)(T*)) : p(held), free(freeing) {}
  ~Held() {
    if (p) free(p);
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};
template <typename T>
Held<T> HoldObject(T* p) {
  return {p, [](T* q) { g_object_unref(q); }};
}

// CRLF line ends, as the message goes on the wire and into the Outbox.
Held<GMimeFormatOptions> WireFormat() {
  GMimeFormatOptions* options = g_mime_format_options_new();
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  return {options, &g_mime_format_options_free};
}

std::string Taken(char* text) {
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

// A mailbox for GMime, its display name encoded as UTF-8 when it is not ASCII.
InternetAddress* NewMailbox(const MimeMailbox& mailbox) {
  InternetAddress* address = internet_address_mailbox_new(
      mailbox.name.empty() ? nullptr : mailbox.name.c_str(), mailbox.address.c_str());
  internet_address_set_charset(address, "UTF-8");
  return address;
}

bool ReadMailbox(const std::string& text, std::string& name, std::string& address) {
  StartMime();
  Held<GMimeParserOptions> options{g_mime_parser_options_new(), &g_mime_parser_options_free};
  // GMime's strict address mode loses memory on some malformed texts; its loose
  // mode with the engine's checks refuses what matters (lists, groups, bad addresses).
  InternetAddressList* parsed = internet_address_list_parse(options.p, text.c_str());
  if (!parsed) return false;
  Held<InternetAddressList> list = HoldObject(parsed);
  if (internet_address_list_length(list.p) != 1) return false;
  InternetAddress* found = internet_address_list_get_address(list.p, 0);
  if (!INTERNET_ADDRESS_IS_MAILBOX(found)) return false;
  const char* addrSpec = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(found));
  if (!addrSpec) return false;
  const char* named = internet_address_get_name(found);
  name = named ? named : "";
  address = addrSpec;
  return true;
}

std::string WriteMailbox(const MimeMailbox& mailbox) {
  StartMime();
  Held<InternetAddress> address = HoldObject(NewMailbox(mailbox));
  Held<GMimeFormatOptions> format = WireFormat();
  return Taken(internet_address_to_string(address.p, format.p, TRUE));
}

// A base64 part of its own, named as an attachment.
void AddFilePart(GMimeMultipart* mixed, const char* major, const char* minor, const std::string& name,
                 std::string_view bytes) {
  Held<GMimePart> part = HoldObject(g_mime_part_new_with_type(major, minor));
  g_mime_part_set_filename(part.p, name.c_str());
  g_mime_object_set_disposition(GMIME_OBJECT(part.p), GMIME_DISPOSITION_ATTACHMENT);
  Held<GMimeStream> stream = HoldObject(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
  Held<GMimeDataWrapper> content =
      HoldObject(g_mime_data_wrapper_new_with_stream(stream.p, GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(part.p, content.p);
  g_mime_part_set_content_encoding(part.p, GMIME_CONTENT_ENCODING_BASE64);
  g_mime_multipart_add(mixed, GMIME_OBJECT(part.p));
}

// Each attached file after the text and the data, its name encoded (RFC 2231)
// where it is not plain ASCII.
void AddAttachmentParts(GMimeMultipart* mixed, const std::vector<MimeAttachment>& attachments) {
  for (const MimeAttachment& file : attachments) {
    const std::string type =
        file.contentType.empty() ? "application/octet-stream" : std::string(file.contentType);
    const size_t slash = type.find('/');
    const std::string major = type.substr(0, slash);
    const std::string minor = slash == std::string::npos ? "octet-stream" : type.substr(slash + 1);
    AddFilePart(mixed, major.c_str(), minor.c_str(), std::string(file.name), file.bytes);
  }
}

std::string WriteMessage(const MimeParts& parts) {
  StartMime();
  Held<GMimeMessage> mail = HoldObject(g_mime_message_new(FALSE));
  GMimeObject* headers = GMIME_OBJECT(mail.p);
  // The headers in the order a reader expects them, the recipient first.
  internet_address_list_add(g_mime_message_get_addresses(mail.p, GMIME_ADDRESS_TYPE_TO),
                            HoldObject(NewMailbox(parts.to)).p);
  internet_address_list_add(g_mime_message_get_addresses(mail.p, GMIME_ADDRESS_TYPE_FROM),
                            HoldObject(NewMailbox(parts.from)).p);
  g_mime_message_set_subject(mail.p, parts.subject.c_str(), "UTF-8");
  g_mime_object_append_header(headers, "Date", parts.date.c_str(), nullptr);
  g_mime_object_append_header(headers, "Message-ID", parts.messageId.c_str(), nullptr);
  if (!parts.receiptTo.empty())
    g_mime_object_append_header(headers, "Disposition-Notification-To", parts.receiptTo.c_str(), nullptr);

  // The body goes as the engine encoded it: what a receiver of an earlier copy
  // got stays byte for byte the same.
  Held<GMimeTextPart> part = HoldObject(g_mime_text_part_new_with_subtype("plain"));
  g_mime_object_set_content_type_parameter(GMIME_OBJECT(part.p), "charset", "UTF-8");
  const GMimeContentEncoding encoding =
      parts.quotedPrintable ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE : GMIME_CONTENT_ENCODING_7BIT;
  const bool textAlone = parts.dataPart.empty() && parts.attachments.empty();
  const size_t inGMime = textAlone ? 0 : parts.body.size();
  Held<GMimeStream> stream = HoldObject(g_mime_stream_mem_new_with_buffer(parts.body.data(), inGMime));
  Held<GMimeDataWrapper> content = HoldObject(g_mime_data_wrapper_new_with_stream(stream.p, encoding));
  g_mime_part_set_content(GMIME_PART(part.p), content.p);
  g_mime_part_set_content_encoding(GMIME_PART(part.p), encoding);
  if (parts.dataPart.empty() && parts.attachments.empty()) {
    g_mime_message_set_mime_part(mail.p, GMIME_OBJECT(part.p));
  } else {
    // The text part stays as it goes alone, byte for byte; the data and the files follow it.
    Held<GMimeMultipart> mixed = HoldObject(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.p, GMIME_OBJECT(part.p));
    if (!parts.dataPart.empty()) AddFilePart(mixed.p, "application", "json", "form.json", parts.dataPart);
    AddAttachmentParts(mixed.p, parts.attachments);
    g_mime_message_set_mime_part(mail.p, GMIME_OBJECT(mixed.p));
  }
  g_mime_object_append_header(headers, "X-Mailer", "Quorvane", nullptr);

  Held<GMimeFormatOptions> format = WireFormat();
  char* written = g_mime_object_to_string(headers, format.p);
  std::string text;
  const size_t length = written ? std::strlen(written) : 0;
  text.reserve(length + (textAlone ? parts.body.size() : 0));
  text.append(written ? written : "", length);
  g_free(written);
  // The whole message was once GMime's C string, which a NUL byte in the text
  // ended: the text still ends there, so the bytes sent stay the same.
  if (textAlone) text += std::string_view(parts.body).substr(0, parts.body.find('\0'));
  return text;
}

std::string DecodeHeaderText(const std::string& value) {
  StartMime();
  char* decoded = g_mime_utils_header_decode_text(nullptr, value.c_str());
  return decoded ? Taken(decoded) : value;
}

constexpr MailModule kModule{&ReadMailbox, &WriteMailbox, &WriteMessage, &DecodeHeaderText};

}  // namespace
}  // namespace qv::mail

extern "C" __attribute__((visibility("default"))) const qv::mail::MailModule* quorvane_mail_module() {
  return &qv::mail::kModule;
}
