#include "output/FailureText.h"

namespace qv {

namespace {

// An English reason reads on inside the sentence: a capital that opens it
// ("Unknown recipient") goes small. A reason that opens with one of its parts
// keeps it as it is, and so does a translation, written as its sentence needs.
std::string InSentence(std::string text, bool opensWithPart) {
  if (!opensWithPart && !text.empty() && text[0] >= 'A' && text[0] <= 'Z')
    text[0] = static_cast<char>(text[0] + 32);
  return text;
}

}  // namespace

std::string WithoutFinalStop(std::string text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string ShownReason(const MailResult& result) {
  const MailReason& reason = result.reason;
  if (!reason.text) return InSentence(result.description, false);
  if (reason.IsTranslated()) return reason.Shown();
  return InSentence(reason.English(), reason.text[0] == '%');
}

std::string Described(const MailResult& result) {
  std::string text = WithoutFinalStop(ShownReason(result));
  if (!result.reply.empty()) text += (text.empty() ? "" : ": ") + WithoutFinalStop(result.reply);
  if (!result.detail.empty()) text += (text.empty() ? "(" : " (") + WithoutFinalStop(result.detail) + ")";
  return text;
}

}  // namespace qv
