#include "qt/print/FormDocument.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace qv::qt {

LineRole RoleOf(const QStringList& lines, int index) {
  if (index == 0) return LineRole::Heading;  // "TITLE - date", as composed
  const QString trimmed = lines[index].trimmed();
  if (trimmed.size() > 4 && trimmed.startsWith(QStringLiteral("[ ")) &&
      trimmed.endsWith(QStringLiteral(" ]")))
    return LineRole::Section;
  return LineRole::Body;
}

namespace {

QFont FontFor(LineRole role) {
  // The desktop's family: the printout reads like the rest of the user's documents.
  QFont font = QGuiApplication::font();
  font.setBold(role != LineRole::Body);
  font.setPointSizeF(role == LineRole::Heading ? 15 : role == LineRole::Section ? 11.5 : 10.5);
  return font;
}

// One line of the form text, wrapped to the width of the page.
struct Block {
  LineRole role;
  std::unique_ptr<QTextLayout> layout;
  double spaceBefore = 0, spaceAfter = 0;  // device pixels
  double ruleBelow = 0;                    // the thickness of a rule under it; 0: none
};

// A printed line: the line `index` of `block`'s layout, at `y` on its page.
struct Placed {
  const Block* block;
  int index;
  double y;
};

}  // namespace

bool DrawFormDocument(QPainter& painter, QPrinter& printer, const QStringList& lines,
                      const QPageRanges& pages) {
  const QRectF paint = printer.pageLayout().paintRectPixels(printer.resolution());
  const double width = paint.width();
  const double pointPx = printer.resolution() / 72.0;

  QFont footerFont = QGuiApplication::font();
  footerFont.setPointSizeF(8.5);
  const QFontMetricsF footerMetrics(footerFont, &printer);
  // The foot of the page keeps its own strip, clear of the text above it.
  const double bodyHeight = paint.height() - footerMetrics.height() - 14 * pointPx;

  std::vector<Block> blocks;
  blocks.reserve(static_cast<size_t>(lines.size()));
  for (int i = 0; i < lines.size(); ++i) {
    Block block;
    block.role = RoleOf(lines, i);
    block.layout = std::make_unique<QTextLayout>(lines[i], FontFor(block.role), &printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    block.layout->setTextOption(option);
    block.layout->beginLayout();
    for (QTextLine line = block.layout->createLine(); line.isValid(); line = block.layout->createLine())
      line.setLineWidth(width);
    block.layout->endLayout();
    if (block.role == LineRole::Heading) {
      block.spaceAfter = 10 * pointPx;
      block.ruleBelow = 1.2 * pointPx;
    } else if (block.role == LineRole::Section) {
      block.spaceBefore = 12 * pointPx;
      block.spaceAfter = 4 * pointPx;
      block.ruleBelow = 0.5 * pointPx;
    }
    blocks.push_back(std::move(block));
  }

  // Where each printed line goes, page by page.
  std::vector<std::vector<Placed>> placed(1);
  std::vector<std::vector<std::pair<double, double>>> rules(1);  // y, thickness
  double y = 0;
  // Lines a little apart, as in a typed letter, are easier to read than set solid.
  constexpr double kLeading = 1.2;
  const double bodySpacing = QFontMetricsF(FontFor(LineRole::Body), &printer).lineSpacing() * kLeading;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    const int count = block.layout->lineCount();
    double need = block.spaceBefore + (count > 0 ? block.layout->lineAt(0).height() * kLeading : bodySpacing);
    // A section's heading goes with the first line below it.
    if (block.role == LineRole::Section && b + 1 < blocks.size()) need += bodySpacing + block.spaceAfter;
    if (y > 0 && y + need > bodyHeight) {
      placed.emplace_back();
      rules.emplace_back();
      y = 0;
    }
    if (y > 0) y += block.spaceBefore;
    if (count == 0) y += bodySpacing;  // an empty line keeps its place
    for (int i = 0; i < count; ++i) {
      const QTextLine line = block.layout->lineAt(i);
      if (y > 0 && y + line.height() * kLeading > bodyHeight) {
        placed.emplace_back();
        rules.emplace_back();
        y = 0;
      }
      placed.back().push_back({&block, i, y});
      y += line.height() * kLeading;
    }
    if (block.ruleBelow > 0) {
      y += 2 * pointPx;
      rules.back().push_back({y, block.ruleBelow});
    }
    y += block.spaceAfter;
  }

  const int total = static_cast<int>(placed.size());
  const QPen textPen(Qt::black);
  bool begun = false;
  for (int p = 1; p <= total; ++p) {
    if (!pages.isEmpty() && !pages.contains(p)) continue;
    if (begun && !printer.newPage()) return false;
    begun = true;
    painter.setPen(textPen);
    for (const Placed& at : placed[p - 1]) {
      const QTextLine line = at.block->layout->lineAt(at.index);
      line.draw(&painter, QPointF(-line.position().x(), at.y - line.position().y()));
    }
    for (const auto& [ruleY, thickness] : rules[p - 1])
      painter.fillRect(QRectF(0, ruleY, width, thickness), QColor(0x40, 0x40, 0x40));
    painter.setFont(footerFont);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    const QRectF foot(0, paint.height() - footerMetrics.height(), width, footerMetrics.height());
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(p).arg(total));
  }
  return true;
}

}  // namespace qv::qt
