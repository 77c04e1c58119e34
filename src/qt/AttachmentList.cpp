/*
 * Takes local files by drop or paste and images by paste, and passes them to the callbacks given
 * at construction; it adds no row itself. The three drag handlers apply the same file test, so
 * what is welcomed on entry is also taken on the drop. A paste tries an image first, then files,
 * and beeps when it finds neither.
 */
#include "qt/AttachmentList.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace qv::qt {
namespace {

// The local files a drag carries; a drag of anything else (text, a web link) has none.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  // A mixed drag keeps just its files: two files and a web link give two paths.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

}  // namespace

AttachmentList::AttachmentList(QWidget* parent, FilesDropped dropped, ImagePasted pasted,
                               RemovePressed remove)
    : QListWidget(parent),
      dropped_(std::move(dropped)),
      pasted_(std::move(pasted)),
      remove_(std::move(remove)) {
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

std::string AttachmentList::ClipboardImageAsPng() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) return {};
  const QImage image = qvariant_cast<QImage>(data->imageData());
  if (image.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  // Copied by length, so zero bytes inside the PNG survive.
  return png.toStdString();
}

void AttachmentList::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).empty())
    event->acceptProposedAction();
  else
    event->ignore();
}

// The base view judges a move by the item formats its model knows, so without this override a file
// drag accepted on entry could be refused before the drop.
void AttachmentList::dragMoveEvent(QDragMoveEvent* event) {
  if (!LocalFiles(event->mimeData()).empty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void AttachmentList::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalFiles(event->mimeData());
  if (paths.empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  dropped_(paths);
}

void AttachmentList::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    // Empty also when the image could not be encoded; files are then tried.
    if (const std::string png = ClipboardImageAsPng(); !png.empty()) {
      pasted_(png);
    } else if (const std::vector<std::string> paths = LocalFiles(QApplication::clipboard()->mimeData());
               !paths.empty()) {
      // Files copied in a file manager paste as they would drop.
      dropped_(paths);
    } else {
      QApplication::beep();
    }
    event->accept();
    return;
  }
  // Del with a modifier goes to the base list. The callback runs whether or not a row is selected.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    remove_();
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace qv::qt
