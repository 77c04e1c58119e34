// Starting values the form gives its text fields and lists (F<n>DEFAULT<k>).
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <optional>

#include "model/FormSession.h"
#include "model/WindowModels.h"
#include "pages/FieldTypes.h"
#include "pages/PageParts.h"
#include "platform/Clock.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "store/Script.h"
#include "store/StoreKeys.h"

namespace qv {
namespace {

// The controls of the page's kind that a default can start: control k of the kind.
std::optional<MainControl> DefaultedField(const std::string& kind, int k) {
  if (kind == "EDITS") return EditField(k);
  if (kind == "SCROLL" && k == 1) return MainControl::Notes;
  if (kind == "LISTS" && k <= 2) return ListField(k);
  if (kind == "EDITLISTS" && k <= 2) return EditListField(k);
  return std::nullopt;
}

std::string IsoDate(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Puts a starting value into a control that shows none yet.
void Start(Control& field, const std::string& value) {
  if (field.kind == ControlKind::TextBox) {
    if (TrimBlanks(field.text).empty()) field.text = value;
    return;
  }
  // A list starts on its first entry, "N/A"; an entry the value names is chosen,
  // and a list the user may type in takes a value it does not hold as typed text.
  if (field.listIndex > 0 || (field.listIndex == -1 && !field.text.empty())) return;
  for (size_t i = 0; i < field.items.size(); ++i)
    if (field.items[i] == value) {
      field.listIndex = static_cast<int>(i);
      field.text = value;
      return;
    }
  if (field.editable) {
    field.listIndex = -1;
    field.text = value;
  }
}

}  // namespace

DefaultWords DefaultWords::OfThisUser(Clock* clock) {
  DefaultWords words;
  if (const passwd* pw = ::getpwuid(::getuid())) {
    words.login = pw->pw_name ? pw->pw_name : "";
    // The full name is the first part of the account's comment field.
    const std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
    words.fullName = TrimBlanks(gecos.substr(0, gecos.find(',')));
  }
  if (words.fullName.empty()) words.fullName = words.login;
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) words.hostName = host;
  words.today = IsoDate(clock ? clock->Now() : std::chrono::system_clock::now());
  return words;
}

std::string ExpandDefault(std::string_view text, const DefaultWords& words) {
  const std::pair<std::string_view, const std::string*> known[] = {
      {"{login}", &words.login},
      {"{fullname}", &words.fullName},
      {"{today}", &words.today},
      {"{hostname}", &words.hostName},
  };
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [word, value] : known)
      if (text.substr(i, word.size()) == word) {
        out += *value;
        i += word.size();
        replaced = true;
        break;
      }
    if (!replaced) out += text[i++];
  }
  return out;
}

void FillFieldDefaults(FormView view, Clock* clock) {
  using namespace pages;
  const std::string kind = PageKind(view);
  const int page = view.form.currentPage;
  Window& w = view.windows.mainWindow;
  std::optional<ScratchSection> store;
  std::optional<DefaultWords> words;
  for (int k = 1; k <= 6; ++k) {
    const std::optional<MainControl> id = DefaultedField(kind, k);
    if (!id) continue;
    Control& field = w[*id];
    if (!field.visible) continue;
    const std::string written = PageScriptValue(view, "DEFAULT" + std::to_string(k));
    if (written.empty()) continue;
    // A page stored before keeps what the user left in it, an emptied field too.
    if (!store) store = ScratchSection::Load(view, storekeys::PageSection(page));
    if (store->Has(storekeys::ValueKey({page, field.index}))) continue;
    if (!words) words = DefaultWords::OfThisUser(clock);
    // A typed field's default is written as the store keeps it and shown as a
    // stored value is.
    Start(field, ShownValue(field.rule, ExpandDefault(written, *words), RuleContext::Now(clock)));
  }
}

}  // namespace qv
