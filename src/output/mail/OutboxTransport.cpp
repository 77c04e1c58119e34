/*
 * Keeps each message as a file instead of delivering it. SignOn prepares the folder, and Send
 * relies on that: it resolves the alias, builds the text, adds the mark if there is one and writes
 * the file. SignOff has nothing to close, as no state is carried from one message to the next.
 */
#include "output/mail/OutboxTransport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "output/mail/TransportShared.h"
#include "output/mail/MailModuleLoader.h"
#include "platform/FileOps.h"
#include "model/RunSetup.h"

namespace qv {

using namespace transports;

namespace {

class OutboxMail : public MailService {
 public:
  OutboxMail(MailContext context, std::string folder, std::string tag, std::string possiblySent)
      : context_(context),
        folder_(std::move(folder)),
        tag_(std::move(tag)),
        possiblySent_(std::move(possiblySent)) {}

  MailResult SignOn() override {
    // Unsent forms are the user's own: the folder is private, and never a link.
    FileResult made = MakeWorkingFolder(folder_);
    // This refusal is passed on in its own words, ahead of the checks below, which would give it a
    // more general reason.
    if (made.kind == FileError::NotOurs) return MailResult::Fail(MailError::Failed, made.error);
    std::error_code ec;
    // The error_code forms do not throw; a path whose existence cannot be told falls through to
    // the general failure below.
    if (!made && std::filesystem::exists(folder_, ec) && !std::filesystem::is_directory(folder_, ec))
      return Fail(MailError::Failed,
                  Because(QV_TEXT("MailFailure", "the outbox %1 is not a folder"), {folder_}));
    if (!made)
      return FailWithDetail(MailError::Failed,
                            Because(QV_TEXT("MailFailure", "the outbox folder could not be made")),
                            folder_ + ": " + made.error);
    return Ok();
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address = ResolveAlias(context_.run, message.recipientName);
    if (!address) return UnknownRecipient();
    auto now = NowOf(context_.screen.services);
    // Asked after the alias, so an unknown recipient is reported as such even when the module
    // cannot be loaded, and before the build, which needs the module.
    if (MailResult ready = MailModuleReady(); !ready.ok) return ready;
    BuiltMessage built = BuildMailMessage(message, *address, SenderAddress(context_.run), now);
    // The name sorts by time; the random part keeps two messages in one second apart.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // At 1700000000000 ms with random bits 0x2a the name is "1700000000000-0000002a"; the zero
    // padding keeps the random part at eight digits. The time is read afresh from the system
    // clock, apart from the `now` given to the message.
    char name[96];
    std::snprintf(name, sizeof name, "%lld-%08llx",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count()),
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFull));
    const std::string file = std::string(name) + (tag_.empty() ? "" : "-" + tag_) + ".eml";
    const std::string text =
        possiblySent_.empty() ? built.text : WithPossiblySentMark(built.text, possiblySent_);
    // A failed write is returned as a failure, so Ok means the form is in the folder.
    FileResult written = WriteFileAtomic(FolderFile(folder_, file), text);
    if (!written.ok)
      return FailWithDetail(
          MailError::Failed,
          Because(QV_TEXT("MailFailure", "the form could not be written to the outbox folder")),
          written.error);
    return Ok();
  }

  MailResult SignOff() override { return Ok(); }
  std::string KeptIn() const override { return folder_; }

 private:
  MailContext context_;
  std::string folder_;
  // Tag and mark belong to the transport, not to a message: everything sent through one object
  // carries the same two.
  std::string tag_;
  std::string possiblySent_;
};

}  // namespace

std::unique_ptr<MailService> MakeOutboxMail(MailContext context, std::string folder, std::string nameTag,
                                            std::string possiblySent) {
  return std::make_unique<OutboxMail>(context, std::move(folder), std::move(nameTag),
                                      std::move(possiblySent));
}

}  // namespace qv
