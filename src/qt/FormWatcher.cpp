#include "qt/FormWatcher.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "events/Events.h"
#include "qt/QtFrontEnd.h"

namespace qv::qt {
namespace {

// Editors write in several steps; the form is read once the file has been quiet this long.
constexpr int kSettleMilliseconds = 150;

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

FormWatcher::FormWatcher(QtFrontEnd& ui, const QString& path)
    : ui_(ui), path_(QFileInfo(path).absoluteFilePath()), shown_(Contents(path_)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, [this] { Settle(); });
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  // A file renamed over the form shows as a change of its folder.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
  watcher_.addPath(QFileInfo(path_).absolutePath());
  Arm();
  // The form just shown gets its first check, as every reload does.
  ui_.Run([this] {
    if (Program* p = ui_.program()) OnFormFileChanged(*p);
  });
}

void FormWatcher::Arm() {
  if (!watcher_.files().contains(path_) && QFileInfo::exists(path_)) watcher_.addPath(path_);
}

void FormWatcher::Settle() {
  Arm();
  Program* program = ui_.program();
  if (!program || program->ended) return;
  // Not while a dialog or a long command holds the window: try again shortly.
  if (QApplication::activeModalWidget() || !program->mainWindow.enabled) {
    settle_.start();
    return;
  }
  if (!QFileInfo::exists(path_)) return;  // between the old file's removal and the new one's rename
  const QByteArray now = Contents(path_);
  if (now == shown_) return;  // another file of the folder changed, or the same text was saved
  shown_ = now;
  ui_.Run([program] { OnFormFileChanged(*program); });
}

}  // namespace qv::qt
