#pragma once
// The Outbox window (File > Outbox...) on the screen: the forms waiting and those
// sent, each with its recipient, title, time and last error; the text of the one
// opened; Open, Send Now, Delete and Close. It shows the core's OutboxWindow model
// and hands what the user does to the Outbox handlers. It also wakes the core when
// the background has news, and every kOutboxRetryMinutes to send the Outbox.
#include <QObject>
#include <QPointer>
#include <vector>

#include "qt/BoundWindows.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace qv::qt {

class InputRouter;
class ModelDialog;

class OutboxView : public QObject {
 public:
  OutboxView(BoundWindows& windows, InputRouter& input);
  ~OutboxView() override;

  // Model -> screen; the window is made when the model first shows it.
  void Sync();
  // Starts the timer that sends the Outbox again while the program runs.
  void StartTimer();
  // Any thread: the background has news; the window's thread takes it soon.
  void NewsArrived();

  // For tests: the window, once made, and its two lists.
  QWidget* Window() const;
  QTreeWidget* WaitingList() const { return waiting_; }
  QTreeWidget* SentList() const { return sent_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void Fill(QTreeWidget* list, bool sent);
  void TakeNews();
  // The model's row of the current item of a list, -1 for none.
  int RowOf(QTreeWidget* list) const;
  void Chosen(QTreeWidget* list);

  BoundWindows& windows_;
  InputRouter& input_;
  QPointer<ModelDialog> dialog_;  // a child of the main window, which may go first
  QTreeWidget* waiting_ = nullptr;
  QTreeWidget* sent_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* note_ = nullptr;
  QPushButton *open_ = nullptr, *send_ = nullptr, *delete_ = nullptr, *close_ = nullptr;
  QTimer* retry_ = nullptr;
  std::vector<OutboxItem> shown_;  // the items the lists hold
  int syncing_ = 0;
  bool wasVisible_ = false;
};

}  // namespace qv::qt
