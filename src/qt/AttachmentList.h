#pragma once
// The attachment list of a FILES page (MainControl::FileList): a list that takes
// files dropped on it and an image pasted into it (Ctrl+V), and hands them to the
// core, which checks and keeps them.
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

namespace qv::qt {

class AttachmentList : public QListWidget {
 public:
  using FilesDropped = std::function<void(const std::vector<std::string>&)>;
  using ImagePasted = std::function<void(const std::string&)>;
  AttachmentList(QWidget* parent, FilesDropped dropped, ImagePasted pasted);

  // The image on the clipboard as PNG bytes; empty when it holds none.
  static std::string ClipboardImageAsPng();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  FilesDropped dropped_;
  ImagePasted pasted_;
};

}  // namespace qv::qt
