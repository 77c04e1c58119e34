// The Mail page of Preferences: the Mail section shown as fields, and OK writing
// back only what changed, or nothing when a field cannot be used.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/ProgramFolders.h"
#include "platform/Profile.h"
#include "shell/MailPrefs.h"
#include "shell/Prefs.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Drives the Mail page as a user would: a test writes a [Mail] section, shows the dialog, sets
// control values directly and calls PrefsOk or PrefsCancel, then compares the file's bytes or the
// controls. Settings has to run before Show, because the dialog takes its fields from the file
// when it loads. Setting a listIndex here is a plain assignment, so a test that needs the
// follow-up of a new transport calls MailTransportChosen itself.
class MailPage : public ::testing::Test {
 protected:
  TestProgram t;
  // Both references lead into t and are bound in declaration order, so t has to stay first and
  // program before dialog.
  Program& program = t.program;
  Window& dialog = program.prefsWindow;

  // The lines passed in end in CRLF themselves, since the tests compare the section byte for byte.
  void Settings(std::string_view mail) { t.WriteSettings("FormTitle=T", "[Mail]\r\n" + std::string(mail)); }
  Control& C(std::string_view name) { return Named(dialog, name); }
  void Show() {
    ShowPreferences(program, program);
    ShowPrefsPage(program, PrefsPage::Mail);
  }
  std::string File() { return t.folder.Read("QUORVANE.INI"); }
  // The Mail section as the file holds it, from its header to the next section.
  std::string MailSection() {
    const std::string file = File();
    const size_t at = file.find("[Mail]");
    // Without a section the result is empty, so a comparison fails with a readable difference;
    // substr would throw on npos.
    if (at == std::string::npos) return {};
    const size_t next = file.find("\r\n[", at);
    // next points at the CRLF that ends the section's last line, so + 2 keeps that break and stops
    // before the next header. In "[Mail]\r\nUser=a\r\n[X]" next is 14, and the result is the first
    // 16 characters.
    return file.substr(at, next == std::string::npos ? std::string::npos : next + 2 - at);
  }
};

struct ServerRow {
  const char* name;
  const char* mail;  // the Mail section's lines
  // The texts expected in the two boxes. The port is text as well, so a server line without a port
  // is "" rather than some default number.
  const char* host;
  const char* port;
  MailSecurity security;
};

class ServerShown : public MailPage, public ::testing::WithParamInterface<ServerRow> {};

TEST_P(ServerShown, SplitsTheServerIntoHostPortAndSecurity) {
  Settings(GetParam().mail);
  Show();
  EXPECT_EQ(C("MailServerBox").text, GetParam().host);
  EXPECT_EQ(C("MailPortBox").text, GetParam().port);
  // MailSecurity's values double as positions in the list, so the enum and the list's entries have
  // to keep the same order.
  EXPECT_EQ(C("MailSecurityList").listIndex, static_cast<int>(GetParam().security));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServerShown,
    ::testing::Values(ServerRow{"TlsWithoutPort", "Server=smtps://mail.example.com\r\n", "mail.example.com",
                                "", MailSecurity::Tls},
                      ServerRow{"StartTlsWithPort", "Server=smtp://mail.example.com:587\r\n",
                                "mail.example.com", "587", MailSecurity::StartTls},
                      ServerRow{"BareHostAndPort", "Server=mail.example.com:2525\r\n", "mail.example.com",
                                "2525", MailSecurity::StartTls},
                      ServerRow{"PlainRelay", "Server=smtp://127.0.0.1:25\r\nSecurity=none\r\n", "127.0.0.1",
                                "25", MailSecurity::None},
                      ServerRow{"Ipv6InBrackets", "Server=smtp://[::1]:2525/path\r\n", "::1", "2525",
                                MailSecurity::StartTls},
                      ServerRow{"NoServer", "Transport=Outbox\r\n", "", "", MailSecurity::StartTls}),
    ByName{});

TEST_F(MailPage, OkWritesOnlyTheKeysThatChangedAndKeepsEveryOtherByte) {
  // Lower-case transport, a comment line and blanks around the equals sign: details that a rewrite
  // of the whole section would lose.
  const std::string untouched =
      "Transport=smtp\r\n; the department's relay\r\nServer = smtp://mail.example.com:587\r\n"
      "User=forms\r\nFrom=Forms <forms@example.com>\r\n";
  Settings(untouched);
  Show();
  EXPECT_EQ(C("MailTransportList").listIndex, 1) << "a transport in any letter case";
  PrefsOk(program, program);
  EXPECT_EQ(MailSection(), "[Mail]\r\n" + untouched) << "OK without a change writes no Mail key";

  Show();
  C("MailPortBox").text = "465";
  C("MailSecurityList").listIndex = static_cast<int>(MailSecurity::Tls);
  C("MailTimeoutBox").text = "30";
  PrefsOk(program, program);
  EXPECT_FALSE(dialog.visible);
  // The changed value follows the equals sign directly, while the blank before it stays as typed
  // in the file. Timeout had no line, so it is added at the section's end.
  EXPECT_EQ(MailSection(),
            "[Mail]\r\nTransport=smtp\r\n; the department's relay\r\nServer =smtps://mail.example.com:465\r\n"
            "User=forms\r\nFrom=Forms <forms@example.com>\r\nTimeout=30\r\n");

  Show();
  // The scheme smtp alone would read back as StartTls, which is why None also needs a Security
  // line of its own. An emptied port drops the colon too, and an emptied user leaves "User=" in
  // place.
  C("MailSecurityList").listIndex = static_cast<int>(MailSecurity::None);
  C("MailServerBox").text = "localhost";
  C("MailPortBox").text = "";
  C("MailUserBox").text = "";
  PrefsOk(program, program);
  EXPECT_EQ(MailSection(),
            "[Mail]\r\nTransport=smtp\r\n; the department's relay\r\nServer =smtp://localhost\r\n"
            "User=\r\nFrom=Forms <forms@example.com>\r\nTimeout=30\r\nSecurity=None\r\n");
}

TEST_F(MailPage, CancelPutsThePageBackAndWritesNothing) {
  Settings("Transport=SMTP\r\nServer=smtp://mail.example.com\r\n");
  // The whole file is compared, not just the Mail section, so a write to any other section would
  // show as well.
  const std::string before = File();
  Show();
  C("MailServerBox").text = "other.example.com";
  C("MailTransportList").listIndex = static_cast<int>(MailTransport::Sendmail);
  PrefsCancel(program);
  EXPECT_EQ(File(), before);
  // Shown again after Cancel, the page must hold the loaded values, not the edits that were
  // abandoned.
  Show();
  EXPECT_EQ(C("MailServerBox").text, "mail.example.com");
  EXPECT_EQ(C("MailTransportList").listIndex, static_cast<int>(MailTransport::Smtp));
}

TEST_F(MailPage, TheTransportEnablesTheFieldsItUsesAndOkChecksOnlyThose) {
  // The port is a word: Smtp must refuse it and Sendmail must ignore it, so one file serves both
  // halves of the test.
  Settings("Transport=Sendmail\r\nServer=mail.example.com:smtp\r\n");
  Show();
  EXPECT_FALSE(C("MailServerBox").enabled);
  EXPECT_TRUE(C("MailFromBox").enabled);
  EXPECT_TRUE(C("TestConnectionButton").enabled);
  C("MailTransportList").listIndex = static_cast<int>(MailTransport::Outbox);
  // The assignment above changes the index alone; this handler is what enables and disables the
  // fields to match.
  MailTransportChosen(program);
  EXPECT_FALSE(C("TestConnectionButton").enabled);
  C("MailTransportList").listIndex = static_cast<int>(MailTransport::Smtp);
  MailTransportChosen(program);
  EXPECT_TRUE(C("MailServerBox").enabled);
  EXPECT_TRUE(C("MailUserBox").enabled);
  // This OK is refused, so the dialog stays open and the rest of the test goes on in the same
  // visit.
  PrefsOk(program, program);
  EXPECT_EQ(C("MailPortBox").problem, "The port must be a number from 1 to 65535.");

  // A port the transport does not use is not held against it.
  C("MailTransportList").listIndex = static_cast<int>(MailTransport::Sendmail);
  // MailTransportChosen is not called this time: OK goes by the transport selected in the list.
  PrefsOk(program, program);
  EXPECT_FALSE(dialog.visible);
  // Sendmail is what the file already said, so nothing counts as changed and even the unusable
  // port stays as written.
  EXPECT_EQ(MailSection(), "[Mail]\r\nTransport=Sendmail\r\nServer=mail.example.com:smtp\r\n");
}

// An installed program, with an administrator's Mail section for every user.
TEST(MailPageInstalled, TheAdministratorsValuesShowGreyedWhereTheUsersFileHasNoneAndAreNotWritten) {
  TestProgram t;
  t.Install();
  t.folder.Write("etc/xdg/quorvane/QUORVANE.INI",
                 "[Mail]\r\nTransport=SMTP\r\nServer=smtps://mail.corp.example:465\r\n"
                 "From=desk@corp.example\r\nTimeout=60\r\n");
  // Write returns the file's path, which the ProfileRead calls below use to look at the user's
  // layer alone.
  const std::string user =
      t.folder.Write("home/.config/quorvane/QUORVANE.INI", "[Mail]\r\nFrom=me@example.com\r\n");
  Window& dialog = t.program.prefsWindow;
  auto C = [&](std::string_view name) -> Control& { return Named(dialog, name); };

  ShowPreferences(t.program, t.program);
  // A list has no placeholder, so it selects the administrator's value outright, while a text box
  // stays empty and shows it as placeholder.
  EXPECT_EQ(C("MailTransportList").listIndex, static_cast<int>(MailTransport::Smtp));
  EXPECT_EQ(C("MailServerBox").text, "");
  EXPECT_EQ(C("MailServerBox").placeholder, "mail.corp.example");
  EXPECT_EQ(C("MailServerBox").hint, "Set by your administrator");
  EXPECT_EQ(C("MailPortBox").placeholder, "465");
  EXPECT_EQ(C("MailSecurityList").listIndex, static_cast<int>(MailSecurity::Tls));
  EXPECT_EQ(C("MailFromBox").text, "me@example.com") << "the user's own value wins";
  EXPECT_EQ(C("MailFromBox").hint, "");
  EXPECT_EQ(C("MailTimeoutBox").placeholder, "60");
  // The note names fields, not keys: the one Server line accounts for Server, Port and Security.
  // From is left out because the user's value replaces it.
  EXPECT_EQ(C("MailAdminNote").caption,
            "Set by your administrator: Transport, Server, Port, Security, Timeout.");

  // What Test connection tries is what applies: the administrator's values where the boxes are empty.
  const std::optional<MailSetup> setup = CheckedMailPage(t.program);
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->host, "mail.corp.example");
  EXPECT_EQ(setup->port, "465");
  EXPECT_EQ(setup->timeoutSeconds, 60);
  PrefsOk(t.program, t.program);
  EXPECT_FALSE(dialog.visible);
  const std::string mail = t.folder.Read("home/.config/quorvane/QUORVANE.INI");
  // The cut falls before the CRLF that precedes the next header, so the expected text has no
  // closing line break, unlike what MailSection returns.
  EXPECT_EQ(mail.substr(0, mail.find("\r\n[")), "[Mail]\r\nFrom=me@example.com")
      << "no value of the administrator's is copied";

  // A field typed over is the user's own from then on.
  ShowPreferences(t.program, t.program);
  C("MailTimeoutBox").text = "30";
  PrefsOk(t.program, t.program);
  EXPECT_EQ(ProfileRead(user, "Mail", "Timeout"), "30");
  // Taking over the timeout must not take over its neighbours: the server still has no value in
  // the user's file.
  EXPECT_EQ(ProfileRead(user, "Mail", "Server"), "");

  // So is the Outbox chosen over the administrator's SMTP.
  ShowPreferences(t.program, t.program);
  C("MailTransportList").listIndex = static_cast<int>(MailTransport::Outbox);
  PrefsOk(t.program, t.program);
  EXPECT_EQ(ProfileRead(user, "Mail", "Transport"), "Outbox");
}

struct BadRow {
  const char* name;
  const char* field;
  const char* value;
  // The same words are expected twice, as the field's problem and as the caption of
  // ConnectionAnswer.
  const char* told;
};

class BadValue : public MailPage, public ::testing::WithParamInterface<BadRow> {};

TEST_P(BadValue, IsToldAtItsFieldAndNothingIsWritten) {
  Settings("Transport=SMTP\r\nServer=smtp://mail.example.com\r\n");
  const std::string before = File();
  // The test never chooses the Mail page itself, so the checks after OK show that a refused field
  // brings up its page and takes the focus.
  ShowPreferences(program, program);
  C("FontSizeList").listIndex = 2;  // a change on the other page is not written either
  C(GetParam().field).text = GetParam().value;
  PrefsOk(program, program);
  EXPECT_EQ(File(), before);
  EXPECT_TRUE(dialog.visible);
  EXPECT_TRUE(C("MailPage").visible) << "the page with the field is shown";
  EXPECT_FALSE(C("AutoFillFrame").visible);
  EXPECT_EQ(dialog.activeControl, dialog.IndexOf(GetParam().field));
  EXPECT_EQ(C(GetParam().field).problem, GetParam().told);
  EXPECT_EQ(C("ConnectionAnswer").caption, GetParam().told);

  // Mended, it is written, and the next visit starts without the old words.
  C(GetParam().field).text = "";
  PrefsOk(program, program);
  EXPECT_FALSE(dialog.visible);
  ShowPreferences(program, program);
  EXPECT_EQ(C("ConnectionAnswer").caption, "");
  EXPECT_EQ(C(GetParam().field).problem, "");
}

constexpr const char* kPortTold = "The port must be a number from 1 to 65535.";
constexpr const char* kServerTold =
    "The server is a host name such as mail.example.com; its port goes in Port.";
constexpr const char* kTimeoutTold = "The timeout must be a whole number of seconds, 1 or more.";

// 0 and 65536 lie just outside the port's range of 1 to 65535. A host with its port, or a full
// URL, is valid in the Server key but not in the box, which takes the bare host.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadValue,
    ::testing::Values(BadRow{"PortWords", "MailPortBox", "smtp", kPortTold},
                      BadRow{"PortZero", "MailPortBox", "0", kPortTold},
                      BadRow{"PortAboveRange", "MailPortBox", "65536", kPortTold},
                      BadRow{"PortNegative", "MailPortBox", "-25", kPortTold},
                      BadRow{"TimeoutZero", "MailTimeoutBox", "0", kTimeoutTold},
                      BadRow{"TimeoutFraction", "MailTimeoutBox", "1.5", kTimeoutTold},
                      BadRow{"TimeoutNegative", "MailTimeoutBox", "-5", kTimeoutTold},
                      BadRow{"TimeoutWords", "MailTimeoutBox", "ten", kTimeoutTold},
                      BadRow{"ServerWithItsPort", "MailServerBox", "mail.example.com:587", kServerTold},
                      BadRow{"ServerAsUrl", "MailServerBox", "smtps://mail.example.com", kServerTold}),
    ByName{});

}  // namespace
}  // namespace qv::test
