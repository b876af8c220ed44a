// Text drawn by the canvas on a picture of another device pixel ratio: its glyphs stand
// where a layout at the device's pixel size puts them, not at the ratio times the
// advances hinted for the logical size (which leaves gaps between letters that differ
// by up to the ratio in device pixels, and a line whose length drifts letter by letter).
//
// The judge is QPainter itself: the same text drawn in the same font at the ratio times
// the pixel size, at the device pixel of the text's top left. The columns that hold ink
// split both pictures into the same runs (a glyph, or glyphs that touch), and every
// run's left and right edge, and the ink's top and bottom rows, lie within one device
// pixel of the reference's.
#include "platform/Canvas.h"
#include "platform/FontTable.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

// A run of neighbouring columns that hold ink: [Left, Right].
struct TInkRun {
  int Left;
  int Right;
};

// The ink's columns, in runs, and its rows; ink is any pixel not white.
struct TInk {
  QList<TInkRun> Runs;
  int Top = -1;
  int Bottom = -1;
};

TInk InkOf(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  TInk ink;
  bool inRun = false;
  for (int x = 0; x < image.width(); ++x) {
    bool any = false;
    for (int y = 0; y < image.height(); ++y)
      if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
        any = true;
        if (ink.Top < 0 || y < ink.Top) ink.Top = y;
        ink.Bottom = std::max(ink.Bottom, y);
      }
    if (any && !inRun) ink.Runs.append({x, x});
    if (any) ink.Runs.last().Right = x;
    inRun = any;
  }
  return ink;
}

QString Describe(const TInk& ink) {
  QStringList runs;
  for (const TInkRun& run : ink.Runs) runs << QStringLiteral("%1-%2").arg(run.Left).arg(run.Right);
  return QStringLiteral("rows %1-%2, columns %3").arg(ink.Top).arg(ink.Bottom).arg(runs.join(QLatin1Char(' ')));
}

}  // namespace

class TestDeviceText : public QObject {
  Q_OBJECT

 private slots:
  void glyphsSpacedAtTheDeviceSize_data();
  void glyphsSpacedAtTheDeviceSize();
};

void TestDeviceText::glyphsSpacedAtTheDeviceSize_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("size");  // points at 96 dpi
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("text");
  QTest::addColumn<qreal>("ratio");

  const QString legend = QStringLiteral("(Zr,U,Ca)O2 (тетр.) тв.р-р.");
  const QString uranite = QStringLiteral("Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.");
  QTest::newRow("legend, Arial 8, ratio 2") << QStringLiteral("Arial") << 8 << 0 << legend << qreal(2);
  QTest::newRow("long legend, Arial 8, ratio 3") << QStringLiteral("Arial") << 8 << 0 << uranite << qreal(3);
  QTest::newRow("long legend, Arial 8, ratio 1.5") << QStringLiteral("Arial") << 8 << 0 << uranite << qreal(1.5);
  QTest::newRow("caption, Arial 8 italic, ratio 2")
      << QStringLiteral("Arial") << 8 << int(fsItalic) << QStringLiteral("Мольная доля в %, тв.р-р.") << qreal(2);
  QTest::newRow("axis, Arial 10 bold, ratio 2")
      << QStringLiteral("Arial") << 10 << int(fsBold) << QStringLiteral("0.5(Ca,Fe,Mg)BO2.5 тв.р-р.") << qreal(2);
  // Underlined: not laid out ahead (drawn by drawText); the underline joins the glyphs
  // into one run, whose ends must still agree.
  QTest::newRow("underlined, ratio 2") << QStringLiteral("Arial") << 8 << int(fsUnderline) << uranite << qreal(2);
}

void TestDeviceText::glyphsSpacedAtTheDeviceSize() {
  QFETCH(QString, name);
  QFETCH(int, size);
  QFETCH(int, style);
  QFETCH(QString, text);
  QFETCH(qreal, ratio);

  constexpr int kWidth = 300, kHeight = 40;
  const QPoint at(7, 5);  // the text's top left, logical
  const QSize device(static_cast<int>(std::ceil(kWidth * ratio)), static_cast<int>(std::ceil(kHeight * ratio)));

  QImage drawn(device, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  drawn.setDevicePixelRatio(ratio);
  {
    TCanvas canvas(&drawn);
    canvas.DrawShapesOnImage();
    canvas.Font->Name = name;
    canvas.Font->Size = size;
    canvas.Font->Style = static_cast<TFontStyles>(style);
    canvas.Font->Color = clBlack;
    canvas.Brush->Style = bsClear;
    canvas.TextOut(at.x(), at.y(), text);
    canvas.DrawPixels();
  }

  TFont logical;
  logical.Name = name;
  logical.Size = size;
  logical.Style = static_cast<TFontStyles>(style);
  QFont font = MakeFont(logical);
  font.setPixelSize(static_cast<int>(std::nearbyint(font.pixelSize() * ratio)));
  QImage expected(device, QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(Qt::black);
    painter.setFont(font);
    const QPointF top(std::nearbyint(at.x() * ratio), std::nearbyint(at.y() * ratio));
    painter.drawText(top + QPointF(0, QFontMetrics(font).ascent()), text);
  }

  drawn.setDevicePixelRatio(1);
  const TInk got = InkOf(drawn), want = InkOf(expected);
  const QString both = QStringLiteral("\n drawn:    %1\n expected: %2").arg(Describe(got), Describe(want));
  QVERIFY2(!want.Runs.isEmpty(), qPrintable(both));
  QVERIFY2(got.Runs.size() == want.Runs.size(), qPrintable(QStringLiteral("other runs of ink") + both));
  QVERIFY2(std::abs(got.Top - want.Top) <= 1 && std::abs(got.Bottom - want.Bottom) <= 1,
           qPrintable(QStringLiteral("the ink's rows differ") + both));
  for (qsizetype k = 0; k < want.Runs.size(); ++k)
    QVERIFY2(std::abs(got.Runs[k].Left - want.Runs[k].Left) <= 1 && std::abs(got.Runs[k].Right - want.Runs[k].Right) <= 1,
             qPrintable(QStringLiteral("run %1 is off").arg(k + 1) + both));
}

QTEST_MAIN(TestDeviceText)
#include "tst_devicetext.moc"
