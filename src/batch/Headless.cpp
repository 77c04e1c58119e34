#include "batch/Headless.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "batch/ConsoleUi.h"
#include "exchange/AttachedCopies.h"
#include "lifecycle/Lifecycle.h"
#include "model/Program.h"
#include "output/FormData.h"
#include "output/Output.h"
#include "output/mail/MailService.h"
#include "pages/Pages.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/Printer.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "store/Script.h"

namespace qv::batch {
namespace {

// A folder of our own for the scratch store and the form text, removed at the end:
// nothing written into it is flushed to the disk.
class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-run-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    if (!path_.empty()) throwaway_.emplace(path_);
  }
  ~StoreFolder() {
    throwaway_.reset();
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  StoreFolder(const StoreFolder&) = delete;
  StoreFolder& operator=(const StoreFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::optional<ThrowawayFolder> throwaway_;
};

// The program as the window would have it once the data file is imported: the
// form's title and page count, the entries, and the choice they record.
class HeadlessForm {
 public:
  HeadlessForm(const HeadlessRequest& request, std::ostream& err) : ui(err), err_(err) {
    program.programFolder = request.programFolder;
    program.folders = request.folders;
    program.commandLine = request.formFile;
    program.clock = request.clock;
    program.ui = &ui;
    program.storeFolder = store_.path();
    request_ = request;
  }

  // False, with the reason told, when the form or the data file cannot be used.
  bool Load(bool needAlias) {
    if (store_.path().empty()) {
      err_ << "quorvane: no temporary folder can be made for the entries\n";
      return false;
    }
    std::string bytes;
    if (FileResult read = ReadWholeFile(request_.formFile, bytes); !read) {
      err_ << "quorvane: " << request_.formFile << ": " << read.error << "\n";
      return false;
    }
    for (const char* key : {"FormTitle", "TotalPages", "Alias"}) {
      if (!needAlias && std::string_view(key) == "Alias") continue;
      if (GetScriptValue(program, key).empty()) {
        ui.MessageBox(MissingScriptKeyMessage(program, key), MessageKind::Warning);
        return false;
      }
    }
    std::optional<int16_t> count = WholeInt16(GetScriptValue(program, "TotalPages"));
    if (!count || *count < 1) {
      ui.MessageBox("TotalPages is not a number of pages.\n" + ScriptProblemLines(program),
                    MessageKind::Warning);
      return false;
    }
    program.pageCount = *count;
    program.mainWindow.caption = GetScriptValue(program, "FormTitle");
    program.currentPage = program.pageCount;

    FileResult copied = CopyFileAtomic(request_.dataFile, ScratchPath(program));
    if (!copied.ok) {
      err_ << "quorvane: " << request_.dataFile << ": " << copied.error << "\n";
      return false;
    }
    RestoreRecordedChoice(program);
    // The run keeps its own copies of the files the data file names, from the
    // folder an export put beside it.
    if (const std::string missing = ImportAttachedCopies(program, request_.dataFile); !missing.empty()) {
      err_ << "quorvane: " << request_.dataFile << ": " << missing << "\n";
      return false;
    }
    return EntriesComplete();
  }

  Program program;
  ConsoleUi ui;

 private:
  // The entries as Submit in the window would take them, each problem on its own line.
  bool EntriesComplete() {
    const std::string what = "quorvane: " + request_.dataFile + ": ";
    if (!HasStoredEntries(program)) {
      err_ << what << "holds no entries of the form " << program.mainWindow.caption << "\n";
      return false;
    }
    const std::vector<StoredEntryProblem> problems = ProblemsOfStoredEntries(program);
    for (const StoredEntryProblem& p : problems)
      err_ << what << "page " << p.page << ": " << p.message << "\n";
    return problems.empty();
  }

  StoreFolder store_;
  HeadlessRequest request_;
  std::ostream& err_;
};

// The form text's lines from the mail body, which puts LF CR before each line.
std::vector<std::string> BodyLines(const std::string& body) {
  std::vector<std::string> lines;
  size_t at = 0;
  while ((at = body.find("\n\r", at)) != std::string::npos) {
    at += 2;
    size_t next = body.find("\n\r", at);
    lines.push_back(body.substr(at, next == std::string::npos ? std::string::npos : next - at));
  }
  return lines;
}

// Passes every call on and remembers whether the message went out.
class WatchedMail : public MailService {
 public:
  explicit WatchedMail(std::shared_ptr<MailService> inner) : inner_(std::move(inner)) {}
  MailResult SignOn() override { return inner_->SignOn(); }
  MailResult Send(const OutgoingMessage& message) override {
    MailResult r = inner_->Send(message);
    sent = r.ok;
    return r;
  }
  MailResult SignOff() override {
    MailResult r = inner_->SignOff();
    signedOff = r.ok;
    return r;
  }
  bool sent = false;
  bool signedOff = false;

 private:
  std::shared_ptr<MailService> inner_;
};

}  // namespace

int ComposeCommand(const HeadlessRequest& request, std::ostream& out, std::ostream& err) {
  HeadlessForm form(request, err);
  if (!form.Load(false)) return 1;
  if (request.json) {
    // A preview of a submission that has no message yet: a submission of its own.
    const DefaultWords user = DefaultWords::OfThisUser(request.clock);
    const auto now = request.clock ? request.clock->Now() : std::chrono::system_clock::now();
    out << FormDataDocument(form.program, {NewSubmissionId(), now, user.login, user.fullName, user.hostName});
    out.flush();
    return out ? 0 : 1;
  }
  for (const std::string& line : BodyLines(ComposeFormText(form.program))) out << line << '\n';
  out.flush();
  return out ? 0 : 1;
}

int SubmitCommand(const HeadlessRequest& request, std::ostream& err) {
  HeadlessForm form(request, err);
  if (!form.Load(true)) return 1;
  std::shared_ptr<MailService> transport = MakeMailService({form.program, form.program});
  if (!transport) {
    err << "quorvane: no mail service is set up\n";
    return 1;
  }
  auto watched = std::make_shared<WatchedMail>(std::move(transport));
  form.program.mail = watched;
  (void)SubmitForm(form.program, NoProgress());
  return watched->sent && watched->signedOff ? 0 : 1;
}

int PrintCommand(const HeadlessRequest& request, const std::string& printerName, Printer& printer,
                 std::ostream& err) {
  HeadlessForm form(request, err);
  if (!form.Load(false)) return 1;
  const std::vector<std::string> lines = BodyLines(ComposeFormText(form.program));
  // The first failure is the one told, as the window tells it.
  std::string failure;
  PrintResult r = printer.BeginDocument(printerName);
  if (!r.ok) {
    failure = r.error;
  } else {
    for (const std::string& line : lines) {
      PrintResult printed = printer.PrintLine(line);
      if (!printed.ok && failure.empty()) failure = printed.error;
    }
    PrintResult ended = printer.EndDocument();
    if (ended.ok) {
      CancelToken never;  // nobody here can press Cancel
      ended = printer.HandOver(never);
    }
    if (!ended.ok && failure.empty()) failure = ended.error;
  }
  if (!failure.empty()) {
    form.ui.MessageBox("Printing has failed due to " + failure + ".", MessageKind::Warning);
    return 1;
  }
  form.ui.MessageBox("The form has been sent to the printer " + printerName + ".", MessageKind::Information);
  return 0;
}

}  // namespace qv::batch
