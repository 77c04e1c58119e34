/*
 * Carries the print dialog's choices from a QPrinter to a CUPS job. SettingsOf copies them into a
 * plain JobSettings once the dialog is accepted, so they outlive the QPrinter. When a queued
 * document ends, CupsOptions turns that copy into name and value pairs, and TitleOfHeaderLine
 * names the job if the settings hold no title. Nothing is kept here between calls.
 */
#include "qt/print/JobSettings.h"

#include <cups/cups.h>

#include <QPrintEngine>
#include <QStringList>
#include <map>

namespace qv::qt {

JobSettings SettingsOf(const QPrinter& printer) {
  JobSettings s;
  // Printing to a file leaves the printer name empty, so the path stands in; DialogPrinter
  // compares this text with the name it is given before it applies the choices.
  s.printer = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
  s.copies = std::max(1, printer.copyCount());
  s.collate = printer.collateCopies();
  if (printer.printRange() == QPrinter::PageRange) s.pages = printer.pageRanges();
  s.duplex = printer.duplex();
  if (printer.pageLayout().pageSize().isValid()) s.pageSize = printer.pageLayout().pageSize();
  s.color = printer.colorMode();
  // Qt's print dialog leaves the choices it has no QPrinter setting for in its
  // CUPS engine, as name and value in turn, under this property key.
  constexpr auto kCupsOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
  const QStringList more = printer.printEngine()->property(kCupsOptions).toStringList();
  // The bound i + 1 drops a last name that has no value.
  for (qsizetype i = 0; i + 1 < more.size(); i += 2)
    s.cupsOptions.emplace_back(more[i].toStdString(), more[i + 1].toStdString());
  return s;
}

namespace {

// The paper's PWG name ("iso_a4_210x297mm"), which every IPP printer knows.
std::string MediaName(const QPageSize& size) {
  const QByteArray key = size.key().toUtf8();
  if (const pwg_media_t* media = pwgMediaForPPD(key.constData())) return media->pwg;
  const QSizeF mm = size.size(QPageSize::Millimeter);
  // Sizes go in as whole hundredths of a millimetre, rounded because the cast truncates: 210 by
  // 297 mm becomes 21000 by 29700.
  if (const pwg_media_t* media = pwgMediaForSize(static_cast<int>(mm.width() * 100 + 0.5),
                                                 static_cast<int>(mm.height() * 100 + 0.5)))
    return media->pwg;
  return key.toStdString();
}

std::string SidesName(QPrinter::DuplexMode duplex) {
  switch (duplex) {
    case QPrinter::DuplexNone:
      return "one-sided";
    case QPrinter::DuplexShortSide:
      return "two-sided-short-edge";
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
      break;
  }
  return "two-sided-long-edge";
}

}  // namespace

std::vector<std::pair<std::string, std::string>> CupsOptions(const JobSettings& settings) {
  std::vector<std::pair<std::string, std::string>> options;
  if (settings.copies > 1) {
    options.emplace_back("copies", std::to_string(settings.copies));
    options.emplace_back("multiple-document-handling", settings.collate
                                                           ? "separate-documents-collated-copies"
                                                           : "separate-documents-uncollated-copies");
  }
  if (!settings.pages.isEmpty()) options.emplace_back("page-ranges", settings.pages.toString().toStdString());
  if (settings.duplex) options.emplace_back("sides", SidesName(*settings.duplex));
  if (settings.pageSize && settings.pageSize->isValid())
    options.emplace_back("media", MediaName(*settings.pageSize));
  if (settings.color)
    options.emplace_back("print-color-mode", *settings.color == QPrinter::Color ? "color" : "monochrome");
  // A dialog pair is dropped if its name was set above, so each such name is sent with one value.
  // With one copy "copies" is not set above, and a dialog pair of that name passes through.
  std::map<std::string, std::string> named;
  for (const auto& [name, value] : options) named[name] = value;
  std::vector<std::pair<std::string, std::string>> all;
  for (const auto& option : settings.cupsOptions)
    if (!named.count(option.first)) all.push_back(option);
  all.insert(all.end(), options.begin(), options.end());
  return all;
}

QString TitleOfHeaderLine(const QString& headerLine) {
  // The last dash counts, since a title may hold one itself: "Order - Parts - 3 May" gives "Order
  // - Parts".
  const qsizetype dash = headerLine.lastIndexOf(QStringLiteral(" - "));
  const QString title = (dash > 0 ? headerLine.left(dash) : headerLine).trimmed();
  return title.isEmpty() ? QStringLiteral("Quorvane") : title;
}

}  // namespace qv::qt
