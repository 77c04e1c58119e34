#pragma once
// Reading pictures by what the file holds. Naming the format to Qt, and nothing
// else, keeps it from asking every image plugin it has about the file, which loads
// them all.
#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qv::qt {

// "png", "bmp", "gif" or "jpeg" from the file's first bytes; empty for anything else
// or a file that cannot be read.
QByteArray PictureFormat(const QString& path);

// Whether the file holds a picture of one of the formats above that Qt can read.
bool CanReadPicture(const QString& path);

// The picture, or a null pixmap when the file holds none that can be read.
QPixmap LoadPicture(const QString& path);

// The program's own icon, read once.
const QIcon& ProgramIcon();

}  // namespace qv::qt
