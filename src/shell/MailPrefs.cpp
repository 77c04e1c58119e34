// The Mail page of the Preferences dialog.
#include "shell/MailPrefs.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "model/WindowModels.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "store/Settings.h"

namespace qv {
namespace {

using P = PrefsControl;

// The page's fields, in the order their state is kept (MailPageState).
constexpr std::array kMailFields{P::MailTransportList, P::MailServerBox, P::MailPortBox,
                                 P::MailSecurityList,  P::MailUserBox,   P::MailFromBox,
                                 P::MailTimeoutBox};
constexpr std::string_view kSetByAdministrator = QV_TEXT("Preferences", "Set by your administrator");
// The position of a key is its index in the transport list and is cast to MailTransport, so the
// three orders must stay the same. The spelling here is what ChangedMailKeys writes to the
// settings file.
constexpr std::array<std::string_view, 3> kTransportKeys{"Outbox", "SMTP", "Sendmail"};

// Finds a field's index in kMailFields, which is also its index in MailPageState's result and in
// mailByAdministrator. An id that is not in the table gives 0, the transport list's slot, so pass
// only fields of the table.
size_t FieldSlot(P id) {
  for (size_t i = 0; i < kMailFields.size(); ++i)
    if (kMailFields[i] == id) return i;
  return 0;
}

// Selects an item and copies its text into the control, so index and text agree. An index out of
// range selects the first item, so the list must not be empty.
void Choose(Control& list, int index) {
  list.listIndex = index >= 0 && index < static_cast<int>(list.items.size()) ? index : 0;
  list.text = list.items[list.listIndex];
}

// A list with nothing selected (a negative index) counts as its first item, so the result can be
// cast to an enum or used as an array index.
int Chosen(const Control& list) { return list.listIndex < 0 ? 0 : list.listIndex; }

// The administrator's value a field shows greyed; empty where none applies.
const std::string& ByAdministrator(const WindowModels& windows, P field) {
  // The result is a reference, so the empty answer needs an object that outlives the call.
  static const std::string none;
  // Before LoadMailPage has filled mailByAdministrator the vector may be shorter than the slot;
  // the size test then gives the empty string.
  const size_t slot = FieldSlot(field);
  return slot < windows.mailByAdministrator.size() ? windows.mailByAdministrator[slot] : none;
}

// What a box stands for: what is typed in it, else the administrator's value it shows greyed.
std::string Effective(const WindowModels& windows, P field) {
  // Blanks alone count as nothing typed, so the administrator's value still applies.
  const std::string typed = TrimBlanks(windows.prefsWindow[field].text);
  return typed.empty() ? ByAdministrator(windows, field) : typed;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number in [low, high] written in digits alone, or nothing.
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  // Six digits at most keep std::stoi from overflowing, and they are enough for the highest limit
  // used here, 999999. Signs, blanks and an empty text are refused by AllDigits.
  if (!AllDigits(text) || text.size() > 6) return std::nullopt;
  const int n = std::stoi(std::string(text));
  if (n < low || n > high) return std::nullopt;
  return n;
}

// Puts a problem on a field of the page: the page is shown, the keyboard goes to
// the field, and the line beneath the fields says what is wrong.
void TellAtField(WindowModels& windows, P field, std::string problem) {
  // This must come before SetFocus: ShowPrefsPage puts the focus on the transport list and would
  // take it away from the field.
  ShowPrefsPage(windows, PrefsPage::Mail);
  Window& w = windows.prefsWindow;
  w[field].problem = problem;
  w.SetFocus(field);
  ShowConnectionAnswer(windows, std::move(problem));
}

}  // namespace

ServerParts SplitServer(std::string_view server, std::string_view security) {
  ServerParts parts;
  std::string_view rest = server;
  std::string scheme = "smtp";
  if (size_t start = rest.find("://"); start != std::string_view::npos) {
    scheme = ToLower(rest.substr(0, start));
    rest = rest.substr(start + 3);
  }
  // The path goes first, so that an '@' or ':' within it is not taken for part of the user or
  // port.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  // In brackets the colons belong to the address: "[::1]:25" gives host "::1" and port "25".
  // Without a closing bracket all that follows the opening one is the host, and the port stays
  // empty.
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    parts.host =
        std::string(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
    if (!rest.empty() && rest.front() == ':') parts.port = std::string(rest.substr(1));
  } else if (size_t colon = rest.find(':'); colon != std::string_view::npos && rest.rfind(':') == colon) {
    parts.host = std::string(rest.substr(0, colon));
    parts.port = std::string(rest.substr(colon + 1));
  } else {
    parts.host = std::string(rest);  // a bare IPv6 address keeps its colons
  }
  // A security of "none" wins over the scheme; with any other text the scheme alone decides
  // between Tls and StartTls.
  if (ToLower(TrimBlanks(security)) == "none")
    parts.security = MailSecurity::None;
  else
    parts.security = scheme == "smtps" ? MailSecurity::Tls : MailSecurity::StartTls;
  return parts;
}

std::string JoinServer(const std::string& host, const std::string& port, MailSecurity security) {
  std::string url = security == MailSecurity::Tls ? "smtps://" : "smtp://";
  url += host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (!port.empty()) url += ":" + port;
  return url;
}

std::string DefaultPort(MailSecurity security) { return security == MailSecurity::Tls ? "465" : "25"; }

// Fills the page from two sources kept apart: the user's own values become text, the
// administrator's become placeholders and entries in mailByAdministrator. MailPageState reads text
// and list index only, so an inherited value that is merely shown is not taken for a change by the
// user.
void LoadMailPage(WindowModels& windows, const ProfileSnapshot& settings, const MailDefaults& administrator) {
  Window& w = windows.prefsWindow;
  // One empty slot for each field, made before byAdministrator writes into the slots by index. It
  // also drops what an earlier load left.
  windows.mailByAdministrator.assign(kMailFields.size(), std::string());
  auto own = [&](const SettingKey& key) {
    return ProfileReadValue(settings.Lookup(setting::kMail, key.name));
  };
  // The administrator's value of a key that the user's own file leaves empty.
  auto theirs = [&](const SettingKey& key) -> std::string {
    // The user's value hides the administrator's for the same key, and the administrator's lookup
    // may itself be unset.
    if (!own(key).empty() || !administrator) return {};
    return TrimBlanks(administrator(key.name).value_or(""));
  };
  std::vector<std::string> named;  // the fields whose value is the administrator's
  auto byAdministrator = [&](P field, const char* name, const std::string& value) {
    w[field].hint = Translated("Preferences", kSetByAdministrator.data());
    windows.mailByAdministrator[FieldSlot(field)] = value;
    named.emplace_back(name);
  };
  // Hints, placeholders and problems of an earlier load must go first, since the code below sets
  // them only where they apply.
  for (P field : kMailFields) {
    w[field].hint.clear();
    w[field].placeholder.clear();
    w[field].problem.clear();
    w[field].maxLength = static_cast<int>(kProfileValueLimit);
  }

  std::string transport = ToLower(own(setting::kMailTransport));
  if (transport.empty() && !(transport = ToLower(theirs(setting::kMailTransport))).empty())
    byAdministrator(P::MailTransportList, "Transport", transport);
  // An empty or unknown transport stays at 0, the Outbox. Case does not matter: "smtp" in the file
  // selects index 1.
  int chosen = 0;
  for (size_t i = 0; i < kTransportKeys.size(); ++i)
    if (transport == ToLower(kTransportKeys[i])) chosen = static_cast<int>(i);
  Choose(w[P::MailTransportList], chosen);

  // The administrator's server is shown greyed in the boxes the user's own would fill.
  const std::string security =
      own(setting::kMailSecurity).empty() ? theirs(setting::kMailSecurity) : own(setting::kMailSecurity);
  const std::string ownServer = TrimBlanks(own(setting::kMailServer));
  const std::string theirServer = theirs(setting::kMailServer);
  // Host and port come from one source, never mixed: once the user has a server of their own, the
  // administrator's port is not used with it.
  const ServerParts server = SplitServer(ownServer.empty() ? theirServer : ownServer, security);
  w[P::MailServerBox].text = ownServer.empty() ? std::string() : server.host;
  w[P::MailPortBox].text = ownServer.empty() ? std::string() : server.port;
  // The usual port for the security is shown first; an administrator's port replaces it below.
  w[P::MailPortBox].placeholder = DefaultPort(server.security);
  if (ownServer.empty() && !theirServer.empty()) {
    w[P::MailServerBox].placeholder = server.host;
    byAdministrator(P::MailServerBox, "Server", server.host);
    if (!server.port.empty()) {
      w[P::MailPortBox].placeholder = server.port;
      byAdministrator(P::MailPortBox, "Port", server.port);
    }
  }
  // The security list's items must stand in the order of MailSecurity, as the value is used as the
  // index here and cast back from it elsewhere.
  Choose(w[P::MailSecurityList], static_cast<int>(server.security));
  if (ownServer.empty() && own(setting::kMailSecurity).empty() && (!theirServer.empty() || !security.empty()))
    byAdministrator(P::MailSecurityList, "Security", security);

  for (auto [field, key, name] : {std::tuple{P::MailUserBox, setting::kMailUser, "User"},
                                  std::tuple{P::MailFromBox, setting::kMailFrom, "From"},
                                  std::tuple{P::MailTimeoutBox, setting::kMailTimeout, "Timeout"}}) {
    // The box holds the user's own value even when that is empty; the administrator's goes only
    // into the placeholder, where Effective's fallback matches what is shown.
    w[field].text = own(key);
    if (const std::string value = theirs(key); !value.empty()) {
      w[field].placeholder = value;
      byAdministrator(field, name, value);
    }
  }
  // An empty timeout stands for the program's own.
  if (w[P::MailTimeoutBox].placeholder.empty())
    w[P::MailTimeoutBox].placeholder = std::string(setting::kMailTimeout.fallback);

  // Joins the names collected above in the order they were found, as in "Server, Port"; with none
  // the note is blank.
  std::string note;
  for (const std::string& name : named) note += (note.empty() ? "" : ", ") + name;
  w[P::MailAdminNote].caption =
      note.empty() ? std::string()
                   : Filled(Translated("Preferences", "Set by your administrator: %1."), {note});
  w[P::ConnectionAnswer].caption.clear();
}

// Takes text and index for each field in the order of kMailFields. ChangedMailKeys compares such a
// state with the one kept in prefsShown, and RestoreMailPage puts one back.
std::vector<std::pair<std::string, int>> MailPageState(const Window& w) {
  std::vector<std::pair<std::string, int>> state;
  for (P field : kMailFields) state.emplace_back(w[field].text, w[field].listIndex);
  return state;
}

// Puts a saved state back by position; a shorter state leaves the remaining fields alone.
// Placeholders and enabled flags are not part of it: MailTransportChosen, run when the Mail page
// is shown, sets the flags.
void RestoreMailPage(Window& w, const std::vector<std::pair<std::string, int>>& state) {
  for (size_t i = 0; i < kMailFields.size() && i < state.size(); ++i) {
    Control& c = w[kMailFields[i]];
    c.text = state[i].first;
    c.listIndex = state[i].second;
    c.problem.clear();
  }
  w[P::ConnectionAnswer].caption.clear();
}

void ShowPrefsPage(WindowModels& windows, PrefsPage page) {
  Window& w = windows.prefsWindow;
  const bool mail = page == PrefsPage::Mail;
  w[P::AutoFillFrame].visible = !mail;
  w[P::FontFrame].visible = !mail;
  w[P::MailPage].visible = mail;
  if (mail) {
    // Brings the enabled flags and the port's placeholder in line with the lists, whichever values
    // were loaded or restored while the page was hidden.
    MailTransportChosen(windows);
    w.SetFocus(P::MailTransportList);
  } else {
    w.SetFocus(P::FieldNameBox);
  }
}

// Derives the enabled flags from the chosen transport: server, port, security and user serve SMTP
// alone, while sender, timeout and the connection test serve Sendmail as well. Disabled boxes keep
// their text.
void MailTransportChosen(WindowModels& windows) {
  Window& w = windows.prefsWindow;
  const auto transport = static_cast<MailTransport>(Chosen(w[P::MailTransportList]));
  const bool smtp = transport == MailTransport::Smtp;
  for (P id : {P::MailServerBox, P::MailPortBox, P::MailSecurityList, P::MailUserBox, P::MailServerLabel,
               P::MailPortLabel, P::MailSecurityLabel, P::MailUserLabel})
    w[id].enabled = smtp;
  const bool sends = transport != MailTransport::Outbox;
  for (P id :
       {P::MailFromBox, P::MailFromLabel, P::MailTimeoutBox, P::MailTimeoutLabel, P::TestConnectionButton})
    w[id].enabled = sends;
  // An administrator's port stays in view. Otherwise the placeholder follows the security list,
  // for example from 25 to 465 when TLS is chosen.
  if (ByAdministrator(windows, P::MailPortBox).empty())
    w[P::MailPortBox].placeholder = DefaultPort(static_cast<MailSecurity>(Chosen(w[P::MailSecurityList])));
}

// Builds the setup from what the page stands for, typed or inherited. The first problem found, in
// the order port, timeout, server, is shown at its field and ends the check with no result.
std::optional<MailSetup> CheckedMailPage(WindowModels& windows) {
  Window& w = windows.prefsWindow;
  for (P field : kMailFields) w[field].problem.clear();
  MailSetup setup;
  setup.transport = static_cast<MailTransport>(Chosen(w[P::MailTransportList]));
  setup.security = static_cast<MailSecurity>(Chosen(w[P::MailSecurityList]));
  setup.host = Effective(windows, P::MailServerBox);
  setup.port = Effective(windows, P::MailPortBox);
  setup.user = Effective(windows, P::MailUserBox);
  setup.from = Effective(windows, P::MailFromBox);
  // Only the fields the transport uses are checked: the others take no input.
  const bool smtp = setup.transport == MailTransport::Smtp;
  // An empty port passes, as the box then shows the default port in grey.
  if (smtp && !setup.port.empty() && !NumberIn(setup.port, 1, 65535)) {
    TellAtField(windows, P::MailPortBox,
                Translated("Preferences", "The port must be a number from 1 to 65535."));
    return std::nullopt;
  }
  const std::string timeout = TrimBlanks(w[P::MailTimeoutBox].text);
  // Takes the typed or inherited timeout if it is usable. If it is not, the setup keeps its
  // initial value, so an unusable administrator's timeout raises no message at a box the user left
  // empty.
  if (const std::optional<int> theirs = NumberIn(Effective(windows, P::MailTimeoutBox), 1, 999999); theirs)
    setup.timeoutSeconds = *theirs;
  if (!timeout.empty() && setup.transport != MailTransport::Outbox) {
    // Only a timeout the user typed is refused: "abc" is told at the field with SMTP or Sendmail,
    // but passes with the Outbox, which does not use it.
    const std::optional<int> seconds = NumberIn(timeout, 1, 999999);
    if (!seconds) {
      TellAtField(windows, P::MailTimeoutBox,
                  Translated("Preferences", "The timeout must be a whole number of seconds, 1 or more."));
      return std::nullopt;
    }
    setup.timeoutSeconds = *seconds;
  }
  // A name with one colon is a host and a port written together; an IPv6 address has more.
  const size_t colons = static_cast<size_t>(std::count(setup.host.begin(), setup.host.end(), ':'));
  // "host:25" has one colon and is refused, "::1" has two and passes. Brackets are refused too,
  // because JoinServer adds them itself.
  if (smtp && (setup.host.find_first_of("/ \t[]@") != std::string::npos || colons == 1)) {
    TellAtField(windows, P::MailServerBox,
                Translated("Preferences",
                           "The server is a host name such as mail.example.com; its port goes in Port."));
    return std::nullopt;
  }
  return setup;
}

// Lists the edits that bring the user's file up to the page, looking only at fields that differ
// from the state in prefsShown. Values inherited from the administrator thus stay out of the file
// unless a change needs them.
std::vector<ProfileEdit> ChangedMailKeys(const WindowModels& windows, const ProfileSnapshot& settings) {
  const Window& w = windows.prefsWindow;
  const std::vector<std::pair<std::string, int>> now = MailPageState(w);
  const std::vector<std::pair<std::string, int>>& shown = windows.prefsShown.mail;
  auto changed = [&](P field) {
    const size_t slot = FieldSlot(field);
    // A field with no recorded state counts as changed; write still drops it if the file already
    // holds the value.
    return slot >= shown.size() || now[slot] != shown[slot];
  };
  std::vector<ProfileEdit> edits;
  // A key is written only when its value in the file is not already the new one.
  auto write = [&](std::string_view key, std::string value) {
    value = TrimBlanks(value);
    if (ProfileReadValue(settings.Lookup(setting::kMail, key)) == value) return;
    edits.push_back({std::string(setting::kMail), std::string(key), std::move(value)});
  };
  const auto security = static_cast<MailSecurity>(Chosen(w[P::MailSecurityList]));
  if (changed(P::MailTransportList)) {
    // Against the user's own value alone: choosing the Outbox over an administrator's
    // SMTP is the user's choice to keep, though the Outbox is also what no value means.
    const std::string was =
        ToLower(ProfileReadValue(settings.Lookup(setting::kMail, setting::kMailTransport.name)));
    const std::string_view key = kTransportKeys[static_cast<size_t>(Chosen(w[P::MailTransportList]))];
    // Compared without case, so a file that says "smtp" is not rewritten as "SMTP"; the comparison
    // in write is exact.
    if (was != ToLower(key)) write(setting::kMailTransport.name, std::string(key));
  }
  if (changed(P::MailServerBox) || changed(P::MailPortBox) || changed(P::MailSecurityList)) {
    // A change to one of the three writes the server whole, the administrator's parts included.
    const std::string host = Effective(windows, P::MailServerBox);
    write(setting::kMailServer.name,
          host.empty() ? std::string() : JoinServer(host, Effective(windows, P::MailPortBox), security));
  }
  // STARTTLS and TLS differ in the server's scheme alone; only a plain connection says Security=None.
  if (changed(P::MailSecurityList))
    write(setting::kMailSecurity.name, security == MailSecurity::None ? "None" : "");
  // An emptied box writes an empty value, which LoadMailPage treats as unset, so the
  // administrator's value shows again at the next load.
  if (changed(P::MailUserBox)) write(setting::kMailUser.name, w[P::MailUserBox].text);
  if (changed(P::MailFromBox)) write(setting::kMailFrom.name, w[P::MailFromBox].text);
  if (changed(P::MailTimeoutBox)) write(setting::kMailTimeout.name, w[P::MailTimeoutBox].text);
  return edits;
}

// Sets the line beneath the fields, where TellAtField also puts its problems; a later text
// replaces the earlier one, and loading or restoring the page clears it.
void ShowConnectionAnswer(WindowModels& windows, std::string text) {
  windows.prefsWindow[P::ConnectionAnswer].caption = std::move(text);
}

}  // namespace qv
