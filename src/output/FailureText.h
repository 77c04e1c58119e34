#pragma once
// How a failure is told inside the program's sentences.
#include <string>

#include "output/mail/MailService.h"

namespace qv {

// A sentence gets one full stop: a description that ends in its own loses it.
std::string WithoutFinalStop(std::string text);

// The failure's description in lower case, then the server's own words as they are,
// then the library's text in parentheses: it stays with the failure it belongs to in
// every sentence that tells one, and the sentences after it stay as they are.
std::string Described(const MailResult& result);

}  // namespace qv
