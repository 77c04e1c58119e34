#include "qt/LongWork.h"

#include <QEventLoop>
#include <QThread>

namespace qv::qt {

void RunOnWorkerThread(const std::function<void(CancelToken&)>& task, CancelToken& cancel) {
  QEventLoop loop;
  QThread* worker = QThread::create([&task, &cancel] { task(cancel); });
  // Queued: the loop is running by the time the signal is handled, even when the
  // work ended before it began.
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  loop.exec();
  worker->wait();
  delete worker;
}

}  // namespace qv::qt
