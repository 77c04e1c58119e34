#include "output/Output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "output/FailureText.h"
#include "output/FormAttachments.h"
#include "output/FormData.h"
#include "output/OutboxFiles.h"
#include "output/OutboxSending.h"
#include "output/mail/Encryption.h"
#include "output/mail/MailMessage.h"
#include "output/mail/MailService.h"
#include "output/mail/Transports.h"
#include "output/Review.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "shell/Progress.h"
#include "store/Scratch.h"
#include "store/MailSections.h"
#include "store/Script.h"
#include "store/SectionLines.h"
#include "store/StoreKeys.h"
#include "platform/Translate.h"

namespace qv {

namespace {

// Writes one text that holds no line break as a file line.
void AppendFileLine(std::string& file, std::string_view line) {
  file.append(line);
  // Two bytes are stored, not copied: a call to copy them costs more than the line.
  file.push_back('\r');
  file.push_back('\n');
}

// Writes one stored text as file lines: a multi-line item keeps its breaks, each
// written as the file's own CRLF. Gives the number of lines written.
int AppendFileLines(std::string& file, std::string_view text) {
  int lines = 1;
  size_t start = 0;
  for (size_t i; (i = FindLineBreak(text, start)) != std::string_view::npos; ++lines) {
    file.append(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    file += "\r\n";
    start = i + 1;
  }
  file.append(text.substr(start));
  file += "\r\n";
  return lines;
}

std::string TransferFailed(const MailResult& result) {
  return Filled(Translated("Message", "Sorry, but this form transfer failed due to %1."),
                {Described(result)});
}

// Cancel pressed while the form was on its way: it did not go, and is kept.
std::string SendingCancelled(const std::string& kept) {
  return Translated("Message", "Sending was cancelled, so the form has not been sent.") + kept;
}

// Names the copies kept in the Outbox of one form (the same entries to the same
// alias): a later send of that form, direct or kept again, replaces them, so Send
// Outbox never sends it a second time. FNV-1a, the same from run to run.
std::string KeptTag(const std::string& alias, const std::string& items) {
  return "kept-" + HashHex(alias + '\n' + items);
}

void RemoveKeptCopies(const std::string& folder, const std::string& tag) {
  const std::string ending = "-" + tag + ".eml";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      (void)DeleteOutboxMessage(it->path().string());  // one left is sent once more, never lost
  }
}

std::chrono::system_clock::time_point Now(Services& services) {
  return services.clock ? services.clock->Now() : std::chrono::system_clock::now();
}

// The copy of a form kept in the Outbox by an earlier failed try, read; nothing
// when there is none.
std::optional<StoredHeaders> KeptCopy(const std::string& folder, const std::string& tag) {
  const std::string ending = "-" + tag + ".eml";
  std::vector<std::string> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      found.push_back(it->path().string());
  }
  if (found.empty()) return std::nullopt;
  std::sort(found.begin(), found.end());  // the newest last
  std::string text;
  if (!ReadWholeFile(found.back(), text)) return std::nullopt;
  return ReadStoredHeaders(text);
}

// Said when a send failed after the server had received the whole form.
const char* const kMayHaveGone = QV_TEXT(
    "Message",
    "\rThe mail server had received the whole form but did not confirm it, so it may have been delivered.");

// A form whose sending failed is saved in the Outbox, so that it is not lost and
// Send Outbox can send it later; gives the sentence that says so (or why not). A
// form the server may have delivered is kept with the mark that makes Send Outbox ask.
std::string KeepInOutbox(MailContext context, MailService& failed, const OutgoingMessage& message,
                         const std::string& tag, const MailResult& why) {
  if (!failed.KeptIn().empty()) return {};  // the Outbox itself failed
  const std::string folder = OutboxFolder(context.run);
  RemoveKeptCopies(folder, tag);  // an earlier failed try of the same form
  std::unique_ptr<MailService> outbox = MakeOutboxMail(
      context, folder, tag, why.possiblyDelivered ? MailDate(Now(context.screen.services)) : std::string());
  MailResult kept = outbox->SignOn();
  if (kept.ok) kept = outbox->Send(message);
  // An alias that names no address cannot be sent later either.
  if (!kept.ok && kept.kind == MailError::UnknownRecipient) return {};
  if (!kept.ok)
    return "\r" + Filled(Translated("Message",
                                    "The form could not be saved in the Outbox folder either, due to %1."),
                         {Described(kept)});
  if (why.possiblyDelivered)
    return "\r" + Filled(Translated("Message",
                                    "The form has been saved in the Outbox folder (%1); Send Outbox in "
                                    "the File menu asks before sending it again."),
                         {folder});
  return "\r" + Filled(Translated("Message",
                                  "The form has been saved in the Outbox folder (%1) and can be sent "
                                  "later with Send Outbox in the File menu."),
                       {folder});
}

bool AnyFieldGroupShown(const WindowModels& windows) {
  for (MainControl frame : fields::kFrames)
    if (windows.mainWindow[frame].visible) return true;
  return false;
}

}  // namespace

namespace {

// Whether a key name in a file is the given name of upper-case letters, as a
// lookup compares names: without regard to the case of ASCII letters. Setting
// the 0x20 bit turns only a letter's two cases into that letter's small one.
bool IsName(std::string_view key, std::string_view letters) {
  if (key.size() != letters.size()) return false;
  for (size_t i = 0; i < key.size(); ++i)
    if ((key[i] | 0x20) != (letters[i] | 0x20)) return false;
  return true;
}

// The field number of an item key ("Item12", in any case, for field 12), or -1
// for any other key: the number as a lookup of "Item" + number asks for it,
// without leading zeros.
int ItemFieldNumber(std::string_view key) {
  constexpr std::string_view kItem = "ITEM";
  if (key.size() <= kItem.size()) return -1;
  // The four letters at once, each of them folded as IsName folds it.
  uint32_t word, item;
  std::memcpy(&word, key.data(), sizeof word);
  std::memcpy(&item, kItem.data(), sizeof item);
  if ((word | 0x20202020u) != (item | 0x20202020u)) return -1;
  // One to three digits, read one by one without a loop: every key of a page asks.
  const size_t digits = key.size() - kItem.size();
  if (digits > 3) return -1;
  auto digit = [&](size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(key[kItem.size() + i])) - '0';
  };
  const unsigned first = digit(0);
  if (first > 9) return -1;
  if (digits == 1) return static_cast<int>(first);
  const unsigned second = digit(1);
  if (first == 0 || second > 9) return -1;
  unsigned n = first * 10 + second;
  if (digits == 3) {
    const unsigned third = digit(2);
    if (third > 9) return -1;
    n = n * 10 + third;
  }
  static_assert(kMainControlTotal > 9);
  return n < static_cast<unsigned>(kMainControlTotal) ? static_cast<int>(n) : -1;
}

// Each page's part of the form text, its section line and its items, made while
// the store is read: a page's mail section is composed as the walk over the store
// meets its key lines, into the text in the order of the store, and where that is
// not the order of the path the parts are put in order afterwards.
class PageParts final : public MailSectionReader {
 public:
  struct Part {
    size_t begin = 0, size = 0;  // where in the text
    int lines = 0;
    bool made = false;
  };

  PageParts(std::string& file, int highest, bool keepNames)
      : file_(file), itemsBegin_(file.size()), keepNames_(keepNames), highest_(highest) {
    Restart();
  }
  const Part* Of(int page) const {
    if (page <= 0 || page > highest_) return nullptr;
    const Part& part = parts_[static_cast<size_t>(page)];
    return part.made ? &part : nullptr;
  }
  // The section's name as given, for the form's list of sections; empty when it has none.
  const std::string& Name(int page) const { return names_[static_cast<size_t>(page)]; }
  size_t ItemsBegin() const { return itemsBegin_; }

  // The text is the store's items and little more: room for it once, rather than
  // a copy of all that came before each time it outgrows its buffer.
  void StoreSize(size_t bytes) override { file_.reserve(file_.size() + bytes); }

  void Restart() override {
    file_.resize(itemsBegin_);
    parts_.assign(static_cast<size_t>(std::max(highest_, 0)) + 1, Part{});
    if (keepNames_) names_.assign(parts_.size(), std::string());
  }

  // The items come from the section's own keys, by field number, instead of a
  // lookup for every field. The first line of a key is the one that counts, as
  // for a lookup.
  void Section(int page, MailKeys& keys) override {
    std::optional<std::string_view> sectionName;
    std::array<uint64_t, (kMainControlTotal + 63) / 64> seen{};  // field f at bit f % 64 of word f / 64
    for (std::string_view key, value; keys.Next(key, value);) {
      if (IsName(key, "SECTION")) {
        if (!sectionName) sectionName = value;
      } else if (const int field = ItemFieldNumber(key);
                 field >= 0 && !(seen[static_cast<size_t>(field) / 64] >> (field % 64) & 1)) {
        seen[static_cast<size_t>(field) / 64] |= uint64_t{1} << (field % 64);
        stored_[static_cast<size_t>(field)] = value;
      }
    }
    Part& part = parts_[static_cast<size_t>(page)];
    part.made = true;
    part.begin = file_.size();
    std::string& file = file_;
    int lines = 0;
    // A plain stored text is part of one line of the store: it holds no line break.
    std::string_view given;
    bool oneLine = true;
    if (sectionName) {
      if (const std::optional<std::string_view> plain = ScratchSection::PlainValueOf(*sectionName)) {
        given = *plain;
      } else {
        given = decoded_ = ScratchSection::ValueOf(*sectionName);
        oneLine = false;
      }
    }
    if (!given.empty()) {
      file += " \r\n";
      if (keepNames_) names_[static_cast<size_t>(page)] = given;
      if (oneLine) {  // upper-cased straight into the text
        file += "[ ";
        AppendUpper(file, given);
        AppendFileLine(file, " ]");
        lines += 2;
      } else {
        heading_ = "[ ";
        AppendUpper(heading_, given);
        heading_ += " ]";
        lines += 1 + AppendFileLines(file, heading_);
      }
    }
    // A page stores a dozen of the 74 fields: they are marked as found and read back
    // from the last field down, as the form text has always listed them.
    for (size_t word = seen.size(); word-- > 0;)
      for (uint64_t bits = seen[word]; bits != 0; bits &= ~(uint64_t{1} << (63 - std::countl_zero(bits)))) {
        const std::string_view value = stored_[word * 64 + static_cast<size_t>(63 - std::countl_zero(bits))];
        std::string_view item;
        const std::optional<std::string_view> plain = ScratchSection::PlainValueOf(value);
        if (plain)
          item = *plain;
        else
          item = decoded_ = ScratchSection::ValueOf(value);
        if (item == "0" || item == "False" || item.empty()) continue;
        if (plain) {
          AppendFileLine(file, item);
          ++lines;
        } else {
          lines += AppendFileLines(file, item);
        }
      }
    part.size = file_.size() - part.begin;
    part.lines = lines;
  }

 private:
  std::string& file_;
  const size_t itemsBegin_;
  const bool keepNames_;
  const int highest_;
  std::vector<Part> parts_;  // by page
  std::vector<std::string> names_;
  std::array<std::string_view, kMainControlTotal> stored_;
  std::string heading_, decoded_;
};

// The form text file's lines after the header, added to `file`: for every page the
// current answers lead through, its section line and its items. A page that the
// recorded choices pass over is left out, whatever an earlier branch stored for it.
// With progress, the window repaints and the bar moves once per page.
void AppendFormItems(std::string& file, const Program& program, WorkProgress* progress,
                     std::vector<FormSection>* sections = nullptr) {
  const std::vector<int> path = PagesOnPath(program);
  const int highest = path.empty() ? 0 : *std::max_element(path.begin(), path.end());
  PageParts parts(file, highest, sections != nullptr);
  ReadMailSections(program, highest, parts);
  // The parts are in the text already when the store holds them in the order of
  // the path with none left over, as a form filled in page by page does.
  size_t at = parts.ItemsBegin();
  for (int page : path)
    if (const PageParts::Part* part = parts.Of(page))
      at = part->begin == at ? at + part->size : std::string::npos;
  std::string made;
  const bool inOrder = at == file.size();
  if (!inOrder) {
    made.assign(file, parts.ItemsBegin());
    file.resize(parts.ItemsBegin());
  }
  int lines = 1;  // the dated header comes first
  for (int page : path) {
    if (progress) {
      if (program.ui) program.ui->DoEvents();
      progress->Percent(page * 6);  // past page 16 this exceeds 100 and is ignored
    }
    const PageParts::Part* part = parts.Of(page);
    if (!part) continue;
    if (sections && !parts.Name(page).empty()) sections->push_back({page, parts.Name(page), lines + 1});
    lines += part->lines;
    if (!inOrder) file.append(made, part->begin - parts.ItemsBegin(), part->size);
  }
}

std::string FormItems(const Program& program, WorkProgress* progress) {
  std::string file;
  AppendFormItems(file, program, progress);
  return file;
}

// The date the form text and the subject carry: now, or on the review page the
// date it shows, so that what goes is what the user looked over.
std::string FormDate(const Program& program) {
  if (ReviewShown(program) && !program.reviewedDate.empty()) return program.reviewedDate;
  return program.clock ? program.clock->GeneralDate(program.clock->Now()) : "";
}

// The mail body: LF CR before every line of the form text. The form text is made
// of lines that hold no CR or LF, each written with CR LF after it (AppendFileLine,
// AppendFileLines): every CR is the first of such a pair and every LF the second, so
// turning each pair round is swapping the two bytes wherever they are, one pass
// over the text with no search for its lines.
std::string BodyOf(std::string_view fileText) {
  if (fileText.size() < 2) return {};
  const std::string_view lines = fileText.substr(0, fileText.size() - 2);
  std::string body;
  body.reserve(lines.size() + 2);
  body = "\n\r";
  // A block at a time through a small buffer: the body's megabytes are written
  // once, not first cleared and then overwritten.
  char block[4096];
  for (size_t at = 0; at < lines.size(); at += sizeof block) {
    const size_t n = std::min(sizeof block, lines.size() - at);
    const char* from = lines.data() + at;
    size_t i = 0;
#if defined(__SSE2__)
    // CR xor LF is 7: a byte equal to either is turned into the other by that bit pattern.
    const __m128i crs = _mm_set1_epi8('\r'), lfs = _mm_set1_epi8('\n'), flip = _mm_set1_epi8('\r' ^ '\n');
    for (; i + 16 <= n; i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, crs), _mm_cmpeq_epi8(bytes, lfs));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(block + i),
                       _mm_xor_si128(bytes, _mm_and_si128(breaks, flip)));
    }
#endif
    for (; i < n; ++i) {
      const char c = from[i];
      block[i] = c == '\r' ? '\n' : c == '\n' ? '\r' : c;
    }
    body.append(block, n);
  }
  return body;
}

// ComposeForm, with the items apart from the header and the sections only when asked for.
ComposedForm Compose(const Program& program, WorkProgress& progress, bool withItems) {
  progress.Status(Translated("Status", "Reading Form Values..."));
  progress.Percent(5);

  const std::string path = FormTextPath(program);
  (void)RemoveFile(path);  // a missing file is fine; a file that stays is overwritten

  ComposedForm form;
  std::string header = ToUpper(program.mainWindow.PlainCaption()) + " - " + FormDate(program);
  AppendFileLines(form.fileText, header);
  const size_t headerSize = form.fileText.size();
  AppendFormItems(form.fileText, program, &progress, withItems ? &form.sections : nullptr);
  if (withItems) form.items = form.fileText.substr(headerSize);
  // A header that took more than one line puts the sections further down.
  const int headerLines =
      static_cast<int>(std::count(form.fileText.begin(), form.fileText.begin() + headerSize, '\n'));
  for (FormSection& section : form.sections) section.line += headerLines - 1;
  (void)WriteFileAtomic(path, form.fileText);  // the mail goes out whether or not the file was written

  // The body is made of the file's lines, taken from the text just written rather
  // than read back: should the file not be writable, the mail carries them all the same.
  form.body = BodyOf(form.fileText);

  progress.Percent(100);
  return form;
}

}  // namespace

ComposedForm ComposeForm(const Program& program, WorkProgress& progress) {
  return Compose(program, progress, true);
}

std::string ComposeFormText(const Program& program, WorkProgress& progress) {
  return Compose(program, progress, false).body;
}

namespace {

// The submission that the data part names: every copy of one message is the same one.
SubmissionFacts SubmissionOf(Services& services, const OutgoingMessage& message) {
  const DefaultWords user = DefaultWords::OfThisUser(services.clock);
  return {SubmissionId(message.messageId), Now(services), user.login, user.fullName, user.hostName};
}

}  // namespace

bool FormAlreadySent(const Program& program) {
  return !program.sentFormText.empty() && program.sentFormText == FormItems(program, nullptr);
}

bool SubmitFromMenu(Program& program, WorkProgress& progress) {
  if (ReviewShown(program)) return SendReviewed(program, progress) == CommandOutcome::Sent;
  if (!program.lastPageShown && program.ui &&
      !program.ui->AskYesNo(Translated("Message", "This form is not complete. Submit it anyway?"),
                            EnterAnswers::No))
    return false;
  // What the user typed on the page shown goes with the form, stored unchecked as
  // "< Back" stores it; the page stays on screen.
  if (!SavePage(program)) return false;
  MarkPageShown(program);  // what the page shows is stored now
  RecordChoice(program);
  // A complete form is looked over before it goes, where the script asks for that.
  if (program.lastPageShown && ReviewWanted(program)) {
    ShowReview(program);
    return false;
  }
  return SubmitForm(program, progress);
}

CommandOutcome NextPage(Program& program, WorkProgress& progress, OnLastPage onLast) {
  // The submission reads the script as the step found it.
  const ScriptHold script(program);
  if (ReviewShown(program))  // nothing to store on the review page
    return onLast == OnLastPage::Submit ? SendReviewed(program, progress) : CommandOutcome::Stayed;
  if (onLast == OnLastPage::Submit)
    if (std::optional<CommandOutcome> back = ReturnToReview(program)) return *back;
  const int from = program.currentPage;
  if (!StepForward(program))
    return program.currentPage != from ? CommandOutcome::Moved : CommandOutcome::Stayed;
  if (onLast != OnLastPage::Submit) return CommandOutcome::Stayed;
  if (ReviewWanted(program)) {
    ShowReview(program);
    return CommandOutcome::Moved;
  }
  const bool sent = SubmitForm(program, progress);
  ShowOutcome(program);
  return sent ? CommandOutcome::Sent : CommandOutcome::Stayed;
}

bool SubmitForm(Program& program, WorkProgress& progress) {
  if (FormAlreadySent(program) && program.ui &&
      !program.ui->AskYesNo(Translated("Message", "This form has already been sent. Send it again?"),
                            EnterAnswers::No))
    return false;
  // The Outbox may lend this form its kept copy and takes it back: the background
  // leaves it alone meanwhile.
  const OutboxHold outbox(program);
  progress.Begin();
  ComposedForm form = ComposeForm(program, progress);
  std::string alias = TrimBlanks(GetScriptValue(program, "Alias"));
  progress.Percent(1);
  progress.Status(Translated("Status", "Linking to your mail provider..."));
  progress.Percent(30);

  OutgoingMessage message;
  message.requestReceipt = true;  // the message's Boolean option: ask for a return receipt
  message.recipientName = alias;
  message.recipientType = 1;
  message.subject = program.mainWindow.PlainCaption() + " - " + FormDate(program);
  message.body = form.body;
  const std::string tag = KeptTag(alias, form.items);
  // The form is one message however often it is tried: a copy kept by an earlier
  // try lends it its Message-ID and Date, so a receiver can tell a second copy.
  const std::optional<StoredHeaders> keptBefore = KeptCopy(OutboxFolder(program), tag);
  const auto now = Now(program);
  message.messageId = keptBefore && !keptBefore->messageId.empty()
                          ? keptBefore->messageId
                          : NewMessageId(SenderAddress(program), now);
  message.date = keptBefore && !keptBefore->date.empty() ? keptBefore->date : MailDate(now);
  if (FormWantsDataPart(program))
    message.dataPart = FormDataDocument(program, SubmissionOf(program, message));
  if (std::string problem; !ReadMailAttachments(program, message.attachments, problem)) {
    progress.End();
    ShowMessage(program, problem);
    return false;
  }
  // Asked to go encrypted, the form goes so or not at all: nothing readable is sent or kept.
  if (MailResult sealed = SealWhereAsked({program, program}, program, message); !sealed.ok) {
    progress.End();
    ShowMessage(program, sealed.kind == MailError::Stopped ? SendingCancelled({}) : TransferFailed(sealed));
    return false;
  }

  // The progress window is down and the main window enabled while signing on,
  // so a logon prompt can come up.
  progress.End();
  if (keptBefore && !keptBefore->possiblySent.empty() && program.ui &&
      !program.ui->AskYesNo(PossiblySentQuestion(keptBefore->subject, keptBefore->possiblySent),
                            EnterAnswers::No))
    return false;
  std::shared_ptr<MailService> mail = program.mail;
  if (!mail) mail = MakeMailService({program, program});
  MailResult signOn = mail->SignOn();
  progress.Begin();
  progress.Status(Translated("Status", "Reformatting form for sending..."));
  progress.Percent(20);
  if (!signOn.ok) {
    std::string kept = KeepInOutbox({program, program}, *mail, message, tag, signOn);
    progress.End();
    ShowMessage(program,
                signOn.kind == MailError::Stopped ? SendingCancelled(kept) : TransferFailed(signOn) + kept);
    return false;
  }

  progress.Percent(50);
  progress.Percent(60);
  progress.Percent(70);
  progress.Status(Translated("Status", "Sending form via email..."));

  MailResult sent = mail->Send(message);
  if (!sent.ok) {
    std::string kept = KeepInOutbox({program, program}, *mail, message, tag, sent);
    progress.End();
    if (sent.kind == MailError::Stopped && sent.possiblyDelivered) {
      ShowMessage(program, Translated("Message",
                                      "Sending was cancelled after the mail server had received the whole "
                                      "form, so it may have been delivered.") +
                               kept);
    } else if (sent.kind == MailError::Stopped) {
      ShowMessage(program, SendingCancelled(kept));
    } else if (sent.kind == MailError::UnknownRecipient) {
      // A transport's own reason as shown; another's description in lower case, whatever case it came in.
      const std::string d = sent.reason.text ? ShownReason(sent) : ToLower(sent.description);
      ShowMessage(program, Filled(Translated("Message",
                                             "Sorry, but this form transfer failed due to %1 while "
                                             "sending to %2.\rYou can likely remedy this situation by "
                                             "adding %2 to your personal addressbook instead of the "
                                             "global addresbook."),
                                  {d, alias}) +
                               kept);
    } else {
      ShowMessage(program, TransferFailed(sent) +
                               (sent.possiblyDelivered ? Translated("Message", kMayHaveGone) : "") + kept);
    }
    (void)mail->SignOff();  // the failure already told is the one that counts
    return false;
  }
  MarkEntriesSent(program);  // the entries are on their way: nothing is lost any more

  progress.Percent(80);
  progress.Status(Translated("Status", "Logging off..."));
  MailResult signOff = mail->SignOff();
  progress.Percent(90);
  if (!signOff.ok) {
    progress.End();
    ShowMessage(program, TransferFailed(signOff));
    (void)mail->SignOff();  // a second sign-off only makes sure the session ends
    return false;
  }
  progress.Percent(100);
  progress.End();
  program.sentFormText = form.items;
  const std::string keptIn = mail->KeptIn();
  // The form has gone: a copy kept by an earlier failed try must not go again.
  if (keptIn.empty()) RemoveKeptCopies(OutboxFolder(program), tag);
  // The empty page left after Submit must not invite a second press.
  if (!AnyFieldGroupShown(program))
    program.mainWindow[MainControl::Instruction].caption =
        keptIn.empty() ? Filled(Translated("MainWindow",
                                           "This form has been sent to %1. To fill in a new one, "
                                           "choose Fresh Form (Ctrl+N) in the File menu."),
                                {ToUpper(alias)})
                       : Translated("MainWindow",
                                    "This form has been saved in the Outbox folder. It will be sent "
                                    "when mail is set up (File menu, Send Outbox). To fill in a new "
                                    "one, choose Fresh Form (Ctrl+N).");
  if (!keptIn.empty()) {
    // Nothing has left the machine: saying "sent" would be untrue.
    ShowMessage(program, Filled(Translated("Message",
                                           "The form for %1 has been saved in the Outbox folder (%2). It "
                                           "will be sent when mail is set up."),
                                {ToUpper(alias), keptIn}));
    return true;
  }
  ShowMessage(program,
              Filled(Translated("Message", "The message to the mail alias %1 has been sent successfully."),
                     {ToUpper(alias)}));
  return true;
}

void SendOutbox(Program& program, WorkProgress& progress) {
  std::shared_ptr<MailService> mail = program.mail;
  if (!mail) mail = MakeMailService({program, program});
  const std::string folder = OutboxFolder(program);
  if (!mail->KeptIn().empty()) {
    ShowMessage(program, Filled(Translated("Message",
                                           "Mail is not set up, so the forms in the Outbox folder (%1) "
                                           "stay there. Set Transport=SMTP or Transport=Sendmail in the "
                                           "Mail section of QUORVANE.INI to send them."),
                                {folder}));
    return;
  }
  // Neither the background nor another copy of the program sends them meanwhile.
  const OutboxHold outbox(program, OutboxHold::Use::Sends);
  std::vector<std::string> waiting = OutboxMessages(folder);
  if (waiting.empty()) {
    ShowMessage(
        program,
        Filled(Translated("Message", "The Outbox folder (%1) holds no forms waiting to be sent."), {folder}),
        MessageKind::Information);
    return;
  }

  progress.Begin();
  progress.Status(Translated("Status", "Linking to your mail provider..."));
  progress.End();  // a logon prompt may come up
  MailResult signOn = mail->SignOn();
  // A transport may sign on with its first message: a failure there before the
  // message is offered is the sign-on's.
  auto signOnFailed = [&](const MailResult& failed) {
    if (failed.kind == MailError::Stopped)
      ShowMessage(program,
                  Filled(Translated("Message",
                                    "Sending was cancelled, so no form was sent from the Outbox. The "
                                    "forms stay in the Outbox folder (%1)."),
                         {folder}));
    else
      ShowMessage(program, Filled(Translated("Message", "No form was sent from the Outbox, due to %1."),
                                  {Described(failed)}));
  };
  if (!signOn.ok) {
    signOnFailed(signOn);
    return;
  }
  bool firstSend = true;
  progress.Begin();
  // A copy a failed Submit kept of the entries the form holds now: once it has
  // gone, the form is sent as if that Submit had sent it.
  const std::string items = FormItems(program, nullptr);
  const std::string keptOfThisForm =
      "-" + KeptTag(TrimBlanks(GetScriptValue(program, "Alias")), items) + ".eml";
  size_t sentCount = 0, failedCount = 0, leftCount = 0, heldCount = 0;
  std::string firstFailure;
  auto failed = [&](const std::string& name, const std::string& why) {
    if (failedCount++ == 0) firstFailure = name + ": " + why;
  };
  const std::string sentFolder = FolderFile(folder, "Sent");
  for (size_t i = 0; i < waiting.size(); ++i) {
    const std::string name = std::filesystem::path(waiting[i]).filename().string();
    progress.Status(Filled(Translated("Status", "Sending form %1 of %2..."),
                           {std::to_string(i + 1), std::to_string(waiting.size())}));
    progress.Percent(static_cast<int>((i + 1) * 100 / (waiting.size() + 1)));
    if (program.ui) program.ui->DoEvents();
    std::string text;
    if (FileResult read = ReadWholeFile(waiting[i], text); !read) {
      failed(name, read.error);
      continue;
    }
    const StoredHeaders stored = ReadStoredHeaders(text);
    if (!stored.possiblySent.empty()) {
      // A server may have delivered it already: only the user can say it did not.
      progress.End();
      const bool again =
          program.ui &&
          program.ui->AskYesNo(PossiblySentQuestion(stored.subject, stored.possiblySent), EnterAnswers::No);
      progress.Begin();
      if (!again) {
        ++heldCount;
        continue;
      }
      text = WithoutPossiblySentMark(text);
    }
    MailResult sent = mail->SendBuilt(text, RecipientOf(text));
    if (!sent.ok && sent.beforeMessage && firstSend) {
      (void)mail->SignOff();
      progress.End();
      signOnFailed(sent);
      return;
    }
    firstSend = false;
    // Gone this far, it may have been delivered: the next Send Outbox asks first.
    if (!sent.ok && sent.possiblyDelivered)
      (void)WriteFileAtomic(waiting[i], WithPossiblySentMark(text, MailDate(Now(program))));
    if (!sent.ok && sent.kind == MailError::Stopped) {
      leftCount = waiting.size() - i;  // this form and those after it were not tried
      break;
    }
    if (!sent.ok) {
      failed(name, Described(sent));
      (void)KeepLastError(waiting[i], Described(sent));  // the Outbox window shows it
      continue;
    }
    ++sentCount;
    if (name.size() > keptOfThisForm.size() &&
        name.compare(name.size() - keptOfThisForm.size(), keptOfThisForm.size(), keptOfThisForm) == 0) {
      MarkEntriesSent(program);
      program.sentFormText = items;
    }
    std::error_code ec;
    const FileResult made = MakeWorkingFolder(sentFolder, 2);  // no link: the form would go where it leads
    if (made) std::filesystem::rename(waiting[i], FolderFile(sentFolder, name), ec);
    if (made && !ec) ForgetLastError(waiting[i]);
    const std::string why = made ? ec.message() : made.error;
    // Sent but left in place, it would go a second time with the next Send Outbox.
    if (!made || ec)
      failed(name, Filled(Translated("Message", "it was sent, but could not be moved to %1: %2"),
                          {sentFolder, why}));
  }
  (void)mail->SignOff();  // every form has gone or failed by now; the report says which
  progress.Percent(100);
  progress.End();

  std::string report =
      Filled(sentCount == 1 ? Translated("Message", "%1 form has been sent from the Outbox.")
                            : Translated("Message", "%1 forms have been sent from the Outbox."),
             {std::to_string(sentCount)});
  if (leftCount > 0)
    report = Translated("Message", "Sending was cancelled.") + " " + report + "\r" +
             Filled(leftCount == 1
                        ? Translated("Message", "%1 form was not sent and stays in the Outbox folder (%2).")
                        : Translated("Message", "%1 forms were not sent and stay in the Outbox folder (%2)."),
                    {std::to_string(leftCount), folder});
  if (heldCount > 0)
    report += "\r" + Filled(heldCount == 1 ? Translated("Message",
                                                        "%1 form that may already have been delivered "
                                                        "was not sent again and stays in the Outbox "
                                                        "folder (%2).")
                                           : Translated("Message",
                                                        "%1 forms that may already have been delivered "
                                                        "were not sent again and stay in the Outbox "
                                                        "folder (%2)."),
                            {std::to_string(heldCount), folder});
  if (failedCount > 0)
    report += "\r" + Filled(failedCount == 1 ? Translated("Message",
                                                          "%1 form could not be sent and stays in the "
                                                          "Outbox folder (%2). The first failed due to %3.")
                                             : Translated("Message",
                                                          "%1 forms could not be sent and stay in the "
                                                          "Outbox folder (%2). The first failed due to %3."),
                            {std::to_string(failedCount), folder, WithoutFinalStop(firstFailure)});
  // Submit's own boxes keep the exclamation icon whatever they tell; this report
  // is good news only when every waiting form went.
  const bool allSent = failedCount == 0 && leftCount == 0 && heldCount == 0;
  ShowMessage(program, report, allSent ? MessageKind::Information : MessageKind::Warning);
}

void NoteOutboxFormsSent(Program& program, const std::vector<std::string>& names) {
  if (names.empty()) return;
  const std::string items = FormItems(program, nullptr);
  const std::string ending = "-" + KeptTag(TrimBlanks(GetScriptValue(program, "Alias")), items) + ".eml";
  for (const std::string& name : names)
    if (name.size() > ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      MarkEntriesSent(program);
      program.sentFormText = items;
    }
}

bool PrintFormText(Program& program, WorkProgress& progress) {
  // The page shown is stored and stays, with what the user typed on it.
  StorePageShown(program);

  progress.Begin();
  // What gets printed is the text just composed: should SCRATCH2.TXT not be
  // writable, an older file there must not be printed in its place.
  const std::string formText = ComposeForm(program, progress).fileText;
  progress.End();

  program.fileDialog.CancelError = true;
  PrinterChoice choice = ShowPrinter(program);
  if (choice.outcome == PrinterChoice::Outcome::Cancelled) return false;  // silently; CancelError stays
  program.fileDialog.CancelError = false;
  if (choice.outcome == PrinterChoice::Outcome::Failed) {
    ShowMessage(program, Filled(Translated("Message", "Printing has failed due to %1."),
                                {WithoutFinalStop(choice.error)}));
    return false;
  }

  progress.Begin();
  progress.Status(Translated("Status", "Sending job..."));

  // The first failure is the one reported; later steps still run, as each step
  // of the job carries on after a failed one.
  std::string failure;
  bool failed = false, cancelled = false;
  auto note = [&](const std::string& error) {
    if (!failed) failure = error;
    failed = true;
  };
  if (!program.printer) {
    note(Translated("Message", "no printer is available"));
  } else {
    PrintResult begun = program.printer->BeginDocument(choice.printerName);
    if (!begun.ok) {
      note(begun.error);
    } else {
      int counter = 0;
      for (const TextLine& line : SplitLines(formText)) {
        counter += 10;
        progress.Percent(counter);
        PrintResult printed = program.printer->PrintLine(std::string(line.content));
        if (!printed.ok) note(printed.error);
      }
      PrintResult ended = program.printer->EndDocument();
      if (ended.ok) {
        // Handing the job to the print system may wait on it: as long work.
        Printer* printer = program.printer;
        (void)RunBlocking(program, [&](CancelToken& cancel) { ended = printer->HandOver(cancel); });
        cancelled = ended.kind == PrintError::Cancelled;
      }
      if (!ended.ok && !cancelled) note(ended.error);
    }
  }
  progress.Percent(100);

  if (failed) {
    ShowMessage(program,
                Filled(Translated("Message", "Printing has failed due to %1."), {WithoutFinalStop(failure)}));
    return false;
  }
  if (cancelled) {
    ShowMessage(program, Translated("Message", "Printing was cancelled."));
    return false;
  }
  progress.End();
  program.doneNote = Filled(Translated("Status", "Printed on %1."), {choice.printerName});
  return true;
}

}  // namespace qv
