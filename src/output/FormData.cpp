/*
 * Turns a form's stored entries into an indented JSON document and makes the identifiers and times
 * that go into it. FormDataDocument holds the script, loads one snapshot of the store and gives
 * each page on the path to a PageData of its own, which reads the page's layout from the script
 * and its values from the store. A page of a kind that has no frame is left out. SubmissionId and
 * NewSubmissionId share one UUID layout and differ in its source: a hash of the Message-ID or
 * random numbers.
 */
#include "output/FormData.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "model/ControlTable.h"
#include "output/FormAttachments.h"
#include "pages/FieldTypes.h"
#include "pages/PageParts.h"
#include "platform/Text.h"
#include "store/PagePath.h"
#include "store/Scratch.h"
#include "store/Script.h"
#include "store/SectionLines.h"
#include "store/StoreKeys.h"

namespace qv {
namespace {

using Json = nlohmann::ordered_json;

std::string PageKey(int page, std::string_view suffix) {
  return "F" + std::to_string(page) + std::string(suffix);
}

// A stored number as the document's number: only a plain decimal, which is what a
// number field stores; anything else stays the text it is.
Json NumberOrText(const std::string& text) {
  // One leading minus is allowed, and one point if something follows it. So "-12.5" goes on to the
  // parser, while "5.", "1.2.3", "1e5" and a lone "-" come back as text.
  size_t i = text[0] == '-' ? 1 : 0, digits = 0, points = 0;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] >= '0' && text[j] <= '9')
      ++digits;
    else if (text[j] == '.' && ++points == 1 && j + 1 < text.size())
      continue;
    else
      return text;
  }
  if (digits == 0) return text;
  // JSON's grammar is stricter than the scan above: "007" and ".5" get this far but do not parse.
  // With exceptions off the parser gives a discarded value, which is no number, so the text is
  // kept as stored, leading zeros included.
  Json number = Json::parse(text, nullptr, false);
  return number.is_number() ? number : Json(text);
}

// Line breaks as JSON readers expect them.
std::string WithNewlines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "\r\n" pair gives one newline and a lone "\r" gives one too; a "\n" by itself is copied.
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

Json TextOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

// One page of the form, made for a single Build call: the names given out stay in names_, so a
// second call would find them taken and number them anew. It holds a reference to the snapshot,
// which must outlive it.
class PageData {
 public:
  PageData(FormFiles files, const ScratchSnapshot& store, int page)
      : files_(files),
        store_(store),
        page_(page),
        values_(storekeys::PageSection(page)),
        mail_(storekeys::MailSection(page)) {}

  std::optional<Json> Build() {
    const std::string field = GetScriptValue(files_, PageKey(page_, "FIELD"));
    const std::string written = TrimBlanks(ListItem(field, 1));
    kind_ = ToUpper(written);
    if (!pages::FrameOfKind(kind_)) return std::nullopt;
    std::string title = TrimBlanks(ListItem(field, 2));
    if (title.empty()) title = written;
    const std::string stored = store_.Read(mail_, "Section");
    const pages::FieldSlots slots = pages::CollectFieldSlots(
        GetScriptValue(files_, PageKey(page_, "SWITCH")), GetScriptValue(files_, PageKey(page_, "LABELS")));
    Json fields = Json::array();
    Json choice = nullptr;
    if (kind_ == "FILES") {
      // The files themselves travel as parts of their own; the data names each
      // with the sum its part must give.
      Json list = Json::array();
      for (const AttachedFile& f : StoredAttachments(files_, store_, page_))
        list.push_back(Json{{"name", f.name}, {"size", f.size}, {"sha256", f.sha256}});
      std::string label = slots.labels[1];
      if (!label.empty() && label[0] == '*') label.erase(0, 1);
      if (label.empty()) label = title;
      const std::string name = GetScriptValue(files_, PageKey(page_, "NAME1"));
      fields.push_back(Json{{"name", UniqueName(AsciiIdentifier(name.empty() ? label : name), 1)},
                            {"label", label},
                            {"type", "files"},
                            {"value", std::move(list)}});
    }
    for (int i = 1; i <= 6; ++i) {
      // i is the slot's place on the page and k the control number its switch gives: stored values
      // go by k, the slot's default label by i. A slot whose k is 0 adds no field.
      const int k = pages::ControlNumber(slots.switches[i]);
      if (k == 0 || kind_ == "FILES") continue;
      const std::string own = GetScriptValue(files_, PageKey(page_, "LABEL" + slots.switches[i]));
      std::string label = own.empty() ? slots.labels[i] : own;
      if (!label.empty() && label[0] == '*') label.erase(0, 1);
      const std::string name = GetScriptValue(files_, PageKey(page_, "NAME" + slots.switches[i]));
      auto add = [&](std::string type, Json value) {
        fields.push_back(
            Json{{"name", UniqueName(name.empty() ? AsciiIdentifier(label) : AsciiIdentifier(name), k)},
                 {"label", label},
                 {"type", std::move(type)},
                 {"value", std::move(value)}});
      };
      if (kind_ == "EDITS") {
        const std::string value = Value(EditField(k));
        const std::string type =
            ToLower(TrimBlanks(GetScriptValue(files_, PageKey(page_, "TYPE" + slots.switches[i]))));
        const bool known = FieldTypeNamed(type).has_value();
        // A type the program does not know is passed on as "text", so its value is not turned into
        // a number.
        const std::string shown = known ? type : "text";
        const bool numeric = shown == "number" || shown == "integer";
        add(shown, value.empty() ? Json(nullptr) : numeric ? NumberOrText(value) : Json(value));
      } else if (kind_ == "SCROLL") {
        if (k == 1) add("notes", TextOrNull(WithNewlines(Value(MainControl::Notes))));
      } else if (kind_ == "RADIOS") {
        // The first button found on is the one that counts; the field itself is added after the
        // loop, with null if none was on.
        if (Value(RadioField(k)) == "True" && choice.is_null()) choice = label;
      } else if (kind_ == "CHECKS") {
        add("check", Value(CheckField(k)) == "1");
      } else if (k <= 2) {
        const MainControl list = kind_ == "LISTS" ? ListField(k) : EditListField(k);
        // The first entry is "N/A": no choice. The mailed form holds the entry chosen
        // or the text typed, as the list showed it.
        const bool notApplicable = Value(list) == "0";
        add("list",
            notApplicable ? Json(nullptr) : TextOrNull(store_.Read(mail_, storekeys::ItemKey(Index(list)))));
      }
    }
    if (kind_ == "RADIOS")
      fields.push_back(
          Json{{"name", AsciiIdentifier(title)}, {"label", title}, {"type", "choice"}, {"value", choice}});
    return Json{
        {"page", page_}, {"section", stored.empty() ? title : stored}, {"kind", kind_}, {"fields", fields}};
  }

 private:
  std::string Value(MainControl control) const {
    return store_.Read(values_, storekeys::ValueKey({page_, Index(control)}));
  }
  std::string UniqueName(std::string name, int k) {
    if (name.empty()) name = "field" + std::to_string(k);
    std::string unique = name;
    // insert reports whether the name was still free: a second "city" on the page becomes
    // "city_2", a third "city_3".
    for (int n = 2; !names_.insert(unique).second; ++n) unique = name + "_" + std::to_string(n);
    return unique;
  }

  FormFiles files_;
  const ScratchSnapshot& store_;
  int page_;
  std::string values_, mail_, kind_;
  std::set<std::string> names_;
};

std::string UuidText(uint64_t high, uint64_t low) {
  char text[40];
  std::snprintf(
      text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", static_cast<unsigned long long>(high >> 32),
      static_cast<unsigned long long>((high >> 16) & 0xffff), static_cast<unsigned long long>(high & 0xffff),
      static_cast<unsigned long long>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

// The version and variant bits of RFC 9562 over 122 bits of the caller's.
std::string Uuid(uint64_t high, uint64_t low, unsigned version) {
  // The version replaces the four bits that open the third group, and binary 10 replaces the top
  // two bits of the fourth. With version 4 the third group begins with 4 and the fourth with 8, 9,
  // a or b.
  high = (high & ~0xf000ull) | (static_cast<uint64_t>(version) << 12);
  low = (low & ~(3ull << 62)) | (2ull << 62);
  return UuidText(high, low);
}

}  // namespace

bool FormWantsDataPart(FormFiles files) {
  return ToLower(TrimBlanks(GetScriptValue(files, "DataPart"))) == "json";
}

std::string SubmissionId(std::string_view messageId) {
  // Two hashes of the same text fill the two halves, the second with a different extra argument so
  // that the halves differ. Nothing random or timed goes in.
  return Uuid(Fnv1a64(messageId), Fnv1a64(messageId, 0x9e3779b97f4a7c15ull), 8);
}

std::string NewSubmissionId() {
  std::random_device random;
  // A draw gives 32 bits, so a word takes two: one shifted to the upper half and one for the
  // lower.
  auto word = [&] { return (static_cast<uint64_t>(random()) << 32) ^ random(); };
  return Uuid(word(), word(), 4);
}

std::string Rfc3339Time(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  const long offset = local.tm_gmtoff / 60;
  // The sign is printed apart from the size, so that -1800 seconds gives "-00:30" and does not
  // lose its minus with the zero hours; 19800 gives 330 minutes and "+05:30". The remainder keeps
  // the hours to two digits.
  const int minutes = static_cast<int>(std::labs(offset) % (24 * 60));
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return std::string(text) + zone;
}

std::string FormDataDocument(FormFiles files, const SubmissionFacts& facts) {
  const ScriptHold script(files);
  const ScratchSnapshot store = ScratchSnapshot::Load(files);
  const std::string id = TrimBlanks(GetScriptValue(files, "FormId"));
  Json pages = Json::array();
  for (int page : PagesOnPath(files))
    if (std::optional<Json> data = PageData(files, store, page).Build()) pages.push_back(std::move(*data));
  // The ordered JSON type keeps members as they were inserted, so the order written here is the
  // order in the output.
  const Json document{
      {"format", "quorvane-form-data/1"},
      {"form",
       {{"id", id.empty() ? Json(nullptr) : Json(id)},
        {"title", TrimBlanks(GetScriptValue(files, "FormTitle"))},
        {"version", ScriptVersion(files)}}},
      {"submission", {{"id", facts.id}, {"time", Rfc3339Time(facts.time)}}},
      {"submitter", {{"login", facts.login}, {"fullName", facts.fullName}, {"host", facts.host}}},
      {"pages", std::move(pages)}};
  // Text that is not UTF-8 (a store from an old copy in a Windows character set
  // decodes to UTF-8, so this is a last guard) is replaced rather than refused.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace qv
