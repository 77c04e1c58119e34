#pragma once
// The printed form: the lines of the form text laid out on the printer's pages.
#include <QPageRanges>
#include <QStringList>

class QPainter;
class QPrinter;

namespace qv::qt {

// Which kind of line a form text line is on paper.
enum class LineRole { Heading, Section, Body };
LineRole RoleOf(const QStringList& lines, int index);

// Lays `lines` out on the pages of `printer` and draws the pages in `pages`
// (1-based; empty: all) with `painter`, already begun on it. The printer's
// margins are set before the painter begins. False when a page could not be begun.
bool DrawFormDocument(QPainter& painter, QPrinter& printer, const QStringList& lines,
                      const QPageRanges& pages = {});

// The margins of the printed form, on every side.
inline constexpr double kFormMarginMm = 20;

}  // namespace qv::qt
