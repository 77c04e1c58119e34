// Mail encrypted for the desk: keys made now with gpg in keyrings of the test's
// own, the form sent through a real SMTP server, read back with Python's strict
// e-mail parser and decrypted with gpg. When encryption is asked for and cannot
// be done, nothing goes and nothing readable is kept.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "DataPartReading.h"
#include "SmtpServer.h"
#include "output/mail/MailService.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const std::string kFailed = "Sorry, but this form transfer failed due to ";

// An environment variable set for one test and put back after it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A keyring of its own, with gpg's agent ended when the test is done.
class Keyring {
 public:
  Keyring() { fs::permissions(folder_.path(), fs::perms::owner_all, fs::perm_options::replace); }
  ~Keyring() { (void)RunCommand({"/usr/bin/gpgconf", "--homedir", home(), "--kill", "all"}); }
  const std::string& home() const { return folder_.path(); }

  CommandResult Gpg(std::vector<std::string> args) const {
    std::vector<std::string> argv = {"/usr/bin/gpg", "--homedir", home(), "--batch", "--yes"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv);
  }
  // A key without passphrase for the user ID; `when` fakes the time it is made at.
  void MakeKey(const std::string& uid, const std::string& expires = "never",
               const std::string& when = {}) const {
    std::vector<std::string> args = {"--passphrase", "", "--pinentry-mode", "loopback"};
    if (!when.empty()) args.insert(args.end(), {"--faked-system-time", when});
    args.insert(args.end(), {"--quick-gen-key", uid, "future-default", "default", expires});
    const CommandResult r = Gpg(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  std::string Fingerprint(const std::string& address) const {
    const CommandResult r = Gpg({"--with-colons", "--list-keys", "<" + address + ">"});
    const size_t fpr = r.output.find("\nfpr:::::::::");
    return fpr == std::string::npos ? std::string() : r.output.substr(fpr + 13, 40);
  }
  // Revokes the key with the certificate gpg made beside it.
  void Revoke(const std::string& address) const {
    std::ifstream in(home() + "/openpgp-revocs.d/" + Fingerprint(address) + ".rev");
    std::string cert((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t armour = cert.find(":-----BEGIN");
    ASSERT_NE(armour, std::string::npos);
    cert.erase(armour, 1);
    const std::string file = home() + "/revoke.asc";
    std::ofstream(file) << cert;
    const CommandResult r = Gpg({"--import", file});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  void ExportTo(const std::string& address, const std::string& file) const {
    const CommandResult r = Gpg({"--armor", "--output", file, "--export", "<" + address + ">"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  void Import(const std::string& file) const {
    const CommandResult r = Gpg({"--import", file});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  // The armoured message of a raw mail decrypted: the MIME entity inside, or gpg's words.
  CommandResult Decrypt(const std::string& raw, const std::string& out) const {
    const size_t begin = raw.find("-----BEGIN PGP MESSAGE-----");
    const size_t end = raw.find("-----END PGP MESSAGE-----");
    if (begin == std::string::npos || end == std::string::npos) return {1, "no armoured message"};
    const std::string in = out + ".asc";
    std::ofstream(in, std::ios::binary) << raw.substr(begin, end + 25 - begin) << "\n";
    return Gpg({"--output", out, "--decrypt", in});
  }

 private:
  TempFolder folder_;
};

// The rows of the tables below prepare keys and settings through it: all public.
class EncryptedMail : public ::testing::Test {
 public:
  TestProgram t;
  Keyring desk;    // the receiving desk, with its secret key
  Keyring user;    // the user's own keyring (GNUPGHOME)
  TempFolder tmp;  // the temporary folder the program works in
  std::unique_ptr<ScopedEnv> gnupgHome, tmpDir;
  std::unique_ptr<SmtpServer> server;

  void SetUp() override {
    gnupgHome = std::make_unique<ScopedEnv>("GNUPGHOME", user.home());
    tmpDir = std::make_unique<ScopedEnv>("TMPDIR", tmp.path());
    t.program.mainWindow.caption = "Service Request";
    t.program.pageCount = 2;
    WriteScratch(t.program, "Email Section 2", "Section", "Order");
    WriteScratch(t.program, "Email Section 2", "Item33", "Product: Desk lamp");
    WriteScratch(t.program, "Email Section 2", "Item32", "Quantity: 2");
  }
  // The user's keyring holds the desk's key and trusts it, as its owner's would.
  void DeskKeyInTheUsersKeyring() {
    gnupgHome.reset();  // puts the first value back before the second is taken
    gnupgHome = std::make_unique<ScopedEnv>("GNUPGHOME", desk.home());
  }
  // The form and its settings; `script` and `mail` add keys to the Script and Mail sections.
  void Settings(const std::string& script, const std::string& mail, bool smtp = true) {
    if (smtp && !server) {
      server = std::make_unique<SmtpServer>();
      ASSERT_TRUE(server->running()) << server->error();
    }
    const std::string transport =
        smtp ? "Transport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(server->port()) +
                   "\r\nSecurity=None\r\n"
             : "Transport=Outbox\r\n";
    t.WriteSettings("TotalPages=2\r\nAlias=desk@example.org\r\n" + script,
                    "[Mail]\r\n" + transport + "From=forms@example.com\r\n" + mail);
  }
  std::vector<fs::path> Outbox() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(t.folder.File("Outbox"), ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) files.push_back(it->path());
    return files;
  }
  // The desk's exported key as a path from the form's folder, leading out of it.
  std::string OutsidePath() { return fs::relative(desk.home() + "/desk.asc", t.folder.path()).string(); }
  // The keyrings made for a form's key are all removed again.
  bool NoKeyringLeft() {
    for (const auto& e : fs::directory_iterator(tmp.path()))
      if (e.path().filename().string().rfind("quorvane-keys-", 0) == 0) return false;
    return true;
  }
  std::string LastMessage() { return t.ui.messages.empty() ? std::string() : t.ui.messages.back(); }
  // The raw mail decrypted by the desk and read as the desk's program would.
  DataPartReading Opened(const std::string& raw) {
    const std::string inner = t.folder.File("opened.eml");
    const CommandResult r = desk.Decrypt(raw, inner);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return ReadDataPart("message", inner);
  }
};

// How the form asks for encryption, and whether it carries its data part.
struct Sealing {
  std::string name;
  bool formKey;  // the key file shipped with the form, else EncryptTo and the user's keyring
  bool dataPart;
};

class Sealed : public EncryptedMail, public ::testing::WithParamInterface<Sealing> {};

// The same form sent twice, readable and then encrypted: the desk decrypts the
// second to the text and the data the first carried, while nobody on the way
// reads more than the headers that route and name it.
TEST_P(Sealed, DecryptsToWhatAPlainSendCarries) {
  desk.MakeKey("Desk <desk@example.org>");
  const std::string data = GetParam().dataPart ? "DataPart=json\r\n" : "";
  Settings(data, {});
  ASSERT_TRUE(SubmitForm(t.program)) << LastMessage();

  if (GetParam().formKey) {
    desk.ExportTo("desk@example.org", t.folder.File("desk.asc"));
    Settings(data + "EncryptKey=desk.asc\r\n", {});
  } else {
    DeskKeyInTheUsersKeyring();
    Settings(data, "EncryptTo=desk@example.org\r\n");
  }
  t.ui.yesNoAnswers.push_back(true);  // send it again
  ASSERT_TRUE(SubmitForm(t.program)) << LastMessage();
  EXPECT_EQ(LastMessage(), "The message to the mail alias DESK@EXAMPLE.ORG has been sent successfully.");

  const auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 2u);
  const std::string& raw = delivered[1].raw;
  EXPECT_EQ(raw.find("Desk lamp"), std::string::npos) << "the text went readable";
  const DataPartReading outer = ReadDataPart("message", t.folder.Write("outer.eml", raw));
  EXPECT_NE(outer.report.find("Type: multipart/encrypted\n"), std::string::npos) << outer.report;
  EXPECT_NE(
      outer.report.find("Part: application/pgp-encrypted - -\nPart: application/octet-stream encrypted.asc"),
      std::string::npos)
      << outer.report;
  EXPECT_NE(outer.report.find("Defects: 0\n"), std::string::npos) << outer.report;
  // What routes and names the form stays readable; what says what is in it does not.
  EXPECT_NE(raw.find("\r\nSubject: Service Request - 3/5/97 10:20:30 AM\r\n"), std::string::npos);
  EXPECT_NE(raw.find("\r\nContent-Type: multipart/encrypted; protocol=\"application/pgp-encrypted\";"),
            std::string::npos);

  const DataPartReading plain = ReadDataPart("message", t.folder.Write("plain.eml", delivered[0].raw));
  const DataPartReading opened = Opened(raw);
  EXPECT_NE(opened.report.find("Defects: 0\n"), std::string::npos) << opened.report;
  EXPECT_EQ(opened.text, plain.text);
  EXPECT_NE(opened.text.find("Product: Desk lamp"), std::string::npos);
  if (GetParam().dataPart) {
    ASSERT_TRUE(opened.document.is_object()) << opened.report;
    EXPECT_EQ(opened.document["pages"], plain.document["pages"]);
  } else {
    EXPECT_EQ(opened.report.find("application/json"), std::string::npos) << opened.report;
  }
  // The form's key went into a keyring of the run's own, removed after: the
  // user's keyring is as it was.
  if (GetParam().formKey) {
    EXPECT_TRUE(fs::is_empty(user.home()));
  }
  EXPECT_TRUE(NoKeyringLeft());
}

INSTANTIATE_TEST_SUITE_P(Keys, Sealed,
                         ::testing::Values(Sealing{"KeyringTextAlone", false, false},
                                           Sealing{"KeyringWithDataPart", false, true},
                                           Sealing{"FormKeyTextAlone", true, false},
                                           Sealing{"FormKeyWithDataPart", true, true}),
                         ByName{});

// A form that cannot go now is kept in the Outbox, and the copy kept there is as
// unreadable on the disk as the mail would have been on the wire.
struct Keeping {
  std::string name;
  bool smtpRefuses;  // SMTP refuses the recipient, else mail is not set up
};

class KeptSealed : public EncryptedMail, public ::testing::WithParamInterface<Keeping> {};

TEST_P(KeptSealed, TheOutboxCopyIsEncrypted) {
  desk.MakeKey("Desk <desk@example.org>");
  DeskKeyInTheUsersKeyring();
  if (GetParam().smtpRefuses) {
    SmtpServerOptions refusing;
    refusing.refuse = {"desk@example.org"};
    server = std::make_unique<SmtpServer>(refusing);
    ASSERT_TRUE(server->running()) << server->error();
  }
  Settings("DataPart=json\r\n", "EncryptTo=desk@example.org\r\n", GetParam().smtpRefuses);
  (void)SubmitForm(t.program);
  const std::vector<fs::path> kept = Outbox();
  ASSERT_EQ(kept.size(), 1u) << LastMessage();
  const std::string raw = t.folder.Read(fs::relative(kept[0], t.folder.path()).string());
  EXPECT_EQ(raw.find("Desk lamp"), std::string::npos) << "the Outbox holds the text readable";
  EXPECT_EQ(raw.find("application/json"), std::string::npos);
  EXPECT_NE(raw.find("Subject: Service Request - 3/5/97 10:20:30 AM\r\n"), std::string::npos);
  const DataPartReading opened = Opened(raw);
  EXPECT_NE(opened.text.find("Product: Desk lamp"), std::string::npos) << opened.report;
  EXPECT_TRUE(opened.document.is_object()) << opened.report;
}

// Send Outbox sends the kept copy as it is: it arrives encrypted, whole.
TEST_F(EncryptedMail, SendOutboxDeliversTheEncryptedCopyAsItWasKept) {
  desk.MakeKey("Desk <desk@example.org>");
  DeskKeyInTheUsersKeyring();
  Settings({}, "EncryptTo=desk@example.org\r\n", false);
  (void)SubmitForm(t.program);
  const std::vector<fs::path> kept = Outbox();
  ASSERT_EQ(kept.size(), 1u) << LastMessage();
  const std::string stored = t.folder.Read(fs::relative(kept[0], t.folder.path()).string());

  Settings({}, "EncryptTo=desk@example.org\r\n");
  SendOutbox(t.program);
  const auto delivered = server->Delivered();
  ASSERT_EQ(delivered.size(), 1u) << LastMessage();
  EXPECT_EQ(delivered[0].raw, stored);
  EXPECT_NE(Opened(delivered[0].raw).text.find("Product: Desk lamp"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Outbox, KeptSealed,
                         ::testing::Values(Keeping{"MailNotSetUp", false}, Keeping{"ServerRefuses", true}),
                         ByName{});

// Encryption asked for and impossible: the reason is told, nothing reaches the
// server or the Outbox, and the form keeps its entries to be sent once mended.
struct Unsealable {
  std::string name;
  std::function<void(EncryptedMail&)> prepare;  // keys and files; then Settings
  std::function<std::string(EncryptedMail&)> reason;
};

class CannotSeal : public EncryptedMail, public ::testing::WithParamInterface<Unsealable> {};

// The names of the files in a folder.
std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST_P(CannotSeal, NothingGoesAndNothingIsKeptReadable) {
  GetParam().prepare(*this);
  ASSERT_TRUE(server);
  const std::set<std::string> keyring = FilesIn(user.home());
  EXPECT_FALSE(SubmitForm(t.program));
  EXPECT_EQ(FilesIn(user.home()), keyring) << "the user's keyring was changed";
  EXPECT_EQ(LastMessage(), kFailed + GetParam().reason(*this) + ".");
  EXPECT_EQ(server->Connections(), 0);
  EXPECT_TRUE(Outbox().empty());
  EXPECT_EQ(ReadScratch(t.program, "Email Section 2", "Item33"), "Product: Desk lamp");
  EXPECT_TRUE(t.program.sentFormText.empty());
  EXPECT_TRUE(NoKeyringLeft());
}

auto To(const std::string& recipients) {
  return [recipients](EncryptedMail& m) { m.Settings({}, "EncryptTo=" + recipients + "\r\n"); };
}
auto WithFormKey(const std::string& file) {
  return [file](EncryptedMail& m) { m.Settings("EncryptKey=" + file + "\r\n", {}); };
}
auto Says(const std::string& reason) {
  return [reason](EncryptedMail&) { return reason; };
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, CannotSeal,
    ::testing::Values(
        Unsealable{"NoKeyForTheAddress", To("desk@example.org"),
                   Says("no encryption key for desk@example.org in your keyring")},
        Unsealable{"NoKeyWithTheFingerprint", To("0x0123 4567 89AB CDEF 0123 4567 89AB CDEF 0123 4567"),
                   Says("no encryption key for 0x0123 4567 89AB CDEF 0123 4567 89AB CDEF 0123 4567 in your "
                        "keyring")},
        Unsealable{"NeitherFingerprintNorAddress", To("Service Desk"),
                   Says("an encryption recipient that is neither a key fingerprint nor a mail address "
                        "(EncryptTo: Service Desk)")},
        Unsealable{"OneOfTwoKeysMissing",
                   [](EncryptedMail& m) {
                     m.desk.MakeKey("Desk <desk@example.org>");
                     m.DeskKeyInTheUsersKeyring();
                     To("desk@example.org; archive@example.org")(m);
                   },
                   Says("no encryption key for archive@example.org in your keyring")},
        Unsealable{"ExpiredKey",
                   [](EncryptedMail& m) {
                     m.user.MakeKey("Old <old@example.org>", "1d", "20200101T000000!");
                     To("old@example.org")(m);
                   },
                   Says("the expired encryption key for old@example.org")},
        Unsealable{"RevokedKeyByFingerprint",
                   [](EncryptedMail& m) {
                     m.user.MakeKey("Gone <gone@example.org>");
                     m.user.Revoke("gone@example.org");
                     To(m.user.Fingerprint("gone@example.org"))(m);
                   },
                   [](EncryptedMail& m) {
                     return "the revoked encryption key for " + m.user.Fingerprint("gone@example.org") +
                            " (Gone <gone@example.org>)";
                   }},
        Unsealable{"UntrustedKey",
                   [](EncryptedMail& m) {
                     m.desk.MakeKey("Desk <desk@example.org>");
                     m.desk.ExportTo("desk@example.org", m.t.folder.File("desk.asc"));
                     m.user.Import(m.t.folder.File("desk.asc"));
                     To("desk@example.org")(m);
                   },
                   Says("an encryption key for desk@example.org that your keyring does not trust (gpg: "
                        "Public key not trusted)")},
        Unsealable{"FormKeyFileMissing", WithFormKey("desk.asc"),
                   [](EncryptedMail& m) {
                     return "an unreadable encryption key file of the form (" + m.t.folder.File("desk.asc") +
                            ": No such file or directory)";
                   }},
        Unsealable{"FormKeyFileHoldsNoKey",
                   [](EncryptedMail& m) {
                     m.t.folder.Write("desk.asc", "-----BEGIN PGP PUBLIC KEY BLOCK-----\nnot a key\n");
                     WithFormKey("desk.asc")(m);
                   },
                   [](EncryptedMail& m) {
                     return "an encryption key file of the form that holds no public key (" +
                            m.t.folder.File("desk.asc") + ")";
                   }},
        Unsealable{"FormKeyExpired",
                   [](EncryptedMail& m) {
                     m.desk.MakeKey("Old <old@example.org>", "1d", "20200101T000000!");
                     m.desk.ExportTo("old@example.org", m.t.folder.File("old.asc"));
                     WithFormKey("old.asc")(m);
                   },
                   [](EncryptedMail& m) {
                     return "the expired encryption key of the form (" + m.t.folder.File("old.asc") + ")";
                   }},
        Unsealable{"FormKeyOutsideTheFormsFolder",
                   [](EncryptedMail& m) {
                     m.desk.MakeKey("Desk <desk@example.org>");
                     m.desk.ExportTo("desk@example.org", m.desk.home() + "/desk.asc");
                     WithFormKey(m.OutsidePath())(m);
                   },
                   [](EncryptedMail& m) {
                     return "an encryption key file outside the form's folder (EncryptKey: " +
                            m.OutsidePath() + ")";
                   }},
        Unsealable{"FormKeyLinkLeadingOut",
                   [](EncryptedMail& m) {
                     m.desk.MakeKey("Desk <desk@example.org>");
                     m.desk.ExportTo("desk@example.org", m.desk.home() + "/desk.asc");
                     fs::create_symlink(m.desk.home() + "/desk.asc", m.t.folder.File("desk.asc"));
                     WithFormKey("desk.asc")(m);
                   },
                   Says("an encryption key file outside the form's folder (EncryptKey: desk.asc)")}),
    ByName{});

}  // namespace
}  // namespace qv::test
