// The start-up baseline: a plain Qt Widgets window with the main window's client size
// (772 x 565 pixels) and nothing in it. bench-startup starts it beside phase-viewer.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.move(222, 119);
  window.resize(772, 565);
  window.show();
  return app.exec();
}
