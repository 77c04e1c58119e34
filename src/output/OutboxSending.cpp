#include "output/OutboxSending.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "output/FailureText.h"
#include "output/OutboxFiles.h"
#include "output/Output.h"
#include "output/mail/MailMessage.h"
#include "output/mail/Transports.h"
#include "platform/FileLock.h"
#include "shell/OutboxWindow.h"
#include "shell/Progress.h"
#include "platform/Translate.h"

namespace qv {

namespace {

// What a pass in the background works with: copies of the run's set-up and of the
// mail login, windows of its own that nobody shows, and no Ui, so that it shares
// nothing with the window's thread but the clock and the name resolver, which
// only read. Its long work runs inline, under the pass's own Cancel.
struct Side {
  RunSetup run;
  Services services;
  WindowModels windows;
};

std::shared_ptr<Side> MakeSide(const Program& program) {
  auto side = std::make_shared<Side>();
  side->run = static_cast<const RunSetup&>(program);
  side->services.clock = program.clock;
  side->services.hostResolver = program.hostResolver;
  side->services.mailLogon = program.mailLogon;
  return side;
}

BackgroundWork& Work(Program& program) {
  if (!program.backgroundWork) {
    Ui* ui = program.ui;
    program.backgroundWork = std::make_unique<BackgroundWork>([ui] {
      if (ui) ui->BackgroundNews();
    });
  }
  return *program.backgroundWork;
}

std::chrono::system_clock::time_point Now(const Services& services) {
  return services.clock ? services.clock->Now() : std::chrono::system_clock::now();
}

// A sign-on in the background cannot ask for the password.
std::string SignOnFailure(const MailResult& result) {
  if (result.kind == MailError::Cancelled)
    return Translated("MailFailure",
                      "the mail server asks for a password, which only Send Outbox in the File menu or Send "
                      "Now in the Outbox window asks for");
  return Described(result);
}

// What one pass does: every form waiting, or one form the user chose.
struct Pass {
  std::vector<std::string> files;
  std::unique_ptr<MailService> mail;  // signed on already (Send Now), else made by the pass
  bool again = false;                 // the user said a possibly delivered form goes again
  bool one = false;                   // Send Now: the outcome is told in the window
  bool all = false;                   // every form waiting, listed when the pass begins
  std::vector<std::string> sent;      // the names of the forms that went
};

// The pass's own sentence for the window, for Send Now.
std::string SendForms(Side& side, Pass& pass, CancelToken& cancel) {
  const std::string folder = OutboxFolder(side.run);
  if (pass.all) pass.files = OutboxMessages(folder);
  if (pass.files.empty())
    return pass.one ? Translated("Message", "The form is no longer in the Outbox.") : "";
  MailContext context{side.run, Screen(side.windows, side.services)};
  if (!pass.mail) {
    pass.mail = MakeMailService(context);
    if (!pass.mail->KeptIn().empty()) return {};  // mail is not set up: the forms wait
  }
  // Another copy of the program may be sending the same files.
  if (!MakeWorkingFolder(OutboxNotesFolder(folder), 2)) return {};
  FileLock lock = FileLock::TryLock(OutboxLockFile(folder));
  if (!lock.held())
    return pass.one
               ? Translated("Message",
                            "The Outbox is being sent by another copy of Quorvane just now; try again in a "
                            "moment.")
               : "";
  bool signedOn = pass.one, first = true;
  std::string told =
      pass.one ? Translated("Message", "Sending was stopped, so the form stays in the Outbox.") : "";
  // A failure before any form was offered is every form's.
  auto failAll = [&](size_t from, const std::string& reason) {
    for (size_t j = from; j < pass.files.size(); ++j) (void)KeepLastError(pass.files[j], reason);
    told = Filled(Translated("Message", "The form could not be sent due to %1."), {reason});
  };
  for (size_t i = 0; i < pass.files.size() && !cancel.Cancelled(); ++i) {
    const std::string& file = pass.files[i];
    std::string text;
    if (FileResult read = ReadWholeFile(file, text, kTextFileLimit, FileKind::Working); !read) {
      if (pass.one)
        told = Filled(Translated("Message", "The form could not be read due to %1."),
                      {WithoutFinalStop(read.error)});
      continue;  // gone meanwhile, or unreadable: nothing to send
    }
    const StoredHeaders stored = ReadStoredHeaders(text);
    if (!stored.possiblySent.empty()) {
      if (!pass.again) continue;  // only the user can say it did not arrive
      text = WithoutPossiblySentMark(text);
    }
    if (!signedOn) {
      const MailResult on = pass.mail->SignOn();
      if (!on.ok) {
        failAll(i, SignOnFailure(on));
        break;
      }
      signedOn = true;
    }
    const std::string recipient = RecipientOf(text);
    const MailResult sent = pass.mail->SendBuilt(text, recipient);
    if (!sent.ok) {
      // Gone this far, it may have been delivered: it waits for the user from now on.
      if (sent.possiblyDelivered)
        (void)WriteFileAtomic(file, WithPossiblySentMark(text, MailDate(Now(side.services))));
      if (sent.beforeMessage && first) {
        failAll(i, Described(sent));
        break;
      }
      first = false;
      (void)KeepLastError(file, Described(sent));
      told = Filled(Translated("Message", "The form to %1 could not be sent due to %2."),
                    {recipient, Described(sent)});
      if (sent.kind == MailError::Stopped) break;
      continue;
    }
    first = false;
    if (FileResult moved = MoveToSent(file); !moved) {
      // Left in place unmarked, it would go again with the next pass.
      (void)WriteFileAtomic(file, WithPossiblySentMark(text, MailDate(Now(side.services))));
      (void)KeepLastError(file, "it was sent, but could not be moved to the Sent folder: " + moved.error);
    }
    pass.sent.push_back(std::filesystem::path(file).filename().string());
    told = Filled(Translated("Message", "The form to %1 has been sent."), {recipient});
  }
  if (signedOn) (void)pass.mail->SignOff();
  return told;
}

void Post(Program& program, std::shared_ptr<Side> side, std::shared_ptr<Pass> pass) {
  Program* p = &program;
  Work(program).Post([p, side, pass](CancelToken& cancel) -> BackgroundWork::News {
    side->services.blockingWork = &cancel;
    const std::string told = pass ? SendForms(*side, *pass, cancel) : std::string();
    if (pass) pass->mail.reset();  // it works on the side's pieces, which go after it
    side->services.blockingWork = nullptr;
    std::vector<OutboxItem> items = ListOutbox(OutboxFolder(side->run));
    const bool one = pass && pass->one;
    std::vector<std::string> sent = pass ? pass->sent : std::vector<std::string>();
    // Run on the window's thread, when it takes the news.
    return [p, items = std::move(items), told, one, sent]() mutable {
      ShowOutboxListing(*p, std::move(items));
      NoteOutboxFormsSent(*p, sent);
      if (one) {
        p->outbox.sending = false;
        p->outbox.note = told;
      }
    };
  });
}

}  // namespace

void SendOutboxInBackground(Program& program) {
  if (program.ended || program.outboxInUse) return;
  if (program.backgroundWork && program.backgroundWork->Busy()) return;  // a pass is under way
  auto side = MakeSide(program);
  auto pass = std::make_shared<Pass>();
  pass->all = true;
  Post(program, std::move(side), std::move(pass));
}

void ListOutboxInBackground(Program& program) {
  if (program.ended) return;
  Post(program, MakeSide(program), nullptr);
}

void SendOutboxFormNow(Program& program) {
  OutboxWindow& window = program.outbox;
  const OutboxItem* chosen = ChosenOutboxItem(program);
  if (!chosen || program.outboxInUse || program.blockingWork) return;
  const OutboxItem item = *chosen;
  if (item.sent) {
    window.note = Translated("Message", "This form has been sent already.");
    return;
  }
  if (window.sending) {
    window.note = Translated("Message", "A form is on its way already; send this one when it has gone.");
    return;
  }
  std::string text;
  if (FileResult read = ReadWholeFile(item.file, text, kTextFileLimit, FileKind::Working); !read) {
    window.note = Filled(Translated("Message", "The form could not be read due to %1."),
                         {WithoutFinalStop(read.error)});
    return;
  }
  auto pass = std::make_shared<Pass>();
  pass->one = true;
  pass->files = {item.file};
  const StoredHeaders stored = ReadStoredHeaders(text);
  if (!stored.possiblySent.empty()) {
    if (!program.ui ||
        !program.ui->AskYesNo(PossiblySentQuestion(stored.subject, stored.possiblySent), EnterAnswers::No))
      return;
    pass->again = true;
  }
  // Signed on here, where a logon prompt can ask for the password; the send
  // itself goes to the background.
  auto side = MakeSide(program);
  side->services.ui = program.ui;
  MailContext context{side->run, Screen(side->windows, side->services)};
  pass->mail = MakeMailService(context);
  if (!pass->mail->KeptIn().empty()) {
    window.note = Translated("Message",
                             "Mail is not set up, so the form stays in the Outbox. Set Transport=SMTP or "
                             "Transport=Sendmail in the Mail section of QUORVANE.INI to send it.");
    return;
  }
  const MailResult on = pass->mail->SignOn();
  side->services.ui = nullptr;
  program.mailLogon = side->services.mailLogon;  // asked once for the run
  if (!on.ok) {
    window.note = Filled(Translated("Message", "The form could not be sent due to %1."), {Described(on)});
    return;
  }
  window.sending = true;
  window.note = Filled(Translated("Message", "Sending the form to %1..."), {item.recipient});
  Post(program, std::move(side), std::move(pass));
}

void ShowOutboxWindow(Program& program) {
  program.outbox.visible = true;
  program.outbox.note.clear();
  ListOutboxInBackground(program);
}

void OpenOutboxForm(Program& program) {
  const OutboxItem* chosen = ChosenOutboxItem(program);
  if (!chosen) return;
  std::string text;
  if (FileResult read = ReadWholeFile(chosen->file, text, kTextFileLimit, FileKind::Working); !read) {
    program.outbox.note = Filled(Translated("Message", "The form could not be read due to %1."),
                                 {WithoutFinalStop(read.error)});
    return;
  }
  program.outbox.readingFile = chosen->file;
  program.outbox.reading = std::move(text);
}

void DeleteOutboxForm(Program& program) {
  const OutboxItem* chosen = ChosenOutboxItem(program);
  if (!chosen || program.outboxInUse || program.blockingWork) return;
  const OutboxItem item = *chosen;
  if (!program.ui || !program.ui->AskYesNo(DeleteOutboxQuestion(item), EnterAnswers::No)) return;
  {
    const OutboxHold outbox(program);  // a form on its way stops first
    if (FileResult deleted = DeleteOutboxMessage(item.file); !deleted) {
      program.outbox.note = Filled(Translated("Message", "The form could not be deleted due to %1."),
                                   {WithoutFinalStop(deleted.error)});
      return;
    }
  }
  std::vector<OutboxItem> rest = program.outbox.items;
  std::erase(rest, item);
  ShowOutboxListing(program, std::move(rest));
  program.outbox.note = Filled(Translated("Message", "The form \"%1\" has been deleted."), {item.title});
}

OutboxHold::OutboxHold(Program& program, Use use) : program_(program) {
  if (program.outboxInUse) {
    nested_ = true;
    return;
  }
  program.outboxInUse = true;
  BackgroundWork* work = program.backgroundWork.get();
  if (work && work->Busy()) {
    // What the background sends now stops short and is kept for the next try.
    work->CancelAll();
    (void)RunBlocking(program, [work](CancelToken& cancel) { (void)work->WaitIdle(&cancel); });
  }
  const std::string folder = OutboxFolder(program);
  std::error_code ec;
  if (use != Use::Sends || !std::filesystem::is_directory(folder, ec) ||
      !MakeWorkingFolder(OutboxNotesFolder(folder), 2))
    return;
  const std::string path = OutboxLockFile(folder);
  lock_ = FileLock::TryLock(path);
  if (lock_.held()) return;
  // Another copy sends the Outbox now: its pass ends by itself. Cancel goes on
  // without waiting, as Send Outbox always did.
  ShowStatus(program,
             Translated("Status", "Waiting for another copy of Quorvane to finish sending the Outbox..."));
  FileLock taken;
  (void)RunBlocking(program, [&taken, &path](CancelToken& cancel) {
    while (!cancel.Cancelled()) {
      taken = FileLock::TryLock(path);
      if (taken.held()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  lock_ = std::move(taken);
}

OutboxHold::~OutboxHold() {
  if (nested_) return;
  program_.outboxInUse = false;
  if (program_.backgroundWork) ListOutboxInBackground(program_);
}

}  // namespace qv
