#include "output/mail/Encryption.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "output/mail/Gpgme.h"
#include "output/mail/MailMessage.h"
#include "output/mail/MailModuleLoader.h"
#include "output/mail/TransportShared.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "shell/Progress.h"
#include "store/FormFiles.h"
#include "store/Script.h"
#include "store/Settings.h"

namespace qv {

using namespace transports;

namespace {

// A key file is a few kilobytes; anything far larger is not one.
constexpr size_t kKeyFileLimit = 1 << 20;

SealResult Failed(MailReason reason, std::string detail = {}) {
  return {FailWithDetail(MailError::Failed, std::move(reason), std::move(detail)), {}};
}

SealResult EncryptionFailed(std::string detail) {
  return Failed(Because(QV_TEXT("MailFailure", "a failed encryption")), std::move(detail));
}

SealResult NoKeyFor(const std::string& named) {
  return Failed(Because(QV_TEXT("MailFailure", "no encryption key for %1 in your keyring"), {named}));
}

// ---- GPGME objects held for the length of one encryption ----

struct Context {
  const GpgmeLibrary& g;
  gpgme_ctx_t ctx = nullptr;
  explicit Context(const GpgmeLibrary& library) : g(library) {}
  ~Context() {
    if (ctx) g.release(ctx);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

struct Keys {
  const GpgmeLibrary& g;
  std::vector<gpgme_key_t> held;
  explicit Keys(const GpgmeLibrary& library) : g(library) {}
  ~Keys() {
    for (gpgme_key_t key : held) g.key_unref(key);
  }
  Keys(const Keys&) = delete;
  Keys& operator=(const Keys&) = delete;
};

// A keyring of the run's own for the form's key, so that the user's is never
// changed: a fresh private folder, removed with everything in it.
struct TemporaryHome {
  std::string path, error;
  TemporaryHome() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "quorvane-keys-XXXXXX").string();
    if (ec) pattern = "/tmp/quorvane-keys-XXXXXX";
    if (::mkdtemp(pattern.data())) {  // mode 0700
      path = pattern;
    } else {
      error = pattern + ": " + ErrorText(errno);
    }
  }
  ~TemporaryHome() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;
};

// ---- Which keys can take the form ----

enum class KeyState { Usable, Revoked, Expired, CannotEncrypt };

KeyState StateOf(gpgme_key_t key) {
  if (key->revoked) return KeyState::Revoked;
  if (key->expired) return KeyState::Expired;
  if (key->disabled || key->invalid) return KeyState::CannotEncrypt;
  if (key->can_encrypt) return KeyState::Usable;
  // The key lives, but the subkeys that encrypt do not: say what became of them.
  bool revoked = false, expired = false;
  for (gpgme_subkey_t sub = key->subkeys; sub; sub = sub->next) {
    if (!sub->can_encrypt) continue;
    revoked = revoked || sub->revoked;
    expired = expired || sub->expired;
  }
  return revoked ? KeyState::Revoked : expired ? KeyState::Expired : KeyState::CannotEncrypt;
}

// The key of `named` ("desk@example.org"), or with an empty name the form's own key.
SealResult Unusable(KeyState state, const std::string& named, std::string detail) {
  const bool form = named.empty();
  const char* text = nullptr;
  switch (state) {
    case KeyState::Revoked:
      text = form ? QV_TEXT("MailFailure", "the revoked encryption key of the form")
                  : QV_TEXT("MailFailure", "the revoked encryption key for %1");
      break;
    case KeyState::Expired:
      text = form ? QV_TEXT("MailFailure", "the expired encryption key of the form")
                  : QV_TEXT("MailFailure", "the expired encryption key for %1");
      break;
    default:
      text = form ? QV_TEXT("MailFailure", "an encryption key of the form that cannot encrypt")
                  : QV_TEXT("MailFailure", "an encryption key for %1 that cannot encrypt");
      break;
  }
  return Failed(Because(text, form ? std::vector<std::string>{} : std::vector<std::string>{named}),
                std::move(detail));
}

// A full fingerprint (40 or 64 hexadecimal digits, blanks and a leading 0x allowed),
// upper case without blanks; empty for anything else. Short key IDs are not taken:
// another key may share one.
std::string Fingerprint(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c != ' ') digits += c;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.erase(0, 2);
  if (digits.size() != 40 && digits.size() != 64) return {};
  for (char& c : digits) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return {};
  }
  return digits;
}

long Created(gpgme_key_t key) { return key->subkeys ? key->subkeys->timestamp : 0; }

std::string ErrorOf(const GpgmeLibrary& g, gpgme_error_t e) { return std::string("gpg: ") + g.strerror(e); }

// The content encrypted to the keys (null-ended); a recipient gpg refuses is named
// by what the request called it.
SealResult Encrypt(const GpgmeLibrary& g, gpgme_ctx_t ctx, std::vector<gpgme_key_t> recipients,
                   gpgme_encrypt_flags_t flags, std::string_view content,
                   const std::vector<std::pair<std::string, std::string>>& names) {
  recipients.push_back(nullptr);
  gpgme_data_t plain = nullptr, cipher = nullptr;
  if (gpgme_error_t e = g.data_new_from_mem(&plain, content.data(), content.size(), 0); e != 0)
    return EncryptionFailed(ErrorOf(g, e));
  if (gpgme_error_t e = g.data_new(&cipher); e != 0) {
    g.data_release(plain);
    return EncryptionFailed(ErrorOf(g, e));
  }
  g.set_armor(ctx, 1);
  const gpgme_error_t e = g.op_encrypt(ctx, recipients.data(), flags, plain, cipher);
  g.data_release(plain);
  size_t length = 0;
  char* bytes = g.data_release_and_get_mem(cipher, &length);
  std::string armoured = bytes ? std::string(bytes, length) : std::string();
  if (bytes) g.free(bytes);
  if (e != 0) {
    gpgme_encrypt_result_t result = g.op_encrypt_result(ctx);
    if (result && result->invalid_recipients) {
      const std::string fpr = result->invalid_recipients->fpr ? result->invalid_recipients->fpr : "";
      std::string name = fpr;
      for (const auto& [fingerprint, given] : names)
        if (!fpr.empty() && fingerprint.size() >= fpr.size() &&
            fingerprint.compare(fingerprint.size() - fpr.size(), fpr.size(), fpr) == 0)
          name = given;
      // Usable keys were picked before: what gpg refuses now is a key it does not trust.
      return Failed(
          name.empty()
              ? Because(
                    QV_TEXT("MailFailure", "an encryption key for the form that your keyring does not trust"))
              : Because(QV_TEXT("MailFailure", "an encryption key for %1 that your keyring does not trust"),
                        {name}),
          ErrorOf(g, result->invalid_recipients->reason));
    }
    return EncryptionFailed(ErrorOf(g, e));
  }
  if (armoured.find("-----BEGIN PGP MESSAGE-----") == std::string::npos)
    return EncryptionFailed(Translated("MailFailure", "gpg gave no encrypted message"));
  return {{}, std::move(armoured)};
}

// The user's keyring: GNUPGHOME, else ~/.gnupg, as gpg finds it.
std::string UsersKeyring() {
  if (const char* home = ::getenv("GNUPGHOME"); home && home[0]) return home;
  if (const char* home = ::getenv("HOME"); home && home[0]) return std::string(home) + "/.gnupg";
  if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir)
    return std::string(user->pw_dir) + "/.gnupg";
  return ".gnupg";
}

// EncryptTo: every key named, found in the user's keyring and used as it trusts them.
SealResult SealForKeyring(const GpgmeLibrary& g, const EncryptionRequest& request, std::string_view content) {
  for (const std::string& named : request.recipients)
    if (Fingerprint(named).empty() && !IsMailAddress(named))
      return Failed(
          Because(QV_TEXT("MailFailure",
                          "an encryption recipient that is neither a key fingerprint nor a mail address")),
          "EncryptTo: " + named);
  // A keyring that was never made holds no key; gpg would make one to find that out.
  const std::string home = UsersKeyring();
  std::error_code ec;
  if (!request.recipients.empty() && !std::filesystem::exists(home + "/pubring.kbx", ec) &&
      !std::filesystem::exists(home + "/pubring.gpg", ec))
    return NoKeyFor(request.recipients.front());
  Context c(g);
  if (gpgme_error_t e = g.new_context(&c.ctx); e != 0) return EncryptionFailed(ErrorOf(g, e));
  // GPGME works the keyring's folder out once per run: it is named afresh for each form.
  if (gpgme_error_t e = g.ctx_set_engine_info(c.ctx, GPGME_PROTOCOL_OpenPGP, nullptr, home.c_str()); e != 0)
    return EncryptionFailed(ErrorOf(g, e));
  g.set_offline(c.ctx, 1);  // the keyring as it is: nothing fetched from the network
  (void)g.set_keylist_mode(c.ctx, GPGME_KEYLIST_MODE_LOCAL);
  Keys keys(g);
  std::vector<std::pair<std::string, std::string>> names;
  for (const std::string& named : request.recipients) {
    const std::string fingerprint = Fingerprint(named);
    if (!fingerprint.empty()) {
      gpgme_key_t key = nullptr;
      if (g.get_key(c.ctx, fingerprint.c_str(), &key, 0) != 0 || !key) return NoKeyFor(named);
      keys.held.push_back(key);
      if (KeyState state = StateOf(key); state != KeyState::Usable)
        return Unusable(state, named, key->uids && key->uids->uid ? key->uids->uid : "");
      names.emplace_back(key->fpr ? key->fpr : fingerprint, named);
      continue;
    }
    // The newest usable key whose user ID holds exactly this address.
    const std::string pattern = "<" + named + ">";
    if (gpgme_error_t e = g.op_keylist_start(c.ctx, pattern.c_str(), 0); e != 0)
      return EncryptionFailed(ErrorOf(g, e));
    gpgme_key_t best = nullptr;
    std::optional<KeyState> refused;
    for (gpgme_key_t key = nullptr; g.op_keylist_next(c.ctx, &key) == 0 && key;) {
      keys.held.push_back(key);
      const KeyState state = StateOf(key);
      if (state != KeyState::Usable) {
        if (!refused) refused = state;
      } else if (!best || Created(key) > Created(best)) {
        best = key;
      }
    }
    (void)g.op_keylist_end(c.ctx);
    if (!best && refused) return Unusable(*refused, named, {});
    if (!best) return NoKeyFor(named);
    names.emplace_back(best->fpr ? best->fpr : "", named);
  }
  std::vector<gpgme_key_t> chosen;
  for (const auto& [fpr, named] : names)
    for (gpgme_key_t key : keys.held)
      if (key->fpr && fpr == key->fpr) {
        chosen.push_back(key);
        break;
      }
  return Encrypt(g, c.ctx, chosen, static_cast<gpgme_encrypt_flags_t>(0), content, names);
}

// The key file inside the form's folder: the path it names, or why it may not be read.
SealResult KeyFilePath(const EncryptionRequest& request, std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::absolute(request.formFolder, ec), ec);
  // Links are followed before the test, so one that leads out of the folder is refused too.
  const fs::path file = fs::weakly_canonical(folder / request.keyFile, ec);
  const fs::path inside = file.lexically_relative(folder);
  if (ec || inside.empty() || *inside.begin() == ".." || inside == ".")
    return Failed(Because(QV_TEXT("MailFailure", "an encryption key file outside the form's folder")),
                  "EncryptKey: " + request.keyFile);
  path = file.string();
  return {};
}

// EncryptKey: the keys of the form's file, in a keyring of their own, trusted as
// the form's administrator chose them.
SealResult SealForFormKey(const GpgmeLibrary& g, const EncryptionRequest& request, std::string_view content) {
  std::string path;
  if (SealResult where = KeyFilePath(request, path); !where.result.ok) return where;
  std::string bytes;
  if (FileResult read = ReadWholeFile(path, bytes, kKeyFileLimit); !read)
    return Failed(Because(QV_TEXT("MailFailure", "an unreadable encryption key file of the form")),
                  path + ": " + read.error);
  TemporaryHome home;  // outlives the context that uses it
  if (home.path.empty()) return EncryptionFailed(home.error);
  Context c(g);
  if (gpgme_error_t e = g.new_context(&c.ctx); e != 0) return EncryptionFailed(ErrorOf(g, e));
  if (gpgme_error_t e = g.ctx_set_engine_info(c.ctx, GPGME_PROTOCOL_OpenPGP, nullptr, home.path.c_str());
      e != 0)
    return EncryptionFailed(ErrorOf(g, e));
  g.set_offline(c.ctx, 1);
  gpgme_data_t data = nullptr;
  if (gpgme_error_t e = g.data_new_from_mem(&data, bytes.data(), bytes.size(), 0); e != 0)
    return EncryptionFailed(ErrorOf(g, e));
  const gpgme_error_t imported = g.op_import(c.ctx, data);
  g.data_release(data);
  gpgme_import_result_t result = imported == 0 ? g.op_import_result(c.ctx) : nullptr;
  if (!result || result->imported + result->unchanged == 0)
    return Failed(
        Because(QV_TEXT("MailFailure", "an encryption key file of the form that holds no public key")), path);

  Keys keys(g);
  std::optional<KeyState> refused;
  std::vector<gpgme_key_t> usable;
  std::vector<std::pair<std::string, std::string>> names;
  if (gpgme_error_t e = g.op_keylist_start(c.ctx, nullptr, 0); e != 0) return EncryptionFailed(ErrorOf(g, e));
  for (gpgme_key_t key = nullptr; g.op_keylist_next(c.ctx, &key) == 0 && key;) {
    keys.held.push_back(key);
    const KeyState state = StateOf(key);
    if (state == KeyState::Usable) {
      usable.push_back(key);
      names.emplace_back(key->fpr ? key->fpr : "", std::string());  // the form's own key
    } else if (!refused) {
      refused = state;
    }
  }
  (void)g.op_keylist_end(c.ctx);
  if (usable.empty()) return Unusable(refused.value_or(KeyState::CannotEncrypt), {}, path);
  return Encrypt(g, c.ctx, usable, GPGME_ENCRYPT_ALWAYS_TRUST, content, names);
}

// Each header line of a block with its folded continuation lines, as one piece.
std::vector<std::string_view> HeaderFields(std::string_view block) {
  std::vector<std::string_view> fields;
  size_t start = 0, fieldStart = 0;
  while (start < block.size()) {
    size_t end = block.find("\r\n", start);
    end = end == std::string_view::npos ? block.size() : end + 2;
    const bool folded = block[start] == ' ' || block[start] == '\t';
    if (!folded) fieldStart = start;
    if (folded && !fields.empty())
      fields.back() = block.substr(fieldStart, end - fieldStart);
    else
      fields.push_back(block.substr(start, end - start));
    start = end;
  }
  return fields;
}

bool IsContentField(std::string_view field) {
  return field.size() > 8 && ToLower(field.substr(0, 8)) == "content-";
}

// The header block (with its last CRLF) and the body of a built message.
std::pair<std::string_view, std::string_view> Split(std::string_view text) {
  const size_t end = text.find("\r\n\r\n");
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end + 2), text.substr(end + 4)};
}

std::string Boundary() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char text[64];
  std::snprintf(text, sizeof text, "quorvane-sealed-%016llx%016llx",
                static_cast<unsigned long long>(random()), static_cast<unsigned long long>(random()));
  return text;
}

}  // namespace

EncryptionRequest EncryptionAskedFor(FormFiles files) {
  EncryptionRequest request;
  const std::string to = ReadSetting(files.run, setting::kMailEncryptTo);
  size_t start = 0;
  while (start <= to.size()) {
    size_t end = to.find_first_of(",;", start);
    if (end == std::string::npos) end = to.size();
    if (std::string item = TrimBlanks(std::string_view(to).substr(start, end - start)); !item.empty())
      request.recipients.push_back(std::move(item));
    start = end + 1;
  }
  request.keyFile = TrimBlanks(GetScriptValue(files, "EncryptKey"));
  if (!request.keyFile.empty()) {
    request.recipients.clear();  // the form's own key names its desk
    request.formFolder = std::filesystem::path(ActiveScriptFile(files)).parent_path().string();
    if (request.formFolder.empty()) request.formFolder = ".";
  }
  return request;
}

SealResult SealContent(const EncryptionRequest& request, std::string_view content) {
  std::string error;
  const GpgmeLibrary* g = LoadGpgmeLibrary(error);
  if (!g)
    return Failed(
        Because(QV_TEXT("MailFailure", "encryption that this machine cannot do, as GPGME or gpg is missing")),
        error);
  return request.keyFile.empty() ? SealForKeyring(*g, request, content)
                                 : SealForFormKey(*g, request, content);
}

std::string MimeContentOf(std::string_view builtText) {
  const auto [headers, body] = Split(builtText);
  std::string content;
  for (std::string_view field : HeaderFields(headers))
    if (IsContentField(field)) content += field;
  content += "\r\n";
  content += body;
  return content;
}

std::string WithSealedContent(std::string_view builtText, std::string_view armoured) {
  const auto [headers, body] = Split(builtText);
  const std::string boundary = Boundary();
  const std::string contentType =
      "Content-Type: multipart/encrypted; protocol=\"application/pgp-encrypted\";\r\n\tboundary=\"" +
      boundary + "\"\r\n";
  std::string text;
  bool placed = false;
  for (std::string_view field : HeaderFields(headers)) {
    if (!IsContentField(field)) {
      text += field;
    } else if (!placed) {
      text += contentType;  // where the content's own type stood
      placed = true;
    }
  }
  if (!placed) text += contentType;
  text += "\r\n";
  text += "This is an OpenPGP/MIME encrypted message (RFC 3156).\r\n";
  text += "--" + boundary + "\r\n";
  text += "Content-Type: application/pgp-encrypted\r\n";
  text += "Content-Description: PGP/MIME version identification\r\n\r\n";
  text += "Version: 1\r\n\r\n";
  text += "--" + boundary + "\r\n";
  text += "Content-Type: application/octet-stream; name=\"encrypted.asc\"\r\n";
  text += "Content-Description: OpenPGP encrypted message\r\n";
  text += "Content-Disposition: inline; filename=\"encrypted.asc\"\r\n\r\n";
  text += NormaliseBody(armoured);
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
  text += "\r\n--" + boundary + "--\r\n";
  return text;
}

MailResult SealWhereAsked(MailContext context, FormFiles files, OutgoingMessage& message) {
  message.sealed.clear();
  const EncryptionRequest request = EncryptionAskedFor(files);
  if (!request.Asked()) return Ok();
  if (MailResult ready = MailModuleReady(); !ready.ok) return ready;
  // The content as every transport builds it; only the headers around it differ.
  const std::string content =
      MimeContentOf(BuildMailMessage(message, "sealed@invalid", "sealed@invalid", {}).text);
  SealResult sealed{Stopped(), {}};
  const bool finished =
      RunBlocking(context.screen, [&](CancelToken&) { sealed = SealContent(request, content); });
  if (!finished) return Stopped();
  if (!sealed.result.ok) return sealed.result;
  message.sealed = std::move(sealed.armoured);
  return Ok();
}

}  // namespace qv
