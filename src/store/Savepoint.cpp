/*
 * Turns the page being typed into a small two-section text and back, and works out where that text
 * lives beside the store. Writing goes through SavepointText, which encodes each value as the
 * store does. Reading goes from ReadSavepoint to ParseSavepoint, which checks the header before it
 * takes any value. The page number in the header decides both the name of the value section and
 * which keys are accepted, so it has to be read first.
 */
#include "store/Savepoint.h"

#include <algorithm>
#include <cctype>

#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "store/StoreKeys.h"

namespace qv {
namespace {

constexpr std::string_view kSection = "Savepoint";
// A savepoint is one page of a few dozen fields; anything far larger is no savepoint.
constexpr size_t kLargestSavepoint = 1024 * 1024;
constexpr int kHighestChoice = 6;

// "Page<page>.<field>", "Page<page>.<field>.Text" or "Page<page>.<field>.<n>", as the
// store names a page's values.
bool IsValueKey(std::string_view key, int page) {
  // Both sides are upper-cased, so the case of a key does not matter; the size test also refuses a
  // bare prefix with no field behind it.
  const std::string prefix = UpperAscii(storekeys::ValueKeyPrefix(page));
  if (key.size() <= prefix.size() || UpperAscii(key.substr(0, prefix.size())) != prefix) return false;
  std::string_view rest = key.substr(prefix.size());
  const std::string typedText = UpperAscii(storekeys::kTypedTextSuffix);
  // The suffix comes off only when something stands before it: on page 3, `Page3.17.Text` leaves
  // `17` to be checked as a field number.
  if (rest.size() > typedText.size() && UpperAscii(rest.substr(rest.size() - typedText.size())) == typedText)
    rest.remove_suffix(typedText.size());
  // Digits only, with a cap on their count: `Page3.17.2` passes as field 17, record 2, while a
  // field number of five digits is refused.
  auto number = [](std::string_view digits, size_t longest) {
    return !digits.empty() && digits.size() <= longest &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // An attachment list keeps a record per file: "Page<page>.<field>.<n>".
  if (const size_t dot = rest.find('.'); dot != std::string_view::npos)
    return number(rest.substr(0, dot), 4) && number(rest.substr(dot + 1), 5);
  return number(rest, 4);
}

}  // namespace

std::string SavepointPath(const RunSetup& run, int slot) {
  // Beside the slot's store wherever the program's folders put the store.
  const std::string store = StoreSlotFile(run, slot, "SCRATCH1", ".TXT");
  // The folder is cut from the store's own path, slash included, so the savepoint follows the
  // store; a path with no slash gives the bare name.
  const size_t slash = store.rfind('/');
  const std::string name = (slot > 1 ? "SCRATCH1-" + std::to_string(slot) : std::string("SCRATCH1")) + ".SVP";
  return slash == std::string::npos ? name : FolderFile(store.substr(0, slash + 1), name);
}

std::string RecoverySavepointPath(const RecoveryCopy& copy) {
  // Cuts exactly four characters, so dataPath must end in an extension as long as `.QVD`.
  return copy.dataPath.substr(0, copy.dataPath.size() - 4) + ".SVP";
}

std::string SavepointText(const Savepoint& savepoint) {
  const SessionState& s = savepoint.session;
  auto line = [](std::string_view key, std::string_view value) {
    return std::string(key) + "=" + EncodeScratchValue(value) + "\r\n";
  };
  std::string text = "[" + std::string(kSection) + "]\r\n" + line("Script", s.script) +
                     line("Title", s.title) + line("Page", std::to_string(s.page)) +
                     line("Choice", std::to_string(s.choice)) + line("Saved", s.saved) + "[" +
                     savepoint.ValueSection() + "]\r\n";
  for (const auto& [key, value] : savepoint.values) text += line(key, value);
  return text;
}

std::optional<Savepoint> ParseSavepoint(std::string_view bytes) {
  // Checked here as well as in ReadSavepoint, since a caller may come with bytes it already holds.
  if (bytes.size() > kLargestSavepoint) return std::nullopt;
  const ProfileSections file(DecodeFileText(bytes));
  const ProfileSection header = file.Section(kSection);
  if (!header.Exists()) return std::nullopt;
  // A missing key reads as an empty text, so a missing Script, Title or Saved looks the same as
  // one stored empty.
  auto read = [&](std::string_view key) { return ScratchSection::ValueOf(header.Lookup(key).value_or("")); };
  const std::optional<int16_t> page = WholeInt16(read("Page"));
  const std::optional<int16_t> choice = WholeInt16(read("Choice"));
  // One bad number drops the whole savepoint: a choice of 0 or 6 passes, a choice of 7 does not.
  if (!page || *page < 1 || !choice || *choice < 0 || *choice > kHighestChoice) return std::nullopt;

  Savepoint savepoint;
  SessionState& s = savepoint.session;
  s.unsent = true;
  s.script = read("Script");
  s.title = read("Title");
  // Must be set before ValueSection is called below, which builds the section's name from it.
  s.page = *page;
  s.choice = *choice;
  s.saved = read("Saved");
  std::vector<std::string> seen;  // upper-cased: the first line of a key is the one read
  // Keys are compared upper-cased but kept as spelt: `PAGE3.17` after `Page3.17` is ignored, even
  // with another value.
  file.ForEachKey(savepoint.ValueSection(), [&](std::string_view key, std::string_view stored) {
    if (!IsValueKey(key, s.page)) return;
    std::string upper = UpperAscii(key);
    if (std::find(seen.begin(), seen.end(), upper) != seen.end()) return;
    seen.push_back(std::move(upper));
    savepoint.values.emplace_back(std::string(key), ScratchSection::ValueOf(stored));
  });
  return savepoint;
}

std::optional<Savepoint> ReadSavepoint(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kLargestSavepoint)) return std::nullopt;
  return ParseSavepoint(bytes);
}

}  // namespace qv
