// Draws the program's own pictures. The PNG files it writes are committed; build and
// run it only to change them (from this folder):
//   g++ -std=c++20 -fPIC MakePictures.cc $(pkg-config --cflags --libs Qt6Gui) -lz -o /tmp/mp &&
//   QT_QPA_PLATFORM=offscreen /tmp/mp
// (kept out of the build on purpose: its extension is not .cpp)
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <zlib.h>

namespace {

void Chunk(QByteArray& out, const char* type, const QByteArray& data) {
  char number[4];
  qToBigEndian<quint32>(data.size(), number);
  out.append(number, 4);
  const QByteArray body = QByteArray(type, 4) + data;
  out += body;
  qToBigEndian<quint32>(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), body.size()), number);
  out.append(number, 4);
}

// The pictures shown at start-up are opaque and written as RGB rows without PNG's
// per-row filters: they decode in a third of the time and, being gradients, pack as
// small. (QImage::save lets libpng choose filters, mostly Paeth, the slowest to undo.)
void SaveUnfiltered(const QImage& picture, const QString& file) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB888);
  QByteArray rows;
  for (int y = 0; y < img.height(); ++y) {
    rows.append('\0');  // filter: none
    rows.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 3);
  }
  uLongf size = compressBound(rows.size());
  QByteArray packed(static_cast<qsizetype>(size), '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.constData()),
            rows.size(), 9);
  packed.resize(static_cast<qsizetype>(size));
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(img.width(), header.data());
  qToBigEndian<quint32>(img.height(), header.data() + 4);
  header[8] = 8;  // bits per sample
  header[9] = 2;  // RGB
  QByteArray out("\x89PNG\r\n\x1a\n", 8);
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  QFile f(file);
  if (f.open(QIODevice::WriteOnly)) f.write(out);
}

QImage Canvas(int w, int h, QColor top, QColor bottom) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(img.rect(), g);
  return img;
}

void Text(QPainter& p, QRect r, const QString& s, int px, bool bold, QColor c = Qt::white) {
  QFont f("DejaVu Sans");
  f.setPixelSize(px);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, s);
}

void Tick(QPainter& p, QPointF a, QPointF b, QPointF c, double width) {
  p.setPen(QPen(QColor("#ffd700"), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({a, b, c}));
}

// A teal form sheet with three lines and a check mark, drawn on a 32-unit grid
// (data/icons/scalable holds the same drawing as SVG) and scaled to the size asked.
void Icon(const QString& file, int size = 32) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  p.setPen(QPen(QColor("#004040"), 1));
  p.setBrush(QColor("#008080"));
  p.drawRoundedRect(QRectF(3.5, 1.5, 25, 29), 3, 3);
  p.fillRect(QRect(7, 6, 18, 3), Qt::white);
  p.fillRect(QRect(7, 12, 18, 3), Qt::white);
  p.fillRect(QRect(7, 18, 9, 3), Qt::white);
  Tick(p, {14, 23}, {18.5, 27}, {27, 17}, 3);
  p.end();
  img.save(file);
}

void Frame(QPainter& p, QRect r) {
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(6, 6, -7, -7));
}

void Splash(const QString& file) {
  QImage img = Canvas(337, 156, QColor("#00a0a0"), QColor("#004848"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Frame(p, img.rect());
  Text(p, QRect(0, 30, 337, 60), "Quorvane", 44, true);
  Text(p, QRect(0, 92, 337, 30), "forms, one step at a time", 15, false);
  p.end();
  SaveUnfiltered(img, file);
}

void Title(const QString& file) {
  QImage img = Canvas(341, 156, QColor("#1e5aa0"), QColor("#0a2850"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Frame(p, img.rect());
  Text(p, QRect(0, 32, 341, 50), "IT Service Request", 30, true);
  Text(p, QRect(0, 88, 341, 30), "Service Desk", 16, false);
  p.end();
  SaveUnfiltered(img, file);
}

// A monitor with a check mark on its screen.
void Page(const QString& file) {
  QImage img = Canvas(181, 325, QColor("#2a7fc0"), QColor("#0d3b66"));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Text(p, QRect(0, 16, 181, 30), "Service Desk", 19, true);
  p.setPen(QPen(QColor("#0d3b66"), 2));
  p.setBrush(QColor("#e8f1fa"));
  p.drawRoundedRect(QRectF(35, 80, 111, 86), 6, 6);
  p.fillRect(QRect(43, 88, 95, 70), QColor("#6fd0ff"));
  p.drawRect(QRectF(80, 166, 21, 16));
  p.drawRoundedRect(QRectF(55, 182, 71, 10), 3, 3);
  Tick(p, {68, 122}, {84, 139}, {112, 104}, 5);
  Text(p, QRect(10, 230, 161, 70), "Tell us what you need, one page at a time.", 13, false);
  p.end();
  SaveUnfiltered(img, file);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Icon("quorvane.png");
  // The icon theme's sizes for the desktop menu.
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    Icon(QString("../../../data/icons/%1x%1/org.quorvane.Quorvane.png").arg(size), size);
  Splash("splash.png");
  Title("../../../examples/title.png");
  Page("../../../examples/page.png");
  return 0;
}
