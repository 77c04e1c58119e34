#include "output/Output.h"

#include <memory>
#include <vector>

#include "output/mail/MailService.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "shell/Progress.h"
#include "store/Scratch.h"
#include "store/Script.h"

namespace qv {

namespace {

// Splits the form text file into its lines; CRLF ends a line, and so does a lone
// CR or LF, and a break after the last line adds no empty line.
std::vector<std::string> FileLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

// Writes one stored text as file lines: a multi-line item keeps its breaks, each
// written as the file's own CRLF.
void AppendFileLines(std::string& file, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      file += "\r\n";
    } else {
      file += c;
    }
  }
  file += "\r\n";
}

std::string TransferFailed(std::string_view description) {
  return "Sorry, but this form transfer failed due to " + ToLower(description) + ".";
}

void StopProgress(Program& program) {
  ShowProgress(program, "STOP");
  ShowStatus(program, "CLEAR");
}

}  // namespace

std::string ComposeFormText(Program& program) {
  ShowStatus(program, "Reading Form Values...");
  ShowProgress(program, 5);

  const std::string path = FormTextPath(program);
  RemoveFile(path);  // a missing file is fine; a file that stays is overwritten

  // One read of the store answers every lookup below.
  ScratchSnapshot scratch = ScratchSnapshot::Load(program);
  std::string header = ToUpper(program.frmMain.caption) + " - " +
                       (program.clock ? program.clock->GeneralDate(program.clock->Now()) : "");
  std::string file;
  AppendFileLines(file, header);
  for (int page = 1; page <= program.PageCount; ++page) {
    if (program.ui) program.ui->DoEvents();
    ShowProgress(program, page * 6);  // past page 16 this exceeds 100 and is ignored
    const std::string section = "Email Section " + std::to_string(page);
    std::string name = ToUpper(scratch.Read(section, "Section"));
    if (!name.empty()) {
      file += " \r\n";
      AppendFileLines(file, "[ " + name + " ]");
    }
    for (int i = kMainControlCount - 1; i >= 0; --i) {
      std::string item = scratch.Read(section, "Item" + std::to_string(i));
      if (item != "0" && item != "False" && !item.empty()) AppendFileLines(file, item);
    }
  }
  FileResult saved = WriteFileAtomic(path, file);

  // The body is made of the file's lines. Should the file not be writable, the
  // same lines are still at hand, so the mail carries them all the same.
  std::string written;
  std::string_view source = file;
  if (saved.ok && ReadWholeFile(path, written)) source = written;
  std::string body;
  body.reserve(source.size() + 64);
  for (const std::string& line : FileLines(source)) {
    body += "\n\r";
    body += line;
  }

  ShowProgress(program, 100);
  return body;
}

void SubmitForm(Program& program) {
  ShowProgress(program, "START");
  std::string body = ComposeFormText(program);
  std::string alias = TrimBlanks(GetScriptValue(program, "Alias"));
  ShowProgress(program, 1);
  ShowStatus(program, "Linking to your mail provider...");
  ShowProgress(program, 30);

  // The progress window is down and the main window enabled while signing on,
  // so a logon prompt can come up.
  StopProgress(program);
  std::shared_ptr<MailService> mail = program.mail;
  if (!mail) mail = MakeMailService(program);
  MailResult signOn = mail ? mail->SignOn() : MailResult{false, "no mail service is set up"};
  ShowProgress(program, "START");
  ShowStatus(program, "Reformatting form for sending...");
  ShowProgress(program, 20);
  if (!signOn.ok) {
    StopProgress(program);
    ShowMessage(program, TransferFailed(signOn.description));
    return;
  }

  OutgoingMessage message;
  message.requestReceipt = true;  // the message's Boolean option: ask for a return receipt
  message.recipientName = alias;
  message.recipientType = 1;
  ShowProgress(program, 50);
  message.subject = program.frmMain.caption + " - " +
                    (program.clock ? program.clock->GeneralDate(program.clock->Now()) : "");
  ShowProgress(program, 60);
  message.body = body;
  ShowProgress(program, 70);
  ShowStatus(program, "Sending form via email...");

  MailResult sent = mail->Send(message);
  if (!sent.ok) {
    StopProgress(program);
    std::string d = ToLower(sent.description);
    if (d == "unknown recipient") {
      ShowMessage(program, "Sorry, but this form transfer failed due to " + d + " while sending to " +
                               alias + "." + "\r" +
                               "You can likely remedy this situation by adding " + alias +
                               " to your personal addressbook instead of the global addresbook.");
    } else {
      ShowMessage(program, TransferFailed(sent.description));
    }
    mail->SignOff();
    return;
  }
  MarkEntriesSent(program);  // the entries are on their way: nothing is lost any more

  ShowProgress(program, 80);
  ShowStatus(program, "Logging off...");
  MailResult signOff = mail->SignOff();
  ShowProgress(program, 90);
  if (!signOff.ok) {
    StopProgress(program);
    ShowMessage(program, TransferFailed(signOff.description));
    mail->SignOff();
    return;
  }
  ShowProgress(program, 100);
  StopProgress(program);
  ShowMessage(program, "The message to the mail alias " + ToUpper(alias) +
                           " has been sent successfully.");
}

void PrintFormText(Program& program) {
  // The forward step in save-only mode stores the page shown and never submits.
  program.NoSubmit = true;
  NextPage(program);
  program.NoSubmit = false;
  if (program.ended) return;

  ShowProgress(program, "START");
  ComposeFormText(program);  // the file is what gets printed
  StopProgress(program);

  program.UNI.CancelError = true;
  PrinterChoice choice = ShowPrinter(program);
  if (choice.outcome == PrinterChoice::Outcome::Cancelled) return;  // silently; CancelError stays
  program.UNI.CancelError = false;
  if (choice.outcome == PrinterChoice::Outcome::Failed) {
    ShowMessage(program, "Printing has failed due to " + choice.error + ".");
    return;
  }

  ShowProgress(program, "START");
  ShowStatus(program, "Sending job...");

  // The first failure is the one reported; later steps still run, as each step
  // of the job carries on after a failed one.
  std::string failure;
  bool failed = false;
  auto note = [&](const std::string& error) {
    if (!failed) failure = error;
    failed = true;
  };
  std::string bytes, readError;
  if (!ReadWholeFile(FormTextPath(program), bytes, &readError)) {
    note(readError);
  } else if (!program.printer) {
    note("no printer is available");
  } else {
    PrintResult begun = program.printer->BeginDocument(choice.printerName);
    if (!begun.ok) {
      note(begun.error);
    } else {
      int counter = 0;
      for (const std::string& line : FileLines(DecodeFileText(bytes))) {
        counter += 10;
        ShowProgress(program, counter);
        PrintResult printed = program.printer->PrintLine(line);
        if (!printed.ok) note(printed.error);
      }
      PrintResult ended = program.printer->EndDocument();
      if (!ended.ok) note(ended.error);
    }
  }
  ShowProgress(program, 100);

  if (failed) {
    ShowMessage(program, "Printing has failed due to " + failure + ".");
  } else {
    StopProgress(program);
  }
}

}  // namespace qv
