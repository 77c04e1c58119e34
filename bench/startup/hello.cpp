// The floor for the program's start-up: a Qt Widgets window with a label, built
// with the same compiler and options, shown and left to its event loop.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Hello"));
  window.setCentralWidget(new QLabel(QStringLiteral("Hello, world")));
  window.resize(480, 320);
  window.show();
  return app.exec();
}
