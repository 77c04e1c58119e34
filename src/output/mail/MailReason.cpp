/*
 * Fills a reason's template with its parts, in English or through its translation; a null template
 * gives empty text and counts as untranslated.
 */
#include "output/mail/MailReason.h"

#include "platform/Translate.h"

namespace qv {

namespace {
constexpr const char* kContext = "MailFailure";
}

std::string MailReason::English() const { return text ? FilledFrom(text, parts) : std::string(); }

std::string MailReason::Shown() const {
  return text ? FilledFrom(Translated(kContext, text), parts) : std::string();
}

bool MailReason::IsTranslated() const { return text && Translated(kContext, text) != text; }

}  // namespace qv
