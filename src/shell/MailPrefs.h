#pragma once
// The Mail page of the Preferences dialog: the settings file's Mail section as the
// page's fields, checked and written back by OK, and the set-up that Test
// connection tries before anything is written.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Profile.h"

namespace qv {

struct Window;
struct WindowModels;

enum class PrefsPage { General, Mail };
enum class MailTransport { Outbox, Smtp, Sendmail };  // the entries of the transport list, in order
enum class MailSecurity { None, StartTls, Tls };      // the entries of the security list, in order

// What the Mail page holds, checked: what Test connection tries and OK writes.
struct MailSetup {
  MailTransport transport = MailTransport::Outbox;
  std::string host;
  std::string port;  // empty: the one the security uses by default
  MailSecurity security = MailSecurity::StartTls;
  std::string user, from;
  int timeoutSeconds = 120;
};

// The Mail section names the security by the server's scheme (smtp:// asks for
// STARTTLS, smtps:// is TLS from the start) and Security=None for a plain
// connection; the page shows host, port and security apart.
struct ServerParts {
  std::string host, port;
  MailSecurity security = MailSecurity::StartTls;
};
ServerParts SplitServer(std::string_view server, std::string_view security);
// Server= for the page's fields: "smtps://mail.example.com:465"; an IPv6 address in brackets.
std::string JoinServer(const std::string& host, const std::string& port, MailSecurity security);
// The port the security uses when none is given: 465 for TLS, else 25.
std::string DefaultPort(MailSecurity security);

// The value the administrator's defaults give a key of the Mail section, where
// they give one; they apply where the user's own settings file has no value.
using MailDefaults = std::function<std::optional<std::string>(std::string_view key)>;

// Fills the page from the user's settings file (the dialog's Load). A key the file
// leaves empty shows the administrator's value greyed in its field, named in the
// page's note as "Set by your administrator"; left so, it is not written.
void LoadMailPage(WindowModels& windows, const ProfileSnapshot& settings,
                  const MailDefaults& administrator = {});
// The page's fields as they stand, to go back to on Cancel and to tell changes by on OK.
std::vector<std::pair<std::string, int>> MailPageState(const Window& prefs);
void RestoreMailPage(Window& prefs, const std::vector<std::pair<std::string, int>>& state);

// Shows one page of the dialog and puts the keyboard on its first field.
void ShowPrefsPage(WindowModels& windows, PrefsPage page);
// The transport list changed: only the fields that transport uses take input.
void MailTransportChosen(WindowModels& windows);
// Reads the page. A port or timeout that cannot be used is told at its field (its
// problem, the answer line beneath, the keyboard on it, the page shown) and
// gives nothing.
std::optional<MailSetup> CheckedMailPage(WindowModels& windows);
// The writes of the Mail keys whose fields changed since the dialog was shown and
// whose value in `settings` differs from the new one; every other key is left be.
std::vector<ProfileEdit> ChangedMailKeys(const WindowModels& windows, const ProfileSnapshot& settings);
// Shows what Test connection found, or what is wrong with the page, beneath the fields.
void ShowConnectionAnswer(WindowModels& windows, std::string text);

}  // namespace qv
