#include "qt/ReviewView.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "qt/QtInternal.h"

namespace qv::qt {
namespace {

constexpr const char* kEditScheme = "edit";

QUrl EditLink(int page) { return QUrl(QString::fromLatin1(kEditScheme) + ":" + QString::number(page)); }

// The page a link opens, or 0 for any other link.
int PageOf(const QUrl& link) {
  if (link.scheme() != QLatin1String(kEditScheme)) return 0;
  bool ok = false;
  const int page = link.path().toInt(&ok);
  return ok ? page : 0;
}

// The lines of a mail body, each of which follows an LF CR.
std::vector<std::string> BodyLines(const std::string& body) {
  std::vector<std::string> lines;
  for (size_t at = body.find("\n\r"); at != std::string::npos;) {
    const size_t next = body.find("\n\r", at + 2);
    lines.push_back(body.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
    at = next;
  }
  return lines;
}

}  // namespace

ReviewView::ReviewView(QWidget* parent, std::function<void(int page)> edit)
    : QTextBrowser(parent), edit_(std::move(edit)) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  UseFixedPitch();
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    if (const int page = PageOf(link); page > 0 && edit_) edit_(page);
  });
  // A click moves the cursor off a link the keyboard was on: the name follows.
  connect(this, &QTextEdit::cursorPositionChanged, this, [this] { ApplyAccessibleName(viewName_); });
}

void ReviewView::UseFixedPitch() {
  // The mail is plain text: it is shown in the widget's size, in a fixed pitch.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSizeF(font().pointSizeF() > 0 ? font().pointSizeF() : fixed.pointSizeF());
  if (document()->defaultFont() != fixed) document()->setDefaultFont(fixed);
}

void ReviewView::changeEvent(QEvent* event) {
  QTextBrowser::changeEvent(event);
  if (event->type() == QEvent::FontChange) UseFixedPitch();
}

void ReviewView::Show(const std::string& body, const std::vector<FormSection>& sections) {
  if (body == shownBody_ && sections == shownSections_) return;
  shownBody_ = body;
  shownSections_ = sections;
  linkNames_.clear();
  document()->clear();
  QTextCursor cursor(document());
  QTextCharFormat plain;
  const std::vector<std::string> lines = BodyLines(body);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    cursor.insertText(Q(lines[i]), plain);
    for (const FormSection& section : sections) {
      if (section.line != static_cast<int>(i)) continue;
      const QString name = QCoreApplication::translate("Review", "Edit %1").arg(Q(section.name));
      linkNames_[section.page] = name;
      QTextCharFormat link;
      link.setAnchor(true);
      link.setAnchorHref(EditLink(section.page).toString());
      link.setForeground(palette().link());
      link.setFontUnderline(true);
      link.setToolTip(name);
      cursor.insertText(QStringLiteral("   "), plain);
      cursor.insertText(QCoreApplication::translate("Review", "Edit"), link);
    }
  }
  moveCursor(QTextCursor::Start);
}

QString ReviewView::FocusedLinkName() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return {};
  QTextCursor probe(document());
  probe.setPosition(cursor.selectionStart() + 1);
  if (!probe.charFormat().isAnchor()) return {};
  const auto it = linkNames_.find(PageOf(QUrl(probe.charFormat().anchorHref())));
  return it == linkNames_.end() ? QString() : it->second;
}

void ReviewView::ApplyAccessibleName(const QString& viewName) {
  viewName_ = viewName;
  const QString link = FocusedLinkName();
  const QString name = link.isEmpty() ? viewName : link;
  if (accessibleName() != name) setAccessibleName(name);
}

bool ReviewView::focusNextPrevChild(bool next) {
  // Tab moves between the links while there is one to go to; the name follows.
  const bool moved = QTextBrowser::focusNextPrevChild(next);
  ApplyAccessibleName(viewName_);
  return moved;
}

void ReviewView::showEvent(QShowEvent* event) {
  // The review shown again starts on no link: Enter there sends the form.
  moveCursor(QTextCursor::Start);
  QTextBrowser::showEvent(event);
}

void ReviewView::focusInEvent(QFocusEvent* event) {
  // Tab into the view starts at its first link, Shift+Tab at its last: a link left
  // the last time must not make Tab pass the others by.
  if (event->reason() == Qt::TabFocusReason) moveCursor(QTextCursor::Start);
  if (event->reason() == Qt::BacktabFocusReason) moveCursor(QTextCursor::End);
  QTextBrowser::focusInEvent(event);
}

}  // namespace qv::qt
