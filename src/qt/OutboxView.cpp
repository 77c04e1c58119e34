/*
 * Shows the core's Outbox model in a non-modal window and turns clicks, keys and timer ticks into
 * handler calls. User actions go through input_.Run to an OnOutbox handler; nothing here writes to
 * the model itself. Sync() carries the model back to the widgets, builds the window at its first
 * showing, and keeps syncing_ raised while it moves the current rows, so that those moves are not
 * taken for the user's choice. The two lists form one sequence of rows, waiting forms first and
 * sent ones after, and shown_ is the copy of the items they were filled from.
 */
#include "qt/OutboxView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "events/Events.h"
#include "output/OutboxSending.h"
#include "platform/Translate.h"
#include "qt/InputRouter.h"
#include "qt/MainWindow.h"
#include "qt/ModelDialog.h"
#include "qt/QtInternal.h"

namespace qv::qt {

namespace {

// A handler busy in a dialog is in the middle of something: news waits this long.
constexpr int kNewsRetryMs = 200;

QTreeWidget* MakeList(QWidget* parent, const QString& name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(4);
  list->setHeaderLabels(
      {QCoreApplication::translate("Outbox", "Recipient"), QCoreApplication::translate("Outbox", "Title"),
       QCoreApplication::translate("Outbox", "Time"), QCoreApplication::translate("Outbox", "Last error")});
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the list for the next widget in Build's tab order instead of moving among the
  // items.
  list->setTabKeyNavigation(false);
  list->header()->setStretchLastSection(true);
  list->header()->setSectionResizeMode(QHeaderView::Interactive);
  return list;
}

}  // namespace

OutboxView::OutboxView(BoundWindows& windows, InputRouter& input) : windows_(windows), input_(input) {}

// If the main window has already destroyed the dialog, the QPointer is null and the delete does
// nothing. The lists, labels and buttons are the dialog's children and go with it.
OutboxView::~OutboxView() { delete dialog_.data(); }

QWidget* OutboxView::Window() const { return dialog_; }

void OutboxView::StartTimer() {
  // A second call keeps the running timer, so its round is not started over.
  if (retry_) return;
  retry_ = new QTimer(this);
  // Minutes to milliseconds. The first tick comes one whole interval after the start, not at once.
  retry_->setInterval(kOutboxRetryMinutes * 60 * 1000);
  connect(retry_, &QTimer::timeout, this, [this] {
    Program* program = windows_.program;
    // A command under way has the Outbox or will say what it did: the next round sends.
    if (!program || program->ended || input_.Busy() || program->blockingWork) return;
    input_.Run([program] { OnOutboxDue(*program); });
  });
  retry_->start();
}

// The queued call is posted to the thread this object lives in, so the caller never touches the
// program or the widgets.
void OutboxView::NewsArrived() {
  QMetaObject::invokeMethod(
      this, [this] { TakeNews(); }, Qt::QueuedConnection);
}

void OutboxView::TakeNews() {
  Program* program = windows_.program;
  if (!program || program->ended) return;
  if (input_.Busy()) {
    // Asks again until the handler is done, so the news is delayed and not lost. With this as
    // context, a pending retry dies with the view.
    QTimer::singleShot(kNewsRetryMs, this, [this] { TakeNews(); });
    return;
  }
  input_.Run([program] { OnBackgroundNews(*program); });
}

// Runs from Sync, which has checked the program and found no dialog yet. It leaves the lists empty
// and the window hidden; the rest of Sync fills and shows them.
void OutboxView::Build() {
  dialog_ = new ModelDialog(
      windows_.main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog_->setObjectName(QStringLiteral("OutboxWindow"));
  dialog_->setWindowTitle(QCoreApplication::translate("Outbox", "Outbox"));
  dialog_->setWindowModality(Qt::NonModal);
  Program* program = windows_.program;
  // Each connection below keeps its own copy of run, and with it the program of this moment.
  auto run = [this, program](auto handler) { input_.Run([program, handler] { handler(*program); }); };
  // Escape, closing and the Close button share one handler. Hiding is left to Sync, once
  // model.visible is false.
  dialog_->onEscape = [run] { run([](Program& p) { OnOutboxClose(p); }); };
  dialog_->onClose = dialog_->onEscape;

  auto* layout = new QVBoxLayout(dialog_);
  auto* waitingLabel = new QLabel(QCoreApplication::translate("Outbox", "&Waiting to be sent:"), dialog_);
  waiting_ = MakeList(dialog_, QStringLiteral("OutboxWaiting"));
  waitingLabel->setBuddy(waiting_);
  auto* sentLabel = new QLabel(QCoreApplication::translate("Outbox", "Sen&t:"), dialog_);
  sent_ = MakeList(dialog_, QStringLiteral("OutboxSent"));
  sentLabel->setBuddy(sent_);
  auto* textLabel = new QLabel(QCoreApplication::translate("Outbox", "Te&xt of the form opened:"), dialog_);
  text_ = new QPlainTextEdit(dialog_);
  text_->setObjectName(QStringLiteral("OutboxText"));
  text_->setReadOnly(true);
  text_->setTabChangesFocus(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  textLabel->setBuddy(text_);
  // A screen reader names each part as its label does, without the access key.
  waiting_->setAccessibleName(QCoreApplication::translate("Outbox", "Waiting to be sent"));
  sent_->setAccessibleName(QCoreApplication::translate("Outbox", "Sent"));
  text_->setAccessibleName(QCoreApplication::translate("Outbox", "Text of the form opened"));
  note_ = new QLabel(dialog_);
  note_->setObjectName(QStringLiteral("OutboxNote"));
  note_->setWordWrap(true);
  // The note can carry a server's error text, which a label left to detect the format might read
  // as markup.
  note_->setTextFormat(Qt::PlainText);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  note_->setAccessibleName(QCoreApplication::translate("Outbox", "What the Outbox window did"));

  auto* buttons = new QHBoxLayout;
  open_ = new QPushButton(QCoreApplication::translate("Outbox", "&Open"), dialog_);
  send_ = new QPushButton(QCoreApplication::translate("Outbox", "&Send Now"), dialog_);
  delete_ = new QPushButton(QCoreApplication::translate("Outbox", "&Delete"), dialog_);
  close_ = new QPushButton(QCoreApplication::translate("Outbox", "Close"), dialog_);
  open_->setObjectName(QStringLiteral("OutboxOpen"));
  send_->setObjectName(QStringLiteral("OutboxSendNow"));
  delete_->setObjectName(QStringLiteral("OutboxDelete"));
  close_->setObjectName(QStringLiteral("OutboxClose"));
  buttons->addWidget(open_);
  buttons->addWidget(send_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  // An auto-default button in a dialog is pressed by Enter, but Enter in a list is meant to open
  // the form.
  for (QPushButton* b : {open_, send_, delete_, close_}) b->setAutoDefault(false);

  layout->addWidget(waitingLabel);
  layout->addWidget(waiting_, 3);
  layout->addWidget(sentLabel);
  layout->addWidget(sent_, 2);
  layout->addWidget(textLabel);
  layout->addWidget(text_, 3);
  layout->addWidget(note_);
  layout->addLayout(buttons);
  QWidget::setTabOrder(waiting_, sent_);
  QWidget::setTabOrder(sent_, text_);
  QWidget::setTabOrder(text_, open_);
  QWidget::setTabOrder(open_, send_);
  QWidget::setTabOrder(send_, delete_);
  QWidget::setTabOrder(delete_, close_);

  connect(open_, &QPushButton::clicked, this, [run] { run([](Program& p) { OnOutboxOpen(p); }); });
  connect(send_, &QPushButton::clicked, this, [run] { run([](Program& p) { OnOutboxSendNow(p); }); });
  connect(delete_, &QPushButton::clicked, this, [run] { run([](Program& p) { OnOutboxDelete(p); }); });
  connect(close_, &QPushButton::clicked, this, [run] { run([](Program& p) { OnOutboxClose(p); }); });
  for (QTreeWidget* list : {waiting_, sent_}) {
    connect(list, &QTreeWidget::currentItemChanged, this, [this, list] {
      if (!syncing_) Chosen(list);
    });
    // Enter opens the form; the Delete key deletes it.
    connect(list, &QTreeWidget::itemActivated, this, [this, list, run] {
      if (!list->currentItem()) return;
      // The Open handler is given no row, so the choice has to reach the core first.
      Chosen(list);
      run([](Program& p) { OnOutboxOpen(p); });
    });
    // Coming to a list by Tab chooses its current form; Delete deletes it.
    list->installEventFilter(this);
  }
  dialog_->resize(760, 560);
}

bool OutboxView::eventFilter(QObject* watched, QEvent* event) {
  // A list the keyboard comes to chooses its form: the commands then act on what
  // the user sees marked.
  auto* list = qobject_cast<QTreeWidget*>(watched);
  if (event->type() == QEvent::FocusIn && list && !syncing_) {
    // Making the first item current already calls Chosen through currentItemChanged; the call
    // below then has nothing to do if the model holds that row.
    if (!list->currentItem() && list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    Chosen(list);
  }
  if (event->type() == QEvent::KeyPress && list && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    if (list->currentItem()) {
      Chosen(list);
      Program* program = windows_.program;
      input_.Run([program] { OnOutboxDelete(*program); });
    }
    // The key is used up even when the list has no current item. Delete with a modifier goes on to
    // the list.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

int OutboxView::RowOf(QTreeWidget* list) const {
  QTreeWidgetItem* item = list->currentItem();
  if (!item) return -1;
  // Counted in shown_, not in the model, because the list's indexes belong to the items it was
  // filled from. With 3 waiting forms, the second sent one (index 1) is row 3 + 1 = 4.
  const int waiting = static_cast<int>(
      std::count_if(shown_.begin(), shown_.end(), [](const OutboxItem& i) { return !i.sent; }));
  const int index = list->indexOfTopLevelItem(item);
  return list == waiting_ ? index : waiting + index;
}

void OutboxView::Chosen(QTreeWidget* list) {
  const int row = RowOf(list);
  Program* program = windows_.program;
  // A row the model already has selected is not sent again, so repeated focus and activation
  // events cost no handler call.
  if (!program || row < 0 || row == program->outbox.selected) return;
  input_.Run([program, row] { OnOutboxSelect(*program, row); });
}

void OutboxView::Fill(QTreeWidget* list, bool sent) {
  // Sync calls this with syncing_ raised, so a change of the current item during the refill
  // selects nothing in the core.
  list->clear();
  for (const OutboxItem& item : shown_) {
    if (item.sent != sent) continue;
    auto* row = new QTreeWidgetItem(
        list, {Q(item.recipient), Q(item.title), Q(ShownDate(item.time)), Q(item.lastError)});
    // The server's own words, never read as markup; the whole of them, wrapped.
    if (!item.lastError.empty())
      row->setToolTip(3, QStringLiteral("<p>") + Q(item.lastError).toHtmlEscaped() + QStringLiteral("</p>"));
  }
  // The fourth column, the last error, takes whatever width is left, as the header stretches its
  // last section.
  for (int c = 0; c < 3; ++c) list->resizeColumnToContents(c);
}

void OutboxView::Sync() {
  Program* program = windows_.program;
  if (!program) return;
  const OutboxWindow& model = program->outbox;
  // The window is not built before it is wanted; once built, it is kept up to date even while
  // hidden.
  if (!dialog_ && !model.visible) return;
  if (!dialog_) Build();
  // Nothing may return between here and the matching decrement, or the user's choices would be
  // ignored from then on.
  ++syncing_;
  // The window's text follows the size the main window's fields have.
  const double size = program->mainWindow[MainControl::Edit1].fontSize;
  if (size > 0 && std::abs(dialog_->font().pointSizeF() - size) > 0.01) {
    QFont f = dialog_->font();
    f.setPointSizeF(size);
    dialog_->setFont(f);
    shown_.clear();  // the columns are sized again for the new letters
  }
  // When both are empty they compare equal; the second test still gets the columns sized to their
  // headings.
  if (model.items != shown_ || shown_.empty()) {
    shown_ = model.items;
    Fill(waiting_, false);
    Fill(sent_, true);
  }
  const int waiting = model.waiting;
  QTreeWidget* list = model.selected >= waiting ? sent_ : waiting_;
  // The reverse of RowOf: with 3 waiting, selected 4 is index 1 of the sent list. A selection of
  // -1 stays -1 and is stopped by the test below.
  const int index = model.selected >= waiting ? model.selected - waiting : model.selected;
  if (model.selected >= 0 && index < list->topLevelItemCount()) {
    list->setCurrentItem(list->topLevelItem(index));
    (list == waiting_ ? sent_ : waiting_)->setCurrentItem(nullptr);
  }
  QString text = Q(model.reading);
  // The text widget gives its lines back with a bare \n. Without this the comparison would differ
  // at every Sync, and setting the text again would lose the caret and scroll position.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text_->toPlainText() != text) text_->setPlainText(text);
  const OutboxItem* chosen = model.selected >= 0 && model.selected < static_cast<int>(model.items.size())
                                 ? &model.items[model.selected]
                                 : nullptr;
  // The chosen form's last error in full, where its column cuts it short, for a
  // keyboard that cannot point at its tooltip.
  if (model.note.empty() && chosen && !chosen->lastError.empty())
    note_->setText(QCoreApplication::translate("Outbox", "Last error: %1").arg(Q(chosen->lastError)));
  else
    note_->setText(Q(model.note));
  open_->setEnabled(chosen);
  delete_->setEnabled(chosen);
  // Only a waiting form can be sent, and not while a sending is under way.
  send_->setEnabled(chosen && !chosen->sent && !model.sending);
  // Lowered before the window is shown, so that the focus given to a list below counts as a real
  // arrival and chooses its form.
  --syncing_;

  // Acts only on the change from hidden to visible; later calls do not raise the window or take
  // the focus again.
  if (model.visible && !wasVisible_) {
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    // The sent list comes first only when it has forms and the waiting list has none.
    QTreeWidget* first =
        waiting_->topLevelItemCount() > 0 || sent_->topLevelItemCount() == 0 ? waiting_ : sent_;
    first->setFocus(Qt::OtherFocusReason);
  } else if (!model.visible && wasVisible_) {
    dialog_->hide();
    if (windows_.main && windows_.main->isVisible()) windows_.main->activateWindow();
  }
  wasVisible_ = model.visible;
}

}  // namespace qv::qt
