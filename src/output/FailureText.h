#pragma once
// How a failure is told inside the program's sentences.
#include <string>

#include "output/mail/MailService.h"

namespace qv {

// A sentence gets one full stop: a description that ends in its own loses it.
std::string WithoutFinalStop(std::string text);

// The failure's reason as the screen shows it inside a sentence: in the user's
// language where the reason is the program's own and translated, else the
// description with an opening capital made small; its parts (host names, paths,
// keys) as they came in either case.
std::string ShownReason(const MailResult& result);

// The shown reason, then the server's own words as they are, then the library's
// text in parentheses: it stays with the failure it belongs to in every sentence
// that tells one, and the sentences after it stay as they are.
std::string Described(const MailResult& result);

}  // namespace qv
