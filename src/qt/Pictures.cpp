/*
 * Recognises a picture by its leading bytes and passes that format to the image reader, so a
 * misleading file extension does not matter.
 */
#include "qt/Pictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

namespace qv::qt {

QByteArray PictureFormat(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Eight bytes cover the longest signature, PNG's; a shorter file just gives a shorter head.
  const QByteArray head = file.read(8);
  if (head.startsWith("\x89PNG\r\n\x1a\n")) return "png";
  if (head.startsWith("BM")) return "bmp";
  if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "gif";
  if (head.startsWith("\xff\xd8\xff")) return "jpeg";
  return {};
}

bool CanReadPicture(const QString& path) {
  const QByteArray format = PictureFormat(path);
  if (format.isEmpty()) return false;
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);  // else Qt asks every plugin about the format too
  return reader.canRead();
}

QPixmap LoadPicture(const QString& path) {
  const QByteArray format = PictureFormat(path);
  if (format.isEmpty()) return {};
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  // A failed read gives a null image, which becomes a null pixmap.
  return QPixmap::fromImage(reader.read());
}

const QIcon& ProgramIcon() {
  // Built on the first call, which must come after the QGuiApplication exists because it makes a
  // pixmap.
  static const QIcon icon(LoadPicture(QStringLiteral(":/icons/quorvane.png")));
  return icon;
}

}  // namespace qv::qt
