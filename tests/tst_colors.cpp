// Colours: plain TColor values are 0x00BBGGRR; system colours follow the application
// palette at the moment they are resolved.
#include "platform/Types.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QtTest>

class TestColors : public QObject {
  Q_OBJECT

 private slots:
  void plainColoursAreBlueGreenRed_data();
  void plainColoursAreBlueGreenRed();
  void systemColoursFollowThePalette_data();
  void systemColoursFollowThePalette();
  void unknownSystemColourIsBlack();
  void textColourGoesWithItsBackground_data();
  void textColourGoesWithItsBackground();
};

void TestColors::plainColoursAreBlueGreenRed_data() {
  QTest::addColumn<TColor>("color");
  QTest::addColumn<QRgb>("rgb");
  QTest::newRow("red") << clRed << qRgb(255, 0, 0);
  QTest::newRow("navy") << clNavy << qRgb(0, 0, 128);
  QTest::newRow("olive") << clOlive << qRgb(128, 128, 0);
  QTest::newRow("teal") << clTeal << qRgb(0, 128, 128);
  QTest::newRow("silver") << clSilver << qRgb(192, 192, 192);
  QTest::newRow("mixed") << TColor(0x00123456) << qRgb(0x56, 0x34, 0x12);
}

void TestColors::plainColoursAreBlueGreenRed() {
  QFETCH(TColor, color);
  QFETCH(QRgb, rgb);
  QCOMPARE(ColorToRgb(color), rgb);
  QCOMPARE(ColorToQColor(color), QColor::fromRgb(rgb));
}

void TestColors::systemColoursFollowThePalette_data() {
  QTest::addColumn<TColor>("color");
  QTest::addColumn<int>("role");
  QTest::newRow("button face") << clBtnFace << int(QPalette::Button);
  QTest::newRow("button highlight") << clBtnHighlight << int(QPalette::Light);
  QTest::newRow("button shadow") << clBtnShadow << int(QPalette::Dark);
  QTest::newRow("window frame") << clWindowFrame << int(QPalette::Shadow);
  QTest::newRow("window text") << clWindowText << int(QPalette::WindowText);
  QTest::newRow("highlight") << clHighlight << int(QPalette::Highlight);
  QTest::newRow("tooltip background") << clInfoBk << int(QPalette::ToolTipBase);
  QTest::newRow("window") << clWindow << int(QPalette::Base);
  QTest::newRow("highlighted text") << clHighlightText << int(QPalette::HighlightedText);
  QTest::newRow("button text") << clBtnText << int(QPalette::ButtonText);
  QTest::newRow("tooltip text") << clInfoText << int(QPalette::ToolTipText);
}

void TestColors::systemColoursFollowThePalette() {
  QFETCH(TColor, color);
  QFETCH(int, role);
  const QPalette saved = QApplication::palette();
  // A palette whose roles all differ, then a change of the one role: both must show.
  QPalette palette = saved;
  for (int r = 0; r < QPalette::NColorRoles; ++r)
    palette.setColor(QPalette::All, QPalette::ColorRole(r), QColor(10 + r, 20 + 3 * r, 200 - 5 * r));
  QApplication::setPalette(palette);
  QCOMPARE(ColorToRgb(color), palette.color(QPalette::Active, QPalette::ColorRole(role)).rgb());
  palette.setColor(QPalette::All, QPalette::ColorRole(role), QColor(1, 2, 3));
  QApplication::setPalette(palette);
  QCOMPARE(ColorToRgb(color), qRgb(1, 2, 3));
  QApplication::setPalette(saved);
}

void TestColors::unknownSystemColourIsBlack() {
  QCOMPARE(ColorToRgb(clSystemColor | 0xFF), qRgb(0, 0, 0));
}

// The ink for a background, resolved under a dark palette whose roles all differ, so
// that a wrong pairing shows as a wrong colour. Expected: a palette role, or a fixed
// colour when role is -1.
void TestColors::textColourGoesWithItsBackground_data() {
  QTest::addColumn<TColor>("background");
  QTest::addColumn<int>("role");
  QTest::addColumn<QRgb>("fixed");
  QTest::newRow("button face") << clBtnFace << int(QPalette::ButtonText) << QRgb(0);
  QTest::newRow("tooltip background") << clInfoBk << int(QPalette::ToolTipText) << QRgb(0);
  QTest::newRow("window") << clWindow << int(QPalette::WindowText) << QRgb(0);
  QTest::newRow("highlight") << clHighlight << int(QPalette::HighlightedText) << QRgb(0);
  QTest::newRow("menu bar") << (clSystemColor | 30) << int(QPalette::ButtonText) << QRgb(0);
  // No text colour of its own: white on the dark shadow role, black on the light one.
  QTest::newRow("button shadow, dark") << clBtnShadow << -1 << qRgb(255, 255, 255);
  QTest::newRow("button highlight, light") << clBtnHighlight << -1 << qRgb(0, 0, 0);
  // Pure red and pure blue (the shadow and mid-light roles here) are told apart by the
  // eye's weights: red (0.2126) is light enough for black, blue (0.0722) is not.
  QTest::newRow("window frame, pure red") << clWindowFrame << -1 << qRgb(0, 0, 0);
  QTest::newRow("3-D light, pure blue") << (clSystemColor | 22) << -1 << qRgb(255, 255, 255);
  // Plain colours keep black, however dark.
  QTest::newRow("plain silver") << clSilver << -1 << qRgb(0, 0, 0);
  QTest::newRow("plain navy") << clNavy << -1 << qRgb(0, 0, 0);
}

void TestColors::textColourGoesWithItsBackground() {
  QFETCH(TColor, background);
  QFETCH(int, role);
  QFETCH(QRgb, fixed);
  const QPalette saved = QApplication::palette();
  QPalette palette = saved;
  for (int r = 0; r < QPalette::NColorRoles; ++r)
    palette.setColor(QPalette::All, QPalette::ColorRole(r), QColor(30 + 4 * r, 20 + 3 * r, 40 + 2 * r));
  palette.setColor(QPalette::All, QPalette::Dark, QColor(0x20, 0x20, 0x20));
  palette.setColor(QPalette::All, QPalette::Light, QColor(0xE0, 0xE0, 0xE0));
  palette.setColor(QPalette::All, QPalette::Shadow, QColor(0xFF, 0x00, 0x00));
  palette.setColor(QPalette::All, QPalette::Midlight, QColor(0x00, 0x00, 0xFF));
  QApplication::setPalette(palette);
  const QRgb expected = role >= 0 ? palette.color(QPalette::Active, QPalette::ColorRole(role)).rgb() : fixed;
  const QRgb ink = ColorToRgb(TextColorOn(background));
  QApplication::setPalette(saved);
  QCOMPARE(ink, expected);
}

QTEST_MAIN(TestColors)
#include "tst_colors.moc"
