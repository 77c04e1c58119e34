#include "qt/print/QtPrinter.h"

#include <cups/cups.h>

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "qt/print/FormDocument.h"

namespace qv::qt {

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() { Discard(); }

void QtPrinter::Discard() {
  // A job left open (the program ends mid-job) is ended so the queue is not left hanging.
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  printer_.reset();
  spool_.reset();
  queue_.clear();
  lines_.clear();
  ended_.reset();
}

PrintResult QtPrinter::BeginDocument(const std::string& printerName) {
  Discard();
  const QString name = QString::fromStdString(printerName);
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // "Print to file" in the printer dialog hands over the file's path instead of a printer.
  const QString file = !outputFile_.isEmpty() ? outputFile_ : name.startsWith('/') ? name : QString();
  if (!file.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file);
  } else {
    const QString queue = name.isEmpty() ? QPrinterInfo::defaultPrinterName() : name;
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (queue.isEmpty()) {
      printer_.reset();
      return PrintResult::Fail(PrintError::NoPrinter, "no printer is installed");
    }
    if (info.isNull()) {
      printer_.reset();
      return PrintResult::Fail(PrintError::NoPrinter,
                               "the printer " + queue.toStdString() + " is not installed");
    }
    // The pages are laid out for the queue's own paper, drawn into a spool file
    // and submitted at the end, where CUPS answers whether it took the job.
    spool_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/quorvane-job-XXXXXX.pdf");
    if (!spool_->open()) {
      const std::string why = spool_->errorString().toStdString();
      printer_.reset();
      spool_.reset();
      return PrintResult::Fail(PrintError::Failed, "the print job could not be prepared: " + why);
    }
    spool_->close();
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(spool_->fileName());
    if (info.defaultPageSize().isValid()) printer_->setPageSize(info.defaultPageSize());
    queue_ = queue;
  }
  if (settings_.pageSize && settings_.pageSize->isValid()) printer_->setPageSize(*settings_.pageSize);
  if (settings_.color) printer_->setColorMode(*settings_.color);
  // A PDF's own title; the queue gets the job's name when the job is handed over.
  printer_->setDocName(settings_.title.isEmpty() ? QStringLiteral("Quorvane") : settings_.title);
  printer_->setFullPage(false);
  printer_->setPageMargins(QMarginsF(kFormMarginMm, kFormMarginMm, kFormMarginMm, kFormMarginMm),
                           QPageLayout::Millimeter);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    printer_.reset();
    return PrintResult::Fail(PrintError::Failed,
                             file.isEmpty() ? "the printer " + printerName + " could not start the document"
                                            : "the file " + file.toStdString() + " could not be written");
  }
  return {};
}

PrintResult QtPrinter::PrintLine(const std::string& line) {
  if (!painter_ || !painter_->isActive())
    return PrintResult::Fail(PrintError::Failed, "no print document is open");
  lines_.push_back(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  return {};
}

PrintResult QtPrinter::EndDocument() {
  if (!painter_ || !painter_->isActive()) {
    Discard();
    return PrintResult::Fail(PrintError::Failed, "no print document is open");
  }
  const QString title = !settings_.title.isEmpty()
                            ? settings_.title
                            : TitleOfHeaderLine(lines_.isEmpty() ? QString() : lines_[0]);
  // A file gets the pages asked for; a queue gets them all, with the range as
  // an option, so that each page still says which of how many it is.
  const bool toFile = queue_.isEmpty();
  const bool drawn = DrawFormDocument(*painter_, *printer_, lines_, toFile ? settings_.pages : QPageRanges());
  const bool ended = painter_->end();
  const bool aborted =
      printer_->printerState() == QPrinter::Error || printer_->printerState() == QPrinter::Aborted;
  if (!drawn) {
    Discard();
    return PrintResult::Fail(PrintError::Failed, "the printer could not begin a new page");
  }
  if (!ended || aborted) {
    Discard();
    return PrintResult::Fail(PrintError::Failed, "the print job could not be finished");
  }
  if (toFile) {
    Discard();
    return {};
  }
  // The spool file stays, owned by this printer, until the next job or its end.
  Ended job{queue_.toUtf8(), spool_->fileName().toLocal8Bit(), title.toUtf8(), CupsOptions(settings_)};
  painter_.reset();
  printer_.reset();
  lines_.clear();
  ended_ = std::move(job);
  return {};
}

PrintResult QtPrinter::HandOver(const CancelToken& cancel) {
  if (!ended_) return {};
  PrintResult result = SubmitToCups(cancel);
  // Cleared only after the submission, which reads it, and on failure too, so a second call does
  // not send the job again.
  ended_.reset();
  return result;
}

namespace {

// Every wait of the hand-over on the print system is cut into short ones, between
// which Cancel is looked at.
int KeepWaiting(http_t*, void* cancel) {
  return static_cast<const CancelToken*>(cancel)->Cancelled() ? 0 : 1;
}

PrintResult SubmitOn(http_t* http, const QByteArray& queue, const QByteArray& path, const QByteArray& title,
                     const std::vector<std::pair<std::string, std::string>>& settings, int& job) {
  // A stopped (disabled) queue would hold the job without a word: say so instead.
  if (cups_dest_t* dest = cupsGetNamedDest(http, queue.constData(), nullptr)) {
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
    std::string why = message && *message ? std::string(": ") + message : std::string();
    std::string refusal;
    if (accepting && std::string_view(accepting) == "false")
      refusal = "the printer " + queue.toStdString() + " is not accepting jobs" + why;
    else if (state && std::string_view(state) == "5")
      refusal = "the printer " + queue.toStdString() + " is stopped" + why;
    cupsFreeDests(1, dest);
    if (!refusal.empty()) return PrintResult::Fail(PrintError::Refused, refusal);
  }
  int count = 0;
  cups_option_t* options = nullptr;
  for (const auto& [option, value] : settings)
    count = cupsAddOption(option.c_str(), value.c_str(), count, &options);
  job = cupsPrintFile2(http, queue.constData(), path.constData(), title.constData(), count, options);
  cupsFreeOptions(count, options);
  if (job <= 0) {
    job = 0;
    std::string reason = cupsLastErrorString() ? cupsLastErrorString() : "";
    if (reason.empty()) reason = "CUPS did not take the job";
    return PrintResult::Fail(PrintError::Refused, reason);
  }
  return {};
}

}  // namespace

PrintResult QtPrinter::SubmitToCups(const CancelToken& cancel) {
  lastJob_ = 0;
  const QByteArray& queue = ended_->queue;
  const PrintResult cancelled = PrintResult::Fail(PrintError::Cancelled, "printing was cancelled");
  int stop = 0;
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 250, &stop);
  for (int tries = 0; !http && tries < 120 && !cancel.Cancelled(); ++tries)
    http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 250, &stop);
  if (!http) {
    if (cancel.Cancelled()) return cancelled;
    std::string reason = cupsLastErrorString() ? cupsLastErrorString() : "";
    return PrintResult::Fail(PrintError::Refused,
                             reason.empty() ? "the print system cannot be reached" : reason);
  }
  httpSetTimeout(http, 0.25, &KeepWaiting, const_cast<CancelToken*>(&cancel));
  PrintResult result = SubmitOn(http, queue, ended_->path, ended_->title, ended_->options, lastJob_);
  httpClose(http);
  if (!result.ok && cancel.Cancelled()) return cancelled;
  return result;
}

}  // namespace qv::qt
