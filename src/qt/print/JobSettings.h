#pragma once
// What a print job carries besides its pages: its name in the queue and the
// choices of the print dialog, and how they are told to CUPS.
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::qt {

struct JobSettings {
  QString printer;  // the queue (or PDF file) the choices were made for
  QString title;    // the job's name; empty: the name of the form in the first line
  int copies = 1;
  bool collate = true;
  QPageRanges pages;  // empty: every page
  std::optional<QPrinter::DuplexMode> duplex;
  std::optional<QPageSize> pageSize;  // none: the queue's own paper
  std::optional<QPrinter::ColorMode> color;
  // The dialog's other choices (page set, reverse order, pages per sheet, the
  // printer's own options from Properties), as CUPS names them.
  std::vector<std::pair<std::string, std::string>> cupsOptions;
};

// The choices a print dialog left in `printer`.
JobSettings SettingsOf(const QPrinter& printer);

// The settings as CUPS job options (name, value), in IPP's own names; the
// named choices go over the same names among the dialog's other choices.
std::vector<std::pair<std::string, std::string>> CupsOptions(const JobSettings& settings);

// The job's name from the form text's first line, "TITLE - date": the title.
QString TitleOfHeaderLine(const QString& headerLine);

}  // namespace qv::qt
