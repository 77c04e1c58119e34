#pragma once
// Mail encrypted for the desk that receives it, as OpenPGP/MIME (RFC 3156): the
// message's whole MIME content (the text part, or the multipart/mixed with its
// data part) becomes one ASCII-armoured OpenPGP message inside a
// multipart/encrypted; the headers that route and name the form (To, From,
// Subject, Date, Message-ID) stay readable.
#include <string>
#include <string_view>
#include <vector>

#include "output/mail/MailService.h"

namespace qv {

struct FormFiles;

// What the settings and the form ask the mail to be encrypted to. A form that
// ships its own key is encrypted to that key alone.
struct EncryptionRequest {
  // The Mail section's EncryptTo, split at commas and semicolons: fingerprints or
  // mail addresses, looked up in the user's keyring (GNUPGHOME, else ~/.gnupg).
  std::vector<std::string> recipients;
  std::string keyFile;     // the Script section's EncryptKey, as written
  std::string formFolder;  // the folder the key file is named in: the form's own
  bool Asked() const { return !recipients.empty() || !keyFile.empty(); }
};
EncryptionRequest EncryptionAskedFor(FormFiles files);

struct SealResult {
  MailResult result;     // why it could not be done, in words that follow "due to"
  std::string armoured;  // the encrypted content, ASCII armour
};

// Encrypts a MIME entity for the request's keys. The form's key file is read from
// inside the form's folder only and imported into a keyring of its own that is
// removed afterwards; the user's keyring is only read. Plain data in and out: it
// may run on a worker thread.
SealResult SealContent(const EncryptionRequest& request, std::string_view content);

// The MIME content of a built message: its Content- headers, a blank line, its body.
std::string MimeContentOf(std::string_view builtText);

// The built message with its MIME content replaced by the multipart/encrypted that
// carries the armoured one; every other header stays where it was.
std::string WithSealedContent(std::string_view builtText, std::string_view armoured);

// Where the settings or the form ask for it, encrypts the message's content into
// `message.sealed` (the key work runs as long work). Fails, with nothing sealed,
// when it is asked for and cannot be done; does nothing when it is not asked for.
MailResult SealWhereAsked(MailContext context, FormFiles files, OutgoingMessage& message);

}  // namespace qv
