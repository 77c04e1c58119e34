#include "output/FailureText.h"

#include "platform/Text.h"

namespace qv {

std::string WithoutFinalStop(std::string text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string Described(const MailResult& result) {
  std::string text = ToLower(WithoutFinalStop(result.description));
  if (!result.reply.empty()) text += (text.empty() ? "" : ": ") + WithoutFinalStop(result.reply);
  if (!result.detail.empty()) text += (text.empty() ? "(" : " (") + WithoutFinalStop(result.detail) + ")";
  return text;
}

}  // namespace qv
