#pragma once
// The attachment list of a FILES page (MainControl::FileList): a list that takes
// files dropped on it and an image pasted into it (Ctrl+V), and hands them to the
// core, which checks and keeps them; Del in it is Remove.
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

namespace qv::qt {

class AttachmentList : public QListWidget {
 public:
  using FilesDropped = std::function<void(const std::vector<std::string>&)>;
  using ImagePasted = std::function<void(const std::string&)>;
  using RemovePressed = std::function<void()>;
  AttachmentList(QWidget* parent, FilesDropped dropped, ImagePasted pasted, RemovePressed remove);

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
  RemovePressed remove_;
};

}  // namespace qv::qt
