// The attachment list's own input: local files dropped on it and an image pasted
// with Ctrl+V reach the core; anything else is turned away.
#include "qt/AttachmentList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace qv::qt {
namespace {

// Records what the list hands on through its three callbacks, so the tests can see both what
// arrived and what did not.
class AttachmentListInput : public ::testing::Test {
 protected:
  std::vector<std::string> dropped;
  std::string pasted;
  bool removed = false;
  // Declared last: the callbacks write to the members above, which are thus built before the list
  // and destroyed after it.
  AttachmentList list{nullptr, [this](const std::vector<std::string>& p) { dropped = p; },
                      [this](const std::string& png) { pasted = png; }, [this] { removed = true; }};

  // Plays a drag as Qt does: a drop follows only if the entering was accepted. The events go to
  // the viewport, where a scrolling view receives its drags. False means turned away at either
  // step.
  bool Drop(QMimeData& data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
    return drop.isAccepted();
  }
  // Sent straight to the list, so no window has to be shown or focused.
  void PressPaste() {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&list, &key);
  }
};

TEST_F(AttachmentListInput, DroppedLocalFilesGoOnAndOtherDropsAreTurnedAway) {
  QMimeData files;
  // A mixed drop is accepted for its local files; the web address is left out and the order of the
  // others is kept.
  files.setUrls({QUrl::fromLocalFile("/tmp/scan one.pdf"), QUrl("https://example.com/page.html"),
                 QUrl::fromLocalFile("/tmp/photo.png")});
  EXPECT_TRUE(Drop(files));
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/scan one.pdf", "/tmp/photo.png"}));

  // Emptied so that the refused drop cannot pass on what the first one left.
  dropped.clear();
  QMimeData text;
  text.setText("just words");
  EXPECT_FALSE(Drop(text));
  EXPECT_TRUE(dropped.empty());
}

TEST_F(AttachmentListInput, CtrlVPastesTheClipboardImageAsPng) {
  // Without an alpha channel, and PNG loses nothing, so the picture can be compared exactly.
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QApplication::clipboard()->setImage(image);
  PressPaste();
  ASSERT_FALSE(pasted.empty());
  QImage back;
  ASSERT_TRUE(back.loadFromData(QByteArray::fromStdString(pasted), "PNG"));
  // The decoder may choose another pixel format, and QImage compares formats too, so both are
  // brought to one first.
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);

  // Text on the clipboard is no file: nothing is attached.
  pasted.clear();
  QApplication::clipboard()->setText("a sentence");
  PressPaste();
  EXPECT_TRUE(pasted.empty());
  EXPECT_TRUE(dropped.empty());
}

TEST_F(AttachmentListInput, DelIsRemove) {
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&list, &del);
  EXPECT_TRUE(removed);
}

}  // namespace
}  // namespace qv::qt
