// Long work (a mail conversation, a print job's hand-over) on a thread of its own,
// while the window's own events go on: it repaints, its menus open, and Cancel in
// the progress window can be pressed. The work sees no model and no widget.
#include <QEventLoop>
#include <QThread>

#include "qt/QtUi.h"

namespace qv::qt {

void QtUi::RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) {
  Sync();  // the progress window and a main window that takes no command are on the screen
  QEventLoop loop;
  QThread* worker = QThread::create([&task, &cancel] { task(cancel); });
  // Queued: the loop is running by the time the signal is handled, even when the
  // work ended before it began.
  connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  loop.exec();
  worker->wait();
  delete worker;
  Sync();
}

}  // namespace qv::qt
