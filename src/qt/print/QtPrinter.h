#pragma once
// The line printer on Qt PrintSupport: one document per job, each line below the
// last from the top of the first page, a new page when one is full, long lines
// wrapped so nothing is cut off. Font and margins are the printer's own.
// A job for a CUPS queue is drawn into a PDF and handed to CUPS directly, so a
// queue that refuses it or is stopped is told as a failure, not taken as printed.
#include <QByteArray>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <optional>

#include "platform/Printer.h"

class QPainter;
class QPrinter;

namespace qv::qt {

class QtPrinter : public Printer {
 public:
  QtPrinter();
  ~QtPrinter() override;

  // When set, documents go to this PDF file instead of a printer queue.
  void SetOutputFile(const QString& pdfPath) { outputFile_ = pdfPath; }
  // The job's name in the queue (the printer's job list, a PDF's title).
  void SetDocumentName(const QString& name) { documentName_ = name; }

  PrintResult BeginDocument(const std::string& printerName) override;
  PrintResult PrintLine(const std::string& line) override;
  PrintResult EndDocument() override;
  PrintResult HandOver(const CancelToken& cancel) override;

 private:
  void Discard();
  PrintResult SubmitToCups(const CancelToken& cancel);

  QString outputFile_;
  QString queue_;                          // the CUPS queue of the open job; empty: a file
  std::unique_ptr<QTemporaryFile> spool_;  // the job's pages before CUPS takes them
  QString documentName_ = QStringLiteral("Quorvane form");
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  double y_ = 0;  // where the next line starts, from the top of the printable area
  // An ended job waiting for HandOver, as plain bytes: HandOver runs on a thread
  // of its own and touches no Qt object.
  struct Ended {
    QByteArray queue, path, title;
  };
  std::optional<Ended> ended_;
};

}  // namespace qv::qt
