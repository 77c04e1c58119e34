// SavePage and RestorePage: the fields of the page shown to and from the
// scratch store, by field number.
#include <vector>

#include "model/Program.h"
#include "pages/FieldTypes.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/MainRoutines.h"
#include "store/Attachments.h"
#include "store/Scratch.h"
#include "store/StoreKeys.h"
#include "platform/Translate.h"

namespace qv {
namespace {

// The store's names for the values of the page shown.
struct PageKeys {
  int page;
  std::string valueSection, mailSection;

  explicit PageKeys(const FormSession& form)
      : page(form.currentPage),
        valueSection(storekeys::PageSection(page)),
        mailSection(storekeys::MailSection(page)) {}

  std::string ValueKey(int f) const { return storekeys::ValueKey({page, f}); }
  // An editable list keeps the text typed into it without choosing an entry, so
  // that the page shows it again when it comes back.
  std::string TypedTextKey(int f) const { return storekeys::TypedTextKey({page, f}); }
  static std::string ItemKey(int f) { return storekeys::ItemKey(f); }
};

bool IsTextField(const Control& c) { return c.kind == ControlKind::TextBox && !c.multiLine; }

// The number k of a text field of the main window (Edit<k>); 0 for any other control.
int EditNumber(const Control& c) {
  for (int k = 1; k <= 6; ++k)
    if (c.index == Index(EditField(k))) return k;
  return 0;
}

// The entry chosen in the plain words, as the mail carries it; what was typed as typed.
std::string ChosenText(const Control& list) {
  const std::vector<std::string>& items = list.PlainItems();
  if (list.listIndex >= 0 && list.listIndex < static_cast<int>(items.size())) return items[list.listIndex];
  return list.text;
}

}  // namespace

namespace pages {

std::vector<ProfileEdit> PageEdits(const FormSession& form, const WindowModels& windows) {
  return PageEdits(form, windows, RuleContext::Now(nullptr));
}

std::vector<ProfileEdit> PageEdits(const FormSession& form, const WindowModels& windows,
                                   const RuleContext& context) {
  const Window& w = windows.mainWindow;
  const PageKeys keys(form);
  // Every shown field writes the page's "Section" again; only the last write of a
  // key counts, so each key goes into the batch once, keeping its first place.
  std::vector<ProfileEdit> edits;
  auto put = [&](const std::string& section, std::string key, std::string v) {
    for (ProfileEdit& e : edits)
      if (e.section == section && e.key == key) {
        e.value = std::move(v);
        return;
      }
    edits.push_back({section, std::move(key), std::move(v)});
  };
  auto value = [&](int f, std::string v) { put(keys.valueSection, keys.ValueKey(f), std::move(v)); };
  auto mail = [&](std::string key, std::string v) { put(keys.mailSection, std::move(key), std::move(v)); };

  for (int f = static_cast<int>(w.controls.size()) - 1; f >= 0; --f) {
    const Control& c = w.controls[f];
    if (!c.HasVisibility() || !c.visible) continue;
    switch (c.kind) {
      case ControlKind::ComboBox:
        value(f, std::to_string(c.listIndex));
        if (c.editable)
          put(keys.valueSection, keys.TypedTextKey(f), c.listIndex == -1 ? c.text : std::string());
        mail("Section",
             w[MainControl::EditListGroup].PlainCaption() + w[MainControl::ListGroup].PlainCaption());
        mail(PageKeys::ItemKey(f), ChosenText(c));
        break;
      case ControlKind::TextBox: {
        // An emptied field overwrites what an earlier visit stored, so a deleted
        // value neither comes back nor reaches the mailed form.
        const std::string text = StoredValue(c.rule, c.text, context);
        value(f, text);
        if (IsTextField(c)) {
          const int k = EditNumber(c);
          if (k < 1 || k > 6) break;
          // A label shown in the user's language is mailed in the plain words.
          const Control& label = w[LabelOf(EditField(k))];
          if (label.caption.empty()) break;
          const std::string& caption = label.PlainCaption();
          mail("Section", w[MainControl::EditGroup].PlainCaption());
          mail(PageKeys::ItemKey(f), caption + ": " + text);
        } else if (!text.empty()) {
          mail("Section", w[MainControl::NotesGroup].PlainCaption());
          mail(PageKeys::ItemKey(f), text);
        } else {
          mail(PageKeys::ItemKey(f), std::string());
        }
        break;
      }
      case ControlKind::OptionButton:
        value(f, c.value != 0 ? "True" : "False");
        mail("Section", w[MainControl::OptionGroup].PlainCaption());
        mail(PageKeys::ItemKey(f), c.value != 0 ? c.PlainCaption() : std::string());
        break;
      case ControlKind::CheckBox:
        value(f, c.value == 1 ? "1" : "0");
        mail("Section", w[MainControl::CheckGroup].PlainCaption());
        mail(PageKeys::ItemKey(f), c.value == 1 ? c.PlainCaption() : std::string());
        break;
      case ControlKind::ListBox: {
        if (f != Index(MainControl::FileList)) break;
        // The count says how many records hold: a shorter list leaves the ones
        // after it in the store, unread.
        value(f, std::to_string(c.files.size()));
        std::string lines;
        for (size_t i = 0; i < c.files.size(); ++i) {
          put(keys.valueSection, storekeys::AttachmentKey({keys.page, f}, static_cast<int>(i) + 1),
              AttachmentRecord(c.files[i]));
          lines += (i ? "\n" : "") + AttachmentLine(c.files[i]);
        }
        mail("Section", w[MainControl::FilesGroup].PlainCaption());
        mail(PageKeys::ItemKey(f), lines);
        break;
      }
      default:
        break;
    }
  }
  return edits;
}

}  // namespace pages

bool SavePage(Program& program, bool keepUnstored) {
  const std::vector<ProfileEdit> edits = pages::PageEdits(program, program);
  if (edits.empty()) return true;
  // The session says so before the store holds the change, so a crash in between
  // never leaves entries that the next start would not offer back.
  if (PageChangedSinceShown(program)) MarkEntriesChanged(program);
  FileResult stored = WriteScratchBatch(program, edits);
  if (!stored && keepUnstored) {
    KeepUnstored(program, edits);
    ShowMessage(program, Filled(Translated("Message",
                                           "Sorry, but your entries could not be stored due to %1.  They "
                                           "are kept while Quorvane runs; export them to keep them longer."),
                                {stored.error}));
  } else if (!stored) {
    ShowMessage(program,
                Filled(Translated("Message", "Sorry, but your entries could not be stored due to %1."),
                       {stored.error}));
    return false;
  }
  return true;
}

void RestorePage(FormView view) { RestorePage(view, RuleContext::Now(nullptr)); }

void RestorePage(FormView view, const RuleContext& context) {
  Window& w = view.windows.mainWindow;
  const PageKeys keys(view.form);
  // Only the page's own section is read, whatever the size of the store.
  const ScratchSection store = ScratchSection::Load(view, keys.valueSection);
  for (Control& c : w.controls) {
    const int f = c.index;
    switch (c.kind) {
      case ControlKind::TextBox:
        c.text = ShownValue(c.rule, store.Read(keys.ValueKey(f)), context);
        break;
      case ControlKind::OptionButton: {
        const std::string v = store.Read(keys.ValueKey(f));
        if (v == "True") {
          w.ChooseOption(f);
        } else if (v == "False") {
          c.value = 0;
        }
        break;
      }
      case ControlKind::CheckBox:
        c.value = store.Read(keys.ValueKey(f)) == "1" ? 1 : 0;
        break;
      case ControlKind::ComboBox: {
        const int position = LeadingInt16(store.Read(keys.ValueKey(f)));
        if (position == -1) {
          c.listIndex = -1;
          c.text = c.editable ? store.Read(keys.TypedTextKey(f)) : std::string();
        } else if (position >= 0 && position < static_cast<int>(c.items.size())) {
          c.listIndex = position;
          c.text = c.items[position];
        }
        break;
      }
      case ControlKind::ListBox: {
        if (f != Index(MainControl::FileList)) break;
        c.files.clear();
        c.items.clear();
        const int count = LeadingInt16(store.Read(keys.ValueKey(f)));
        for (int n = 1; n <= count; ++n)
          if (std::optional<AttachedFile> file =
                  ParseAttachmentRecord(store.Read(storekeys::AttachmentKey({keys.page, f}, n)))) {
            c.items.push_back(ShownAttachmentLine(*file));
            c.files.push_back(std::move(*file));
          }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace qv
