// A bitmap notes box fills over a pending fill and writes their pixels later, one pass
// for all of them, with text and slanted shapes written where they fall in between; an
// XOR of such a bitmap onto black, copied onto a picture, writes them straight into that
// picture. The result must not depend on it: every sequence of canvas calls below runs
// on a fresh bitmap (which holds writes back) and on one whose pixels were handed out
// first (which writes every call at once), and both must end with the same pixels, in
// the bitmap and on the way to the screen.
#include "platform/Bitmap.h"
#include "tests/ImageDifference.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

constexpr TColor kColours[] = {clBlack, clWhite, clRed, clNavy, clLime, clSilver, clBtnFace, clYellow};

// One random canvas call on both bitmaps with the same pen, brush and font.
void RandomCall(QRandomGenerator& rng, TBitmap& deferred, TBitmap& direct, int w, int h) {
  const auto coord = [&](int limit) { return rng.bounded(-4, limit + 5); };
  const TColor pen = kColours[rng.bounded(8)], brush = kColours[rng.bounded(8)];
  const int penWidth = rng.bounded(1, 5);
  const TPenMode mode = rng.bounded(10) == 0 ? pmXor : pmCopy;
  const bool clear = rng.bounded(8) == 0;
  const int kind = rng.bounded(100);
  const int x1 = coord(w), y1 = coord(h), x2 = coord(w), y2 = coord(h), x3 = coord(w), y3 = coord(h);
  const int lineX = rng.bounded(2) == 0 ? x1 : x2, lineY = rng.bounded(2) == 0 ? y2 : y1;  // mostly upright
  for (TBitmap* b : {&deferred, &direct}) {
    TCanvas* c = b->Canvas;
    c->Pen->Color = pen;
    c->Pen->Width = penWidth;
    c->Pen->Mode = mode;
    c->Brush->Color = brush;
    c->Brush->Style = clear ? bsClear : bsSolid;
    c->Font->Name = QStringLiteral("Arial");
    c->Font->Size = 6 + penWidth;
    c->Font->Color = pen;
    if (kind < 25) {
      c->FillRect(Rect(x1, y1, x2, y2));
    } else if (kind < 50) {
      c->Rectangle(x1, y1, x2, y2);
    } else if (kind < 60) {
      c->Polygon({Point(x1, y1), Point(x2, y1), Point(x2, y2), Point(x1, y2)});  // upright
    } else if (kind < 67) {
      c->Polygon({Point(x1, y1), Point(x2, y2), Point(x3, y3)});
    } else if (kind < 77) {
      c->MoveTo(x1, y1);
      c->LineTo(lineX, lineY);
    } else if (kind < 80) {
      c->Polyline({Point(x1, y1), Point(x2, y2), Point(x3, y3)});
    } else if (kind < 95) {
      c->TextOut(x1, y1, kind % 2 == 0 ? QStringLiteral("Wg 12") : QStringLiteral("Жидкость"));
    } else if (kind < 98) {
      c->FillRect(Rect(0, 0, w, h));
    } else {
      c->CopyMode = cmSrcCopy;
      c->CopyRect(Rect(x1, y1, x1 + 9, y1 + 7), c, Rect(x2, y2, x2 + 9, y2 + 7));
    }
  }
}

}  // namespace

class TestDeferredBoxes : public QObject {
  Q_OBJECT

 private slots:
  void heldBackEqualsAtOnce_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("calls");
    QTest::addColumn<quint32>("seed");
    // Few calls: the boxes stay noted until the end. Many: past the bounds on noted
    // boxes and written regions, where the bitmap writes everything and goes on directly.
    for (quint32 seed = 1; seed <= 40; ++seed)
      QTest::addRow("small, seed %u", seed) << 37 << 23 << 12 << seed;
    for (quint32 seed = 1; seed <= 10; ++seed)
      QTest::addRow("chart-sized, seed %u", seed) << 300 << 180 << 60 << seed;
    for (quint32 seed = 1; seed <= 3; ++seed)
      QTest::addRow("past the bounds, seed %u", seed) << 120 << 90 << 700 << seed;
  }

  void heldBackEqualsAtOnce() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, calls);
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    TBitmap deferred, direct;
    for (TBitmap* b : {&deferred, &direct}) {
      b->SetWidth(width);
      b->SetHeight(height);
    }
    direct.Image();  // from here on every call writes at once
    // A fresh paint starts from a whole-image fill and a black-out, as the chart's does.
    for (TBitmap* b : {&deferred, &direct}) {
      b->Canvas->Brush->Color = clWindowFrame;
      b->Canvas->FillRect(Rect(0, 0, width, height));
      b->Canvas->CopyMode = cmBlackness;
      b->Canvas->CopyRect(Rect(0, 0, width, height), b->Canvas, Rect(0, 0, width, height));
      b->Canvas->CopyMode = cmSrcCopy;
    }
    for (int i = 0; i < calls; ++i) RandomCall(rng, deferred, direct, width, height);

    // The paint's way to the screen: XORed onto a black output bitmap, which is copied
    // onto the control's picture; the picture either alone or shared with a copy kept
    // elsewhere. And the output's own pixels, read directly.
    const QImage expected = direct.Image();
    const auto xoredOntoBlack = [&](TBitmap& output) {
      output.SetWidth(width);
      output.SetHeight(height);
      output.Canvas->CopyMode = cmBlackness;
      output.Canvas->CopyRect(Rect(0, 0, width, height), output.Canvas, Rect(0, 0, width, height));
      output.Canvas->CopyMode = cmSrcInvert;
      output.Canvas->Draw(0, 0, &deferred);
      output.Canvas->CopyMode = cmSrcCopy;
    };
    for (const bool shared : {false, true}) {
      TBitmap output;
      xoredOntoBlack(output);
      QImage screen(width, height, QImage::Format_RGB32);
      screen.fill(0xFF123456u);
      const QImage elsewhere = shared ? screen : QImage();
      TCanvas onScreen(&screen);
      onScreen.Draw(0, 0, &output);
      const QString onto = FirstDifference(screen, expected);
      const QString which = shared ? QStringLiteral("shared picture: ") : QStringLiteral("picture: ");
      QVERIFY2(onto.isEmpty(), qPrintable(which + onto));
      if (shared) QCOMPARE(elsewhere.pixel(0, 0), 0xFF123456u);
    }
    TBitmap output;
    xoredOntoBlack(output);
    const QString read = FirstDifference(output.Image(), expected);
    QVERIFY2(read.isEmpty(), qPrintable(QStringLiteral("output read: ") + read));

    const QString difference = FirstDifference(deferred.Image(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

QTEST_MAIN(TestDeferredBoxes)
#include "tst_deferred_boxes.moc"
