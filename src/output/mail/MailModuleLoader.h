#pragma once
// Opens the message builder's module (output/mail/MailModule.h) the first time a
// message is built or read, looking beside the running program, then in the
// library folder of an installed copy. A module once opened stays open.
#include <string>
#include <vector>

#include "output/mail/MailModule.h"
#include "output/mail/MailService.h"

namespace qv {

// The places looked in, in order, for a program in programFolder.
std::vector<std::string> MailModulePlaces(const std::string& programFolder);

// The module; null with the reason in `error` ("an error loading the mail module:
// ..." with the loader's own words) when none of the places gives it. A failure
// is not kept: the next message tries again.
const mail::MailModule* LoadMailModule(std::string& error);

// Ok when messages can be built; else a failure saying why, for a transport to
// return before it builds its message.
MailResult MailModuleReady();

}  // namespace qv
