#pragma once
// quorvane --watch: follows the form script on disk and reloads the form whenever
// its text changes, also when an editor saves by writing a new file and renaming
// it over the old one (the old file's watch then ends with it).
#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace qv::qt {

class QtFrontEnd;

class FormWatcher : public QObject {
 public:
  FormWatcher(QtFrontEnd& ui, const QString& path);

 private:
  void Arm();
  void Settle();
  QtFrontEnd& ui_;
  QString path_;
  QByteArray shown_;  // the text the form was last loaded from
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace qv::qt
