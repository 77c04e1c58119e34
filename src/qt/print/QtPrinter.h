#pragma once
// The printer on Qt PrintSupport. The lines of a document are gathered and laid
// out as a page a person would hand in when the document ends: margins of 2 cm,
// the first line (the form's title and date) as the heading, each "[ SECTION ]"
// line set apart, the body at 10.5 points, long lines wrapped so nothing is cut
// off, and "Page n of m" at the foot of every page. The text is the lines as given.
// A job for a CUPS queue is drawn into a PDF and handed to CUPS directly with the
// dialog's choices as job options, so a queue that refuses it or is stopped is
// told as a failure, not taken as printed.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Printer.h"
#include "qt/print/JobSettings.h"

class QPainter;
class QPrinter;

namespace qv::qt {

class QtPrinter : public Printer {
 public:
  QtPrinter();
  ~QtPrinter() override;

  // When set, documents go to this PDF file instead of a printer queue.
  void SetOutputFile(const QString& pdfPath) { outputFile_ = pdfPath; }
  // The choices for the documents that follow (copies, pages, paper, ...).
  void SetJobSettings(JobSettings settings) { settings_ = std::move(settings); }

  PrintResult BeginDocument(const std::string& printerName) override;
  PrintResult PrintLine(const std::string& line) override;
  PrintResult EndDocument() override;
  PrintResult HandOver(const CancelToken& cancel) override;

  // The CUPS job number of the last job handed over; 0 when none was.
  int LastJob() const { return lastJob_; }

 private:
  void Discard();
  PrintResult SubmitToCups(const CancelToken& cancel);
  bool DrawPages();

  QString outputFile_;
  JobSettings settings_;
  QString queue_;                          // the CUPS queue of the open job; empty: a file
  std::unique_ptr<QTemporaryFile> spool_;  // the job's pages before CUPS takes them
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  QStringList lines_;  // the open document's lines, laid out when it ends
  int lastJob_ = 0;
  // An ended job waiting for HandOver, as plain bytes: HandOver runs on a thread
  // of its own and touches no Qt object.
  struct Ended {
    QByteArray queue, path, title;
    std::vector<std::pair<std::string, std::string>> options;
  };
  std::optional<Ended> ended_;
};

}  // namespace qv::qt
