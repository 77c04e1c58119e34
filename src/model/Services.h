#pragma once
// The ports through which the program reaches the world outside it: the screen,
// the clock, the printer, mail and the name resolver. The Qt layer, the console
// and the tests each plug in their own.
#include <memory>
#include <string>
#include <vector>

#include "platform/BackgroundWork.h"
#include "platform/CancelToken.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Ui.h"

namespace qv {

class MailService;

// The program file's version information.
struct VersionInfo {
  std::string productName;
  std::string legalCopyright;
  std::string fileDescription;
  std::string version;  // the build's one version number, "1.0.0.1", as --version and the package give it
};
VersionInfo BuildVersionInfo();  // what the build put into the program

struct Services {
  Ui* ui = nullptr;
  // The stop request of the long work running now (Ui::RunBlocking), which Cancel
  // in the progress window sets; null while none runs.
  CancelToken* blockingWork = nullptr;
  Clock* clock = nullptr;
  Printer* printer = nullptr;
  // The mail service to use; when empty, SubmitForm builds the one the settings name.
  std::shared_ptr<MailService> mail;
  // Resolves a mail server's name to its addresses; empty: the system resolver.
  std::vector<std::string> (*hostResolver)(const std::string& host) = nullptr;
  // Where the About box reads the version from, once per run.
  VersionInfo (*versionReader)() = &BuildVersionInfo;
  // The mail login's password, asked once and kept in memory for this run only.
  struct MailLogon {
    std::string server, user, password;
  } mailLogon;
  // The work the window never waits for (the Outbox sending itself), made when
  // first needed; its news comes back through Ui::BackgroundNews.
  std::unique_ptr<BackgroundWork> backgroundWork;
  // A command of the window's is sending from the Outbox or writing to it: the
  // background leaves the Outbox alone meanwhile.
  bool outboxInUse = false;
};

}  // namespace qv
