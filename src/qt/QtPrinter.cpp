/*
 * Prints plain text lines through a QPainter on a QPrinter, either to an installed printer or to a
 * PDF file. BeginDocument opens both objects, PrintLine wraps each line and moves y_ down the
 * page, and EndDocument closes the job and reports how it went. An active painter is what marks a
 * document as open: without one, PrintLine and EndDocument fail. Discard returns the object to its
 * idle state and is shared by the start, the end and the destructor.
 */
#include "qt/QtPrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

namespace qv {

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() { Discard(); }

void QtPrinter::Discard() {
  // A job left open (the program ends mid-job) is ended so the queue is not left hanging.
  if (painter_ && painter_->isActive()) painter_->end();
  // The painter goes before the printer because it paints on it.
  painter_.reset();
  printer_.reset();
  y_ = 0;
}

PrintResult QtPrinter::BeginDocument(const std::string& printerName) {
  Discard();
  const QString name = QString::fromStdString(printerName);
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setDocName(documentName_);
  // "Print to file" in the printer dialog hands over the file's path instead of a printer.
  const QString file = !outputFile_.isEmpty() ? outputFile_
                       : name.startsWith('/') ? name
                                              : QString();
  if (!file.isEmpty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file);
  } else {
    // An empty name leaves QPrinter on the system's default printer.
    if (!name.isEmpty()) {
      if (QPrinterInfo::printerInfo(name).isNull()) {
        printer_.reset();
        return {false, "the printer " + printerName + " is not installed"};
      }
      printer_->setPrinterName(name);
    }
    if (!printer_->isValid()) {
      printer_.reset();
      return {false, "no printer is installed"};
    }
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    printer_.reset();
    return {false, file.isEmpty()
                       ? "the printer " + printerName + " could not start the document"
                       : "the file " + file.toStdString() + " could not be written"};
  }
  y_ = 0;
  return {};
}

PrintResult QtPrinter::PrintLine(const std::string& line) {
  if (!painter_ || !painter_->isActive()) return {false, "no print document is open"};
  // Only the size of the printable area is used, since the painter's origin already lies at its
  // corner.
  const QRectF area(QPointF(0, 0), printer_->pageLayout().paintRectPixels(printer_->resolution()).size());
  const QFont font = painter_->font();
  // Measured against the printer, so that heights are in its resolution and not the screen's.
  const QFontMetricsF metrics(font, printer_.get());
  const double spacing = metrics.lineSpacing();

  // Lay the text out in lines no wider than the page; a word longer than the
  // page is broken where it has to be.
  QTextLayout layout(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())), font,
                     printer_.get());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  std::vector<QTextLine> pieces;
  for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
    // The width must be set before the next createLine(), which starts where this piece ends.
    piece.setLineWidth(area.width());
    pieces.push_back(piece);
  }
  layout.endLayout();

  // A layout without pieces still counts as one, so that it takes up a line of space.
  const int count = pieces.empty() ? 1 : static_cast<int>(pieces.size());
  for (int i = 0; i < count; ++i) {
    const double height = pieces.empty() ? spacing : std::max(spacing, pieces[i].height());
    // With a page 1000 high and lines of 60, sixteen lines reach 960; the next would end at 1020,
    // so it starts a new page. The y_ > 0 test keeps a piece taller than the page from leaving a
    // blank page before it.
    if (y_ > 0 && y_ + height > area.height()) {
      if (!printer_->newPage()) return {false, "the printer could not begin a new page"};
      y_ = 0;
    }
    if (!pieces.empty()) {
      pieces[i].setPosition(QPointF(0, 0));
      pieces[i].draw(painter_.get(), QPointF(area.left(), y_));
    }
    y_ += height;
  }
  return {};
}

PrintResult QtPrinter::EndDocument() {
  if (!painter_ || !painter_->isActive()) {
    Discard();
    return {false, "no print document is open"};
  }
  // The result and the printer's state are read before Discard() destroys both objects.
  const bool ended = painter_->end();
  const bool aborted = printer_->printerState() == QPrinter::Error ||
                       printer_->printerState() == QPrinter::Aborted;
  Discard();
  if (!ended || aborted) return {false, "the print job could not be finished"};
  return {};
}

}  // namespace qv
