// The start-up baseline: a plain Qt Widgets window with the main window's client size
// (772 x 565 pixels) and nothing in it. bench-startup starts it beside phase-viewer.
//
// With --label the window shows one line of text, so that the program loads the font
// database and a font as every program with text must: a second baseline that tells
// the cost of text apart from the rest.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.move(222, 119);
  window.resize(772, 565);
  if (label) {
    auto* text = new QLabel(QStringLiteral("Соотношение фаз при T=1200C"), &window);
    text->move(8, 8);
  }
  window.show();
  return app.exec();
}
