// Bitmaps write whole-image fills, black-outs and XORs onto them when the pixels are
// first needed. Each sequence of canvas calls below runs twice: on fresh bitmaps, and on
// bitmaps whose pixels were read through Image() first (which makes every call write at
// once). Both runs must leave the same pixels in every bitmap, and the pixels the
// sequence is known to give.
#include "platform/Bitmap.h"
#include "tests/ImageDifference.h"

#include <QtTest>

#include <functional>

namespace {

constexpr int kW = 23;
constexpr int kH = 17;

struct TBitmaps {
  TBitmap Work;
  TBitmap Output;
  TBitmap Screen;
};

using TSequence = std::function<void(TBitmaps&)>;

void Blacken(TBitmap& b) {
  b.Canvas->CopyMode = cmBlackness;
  b.Canvas->CopyRect(Rect(0, 0, b.Width(), b.Height()), b.Canvas, Rect(0, 0, b.Width(), b.Height()));
  b.Canvas->CopyMode = cmSrcCopy;
}

void Fill(TBitmap& b, TColor colour, TRect r) {
  b.Canvas->Brush->Color = colour;
  b.Canvas->Brush->Style = bsSolid;
  b.Canvas->FillRect(r);
}

void XorInto(TBitmap& dest, TBitmap& source) {
  dest.Canvas->CopyMode = cmSrcInvert;
  dest.Canvas->Draw(0, 0, &source);
  dest.Canvas->CopyMode = cmSrcCopy;
}

void Size(TBitmap& b, int w, int h) {
  b.SetHeight(h);
  b.SetWidth(w);
}

// The chart's pipeline in small: output blackened, working bitmap filled and
// blackened, paper and a figure drawn, XORed into the output, output copied on.
void Pipeline(TBitmaps& b) {
  Size(b.Output, kW, kH);
  Blacken(b.Output);
  Size(b.Work, kW, kH);
  Fill(b.Work, clWindowFrame, Rect(0, 0, kW, kH));
  Blacken(b.Work);
  Fill(b.Work, clSilver, Rect(0, 0, kW, kH));
  b.Work.Canvas->Pen->Width = 2;
  b.Work.Canvas->Rectangle(3, 4, 15, 12);
  XorInto(b.Output, b.Work);
  Size(b.Screen, kW, kH);
  b.Screen.Canvas->Draw(0, 0, &b.Output);
}

}  // namespace

Q_DECLARE_METATYPE(TSequence)

class TestBitmapWrites : public QObject {
  Q_OBJECT

 private slots:
  void sameAsWrittenAtOnce_data();
  void sameAsWrittenAtOnce();
  void referenceTakenBeforeAFillSeesIt();
  void xorKeepsTheSourceAsItWas();
  void resizeDropsAPendingFill();
  void copyOfTheOutputStaysApartFromTheWorkingBitmap();
};

void TestBitmapWrites::sameAsWrittenAtOnce_data() {
  QTest::addColumn<TSequence>("sequence");
  // Probes: a pixel of the work bitmap and of the screen, and their expected colours.
  QTest::addColumn<QPoint>("probe");
  QTest::addColumn<QRgb>("work");
  QTest::addColumn<QRgb>("screen");

  QTest::newRow("chart pipeline, paper") << TSequence(Pipeline) << QPoint(1, 1) << qRgb(192, 192, 192)
                                         << qRgb(192, 192, 192);
  QTest::newRow("chart pipeline, outline") << TSequence(Pipeline) << QPoint(3, 6) << qRgb(0, 0, 0) << qRgb(0, 0, 0);

  // The source of the XOR was only ever filled as a whole: its colour reaches the output.
  QTest::newRow("source never drawn") << TSequence([](TBitmaps& b) {
    Size(b.Output, kW, kH);
    Size(b.Work, kW, kH);
    Fill(b.Work, clTeal, Rect(-5, -5, 100, 100));
    XorInto(b.Output, b.Work);
    Size(b.Screen, kW, kH);
    b.Screen.Canvas->Draw(0, 0, &b.Output);
  }) << QPoint(kW - 1, kH - 1) << qRgb(0, 128, 128) << qRgb(0, 128, 128);

  // XOR onto a colour other than black: the colour and the source combine.
  QTest::newRow("xor onto a colour") << TSequence([](TBitmaps& b) {
    Size(b.Output, kW, kH);
    Fill(b.Output, clRed, Rect(0, 0, kW, kH));
    Size(b.Work, kW, kH);
    Fill(b.Work, clLime, Rect(0, 0, kW, kH));
    b.Work.Canvas->Brush->Color = clBlue;
    b.Work.Canvas->Pen->Color = clBlue;
    b.Work.Canvas->Rectangle(0, 0, 2, 2);
    XorInto(b.Output, b.Work);
    Size(b.Screen, kW, kH);
    b.Screen.Canvas->Draw(0, 0, &b.Output);
  }) << QPoint(5, 5) << qRgb(0, 255, 0) << qRgb(255, 255, 0);

  // Copies of part of a pending bitmap, at offsets, onto a bitmap of another size.
  QTest::newRow("offset copy from a pending xor") << TSequence([](TBitmaps& b) {
    Size(b.Output, kW, kH);
    Blacken(b.Output);
    Size(b.Work, kW, kH);
    Fill(b.Work, clNavy, Rect(0, 0, kW, kH));
    b.Work.Canvas->Brush->Color = clYellow;
    b.Work.Canvas->FillRect(Rect(4, 4, 9, 9));
    XorInto(b.Output, b.Work);
    Size(b.Screen, 9, 30);
    Fill(b.Screen, clWhite, Rect(0, 0, 9, 30));
    b.Screen.Canvas->CopyRect(Rect(-2, 1, 7, 40), b.Output.Canvas, Rect(3, 3, 20, 20));
  }) << QPoint(1, 3) << qRgb(0, 0, 128) << qRgb(255, 255, 0);

  // Raster operations other than copy, XOR and black-out on pending pixels.
  QTest::newRow("and onto a pending fill") << TSequence([](TBitmaps& b) {
    Size(b.Work, kW, kH);
    Fill(b.Work, clAqua, Rect(0, 0, kW, kH));
    Size(b.Output, kW, kH);
    Fill(b.Output, clYellow, Rect(0, 0, kW, kH));
    b.Output.Canvas->CopyMode = 0x008800C6;  // source AND destination
    b.Output.Canvas->Draw(0, 0, &b.Work);
    Size(b.Screen, kW, kH);
    b.Screen.Canvas->Draw(0, 0, &b.Output);
  }) << QPoint(0, 0) << qRgb(0, 255, 255) << qRgb(0, 255, 0);

  // A pending bitmap copied onto itself, shifted.
  QTest::newRow("copy within a pending bitmap") << TSequence([](TBitmaps& b) {
    Size(b.Work, kW, kH);
    Fill(b.Work, clMaroon, Rect(0, 0, kW, kH));
    b.Work.Canvas->CopyRect(Rect(2, 2, kW, kH), b.Work.Canvas, Rect(0, 0, kW - 2, kH - 2));
    Size(b.Screen, kW, kH);
    b.Screen.Canvas->Draw(0, 0, &b.Work);
  }) << QPoint(kW - 1, 0) << qRgb(128, 0, 0) << qRgb(128, 0, 0);

  // A fill that misses a row is written at once; the rest stays black.
  QTest::newRow("fill short of the whole") << TSequence([](TBitmaps& b) {
    Size(b.Work, kW, kH);
    Fill(b.Work, clOlive, Rect(0, 1, kW, kH));
    Size(b.Screen, kW, kH);
    b.Screen.Canvas->Draw(0, 0, &b.Work);
  }) << QPoint(3, 0) << qRgb(0, 0, 0) << qRgb(0, 0, 0);

  // Text on the paper: drawing through QPainter sees the pending fill written.
  QTest::newRow("text on a pending fill") << TSequence([](TBitmaps& b) {
    Size(b.Work, kW, kH);
    Fill(b.Work, clSilver, Rect(0, 0, kW, kH));
    b.Work.Canvas->Brush->Style = bsClear;
    b.Work.Canvas->Font->Name = QStringLiteral("Arial");
    b.Work.Canvas->TextOut(1, 1, QStringLiteral("W"));
    Size(b.Screen, kW, kH);
    b.Screen.Canvas->Draw(0, 0, &b.Work);
  }) << QPoint(kW - 1, kH - 1) << qRgb(192, 192, 192) << qRgb(192, 192, 192);
}

void TestBitmapWrites::sameAsWrittenAtOnce() {
  QFETCH(TSequence, sequence);
  QFETCH(QPoint, probe);
  QFETCH(QRgb, work);
  QFETCH(QRgb, screen);

  TBitmaps deferred;
  sequence(deferred);

  TBitmaps atOnce;
  // Reading the pixels first makes every later call write at once.
  (void)atOnce.Work.Image();
  (void)atOnce.Output.Image();
  (void)atOnce.Screen.Image();
  sequence(atOnce);

  QCOMPARE(ImageDifference(deferred.Work.Image(), atOnce.Work.Image()), QString());
  QCOMPARE(ImageDifference(deferred.Output.Image(), atOnce.Output.Image()), QString());
  QCOMPARE(ImageDifference(deferred.Screen.Image(), atOnce.Screen.Image()), QString());
  QCOMPARE(deferred.Work.Image().pixel(probe), work);
  QCOMPARE(deferred.Screen.Image().pixel(probe), screen);
}

// Image() hands out a reference; later fills of the whole bitmap must reach it.
void TestBitmapWrites::referenceTakenBeforeAFillSeesIt() {
  TBitmap bitmap;
  Size(bitmap, 6, 5);
  const QImage& pixels = bitmap.Image();
  Fill(bitmap, clBlue, Rect(0, 0, 6, 5));
  QCOMPARE(pixels.pixel(5, 4), qRgb(0, 0, 255));
  Blacken(bitmap);
  QCOMPARE(pixels.pixel(0, 0), qRgb(0, 0, 0));
}

// An XOR of a whole bitmap takes its pixels as they are at the call: drawing on the
// source afterwards does not change the destination.
void TestBitmapWrites::xorKeepsTheSourceAsItWas() {
  TBitmaps b;
  Size(b.Output, kW, kH);
  Size(b.Work, kW, kH);
  Fill(b.Work, clGreen, Rect(0, 0, kW, kH));
  b.Work.Canvas->Pen->Color = clGreen;
  b.Work.Canvas->Rectangle(0, 0, 1, 1);  // the green written now
  XorInto(b.Output, b.Work);
  Fill(b.Work, clRed, Rect(0, 0, kW, kH));
  b.Work.Canvas->Rectangle(0, 0, 1, 1);
  QCOMPARE(b.Output.Image().pixel(7, 7), qRgb(0, 128, 0));
  QCOMPARE(b.Work.Image().pixel(7, 7), qRgb(255, 0, 0));
}

// A new size gives black pixels, whatever fill was pending for the old one.
void TestBitmapWrites::resizeDropsAPendingFill() {
  TBitmap bitmap;
  Size(bitmap, 8, 8);
  Fill(bitmap, clRed, Rect(0, 0, 8, 8));
  bitmap.SetWidth(9);
  QCOMPARE(bitmap.Image().pixel(8, 7), qRgb(0, 0, 0));
  QCOMPARE(bitmap.Image().pixel(0, 0), qRgb(0, 0, 0));
}

// The output (black, the working bitmap XORed in) copied whole onto a written image of
// its size: that image then holds the working bitmap's pixels, and drawing on either
// afterwards leaves the other as it was.
void TestBitmapWrites::copyOfTheOutputStaysApartFromTheWorkingBitmap() {
  TBitmaps b;
  Size(b.Screen, kW, kH);
  Fill(b.Screen, clWhite, Rect(1, 1, 5, 5));  // written: nothing pending on the screen
  Pipeline(b);
  QCOMPARE(b.Screen.Image().pixel(1, 1), qRgb(192, 192, 192));
  QCOMPARE(b.Screen.Image().pixel(3, 6), qRgb(0, 0, 0));
  Fill(b.Screen, clRed, Rect(0, 0, 2, 2));
  Fill(b.Work, clBlue, Rect(19, 14, 21, 16));
  QCOMPARE(b.Work.Image().pixel(1, 1), qRgb(192, 192, 192));
  QCOMPARE(b.Work.Image().pixel(20, 15), qRgb(0, 0, 255));
  QCOMPARE(b.Screen.Image().pixel(1, 1), qRgb(255, 0, 0));
  QCOMPARE(b.Screen.Image().pixel(20, 15), qRgb(192, 192, 192));
  QCOMPARE(b.Output.Image().pixel(1, 1), qRgb(192, 192, 192));
  QCOMPARE(b.Output.Image().pixel(20, 15), qRgb(192, 192, 192));
}

QTEST_MAIN(TestBitmapWrites)
#include "tst_bitmap_writes.moc"
