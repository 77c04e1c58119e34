#pragma once
// The transport that only keeps messages: the Outbox folder.
#include <memory>
#include <string>

#include "output/mail/MailService.h"

namespace qv {

// Each message becomes one *.eml file in a folder, written whole or not at all. The
// file's name begins with the time, so names sort oldest first; a tag, when given,
// ends it (before ".eml"), so copies of one form can be found again. A message
// that may already have been delivered is kept with the mark of when
// (kPossiblySentHeader), so that Send Outbox asks before it goes again.
std::unique_ptr<MailService> MakeOutboxMail(MailContext context, std::string folder, std::string nameTag = {},
                                            std::string possiblySent = {});

}  // namespace qv
