// TDeferredImage: the transitions between written pixels, a pending fill and a pending
// XOR; what the pixels are once written; which writes are held back and which fall to
// the caller; a box fill noted or written; the copy that takes over a black-and-XOR's
// pixels.
#include "platform/DeferredImage.h"

#include <QtTest>

namespace {

constexpr int kW = 5;
constexpr int kH = 3;
constexpr QRgb kOld = 0xFF102030u;  // what the image holds before any step
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kBlack = 0xFF000000u;

// A source whose pixels differ from place to place: (x, y) holds 0xFF00xxyy scaled.
QImage Gradient(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, 0xFF000000u | (0x11u * x) << 8 | (0x21u * y));
  return image;
}

QImage Filled(QRgb argb, int w = kW, int h = kH) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(argb);
  return image;
}

enum class TOp { Fill, Xor, XorSmaller, XorItself, XorPendingSource, HandOut, Reset };

struct TStep {
  TOp Op;
  QRgb Argb;     // for Fill and Reset
  bool Applies;  // the transition's result; Reset and HandOut always apply
};

// The pixels the steps leave, as a function of the place.
enum class TExpect { Old, Red, Blue, Black, RedXorGradient, BlueXorGradient };

QRgb Expected(TExpect e, int x, int y) {
  const QRgb gradient = Gradient(kW, kH).pixel(x, y) & 0xFFFFFFu;
  switch (e) {
    case TExpect::Old: return kOld;
    case TExpect::Red: return kRed;
    case TExpect::Blue: return kBlue;
    case TExpect::Black: return kBlack;
    case TExpect::RedXorGradient: return kRed ^ gradient;
    case TExpect::BlueXorGradient: return kBlue ^ gradient;
  }
  return 0;
}

}  // namespace

Q_DECLARE_METATYPE(TStep)
Q_DECLARE_METATYPE(QList<TStep>)
Q_DECLARE_METATYPE(TDeferredImage::TWrites)
Q_DECLARE_METATYPE(TExpect)

class TestDeferredImage : public QObject {
  Q_OBJECT

 private slots:
  void transitions_data();
  void transitions();
  void fillBox_data();
  void fillBox();
  void takeOverCopy_data();
  void takeOverCopy();
  void retargetWritesWhatIsPendingToTheOldImage();
};

void TestDeferredImage::transitions_data() {
  using W = TDeferredImage::TWrites;
  QTest::addColumn<W>("writes");
  QTest::addColumn<QList<TStep>>("steps");
  QTest::addColumn<int>("state");  // index into TState after the steps: written, fill, xor
  QTest::addColumn<TExpect>("pixels");

  const TStep fillRed{TOp::Fill, kRed, true};
  const TStep xorGradient{TOp::Xor, 0, true};

  QTest::newRow("at once: a fill falls to the caller") << W::AtOnce << QList<TStep>{{TOp::Fill, kRed, false}} << 0
                                                       << TExpect::Old;
  QTest::newRow("at once: a reset is written") << W::AtOnce << QList<TStep>{{TOp::Reset, kBlack, true}} << 0
                                               << TExpect::Black;
  QTest::newRow("fill held back") << W::Deferred << QList<TStep>{fillRed} << 1 << TExpect::Red;
  QTest::newRow("xor onto written pixels falls to the caller")
      << W::Deferred << QList<TStep>{{TOp::Xor, 0, false}} << 0 << TExpect::Old;
  QTest::newRow("xor onto a fill") << W::Deferred << QList<TStep>{fillRed, xorGradient} << 2
                                   << TExpect::RedXorGradient;
  QTest::newRow("second xor falls to the caller, the first stays")
      << W::Deferred << QList<TStep>{fillRed, xorGradient, {TOp::Xor, 0, false}} << 2 << TExpect::RedXorGradient;
  QTest::newRow("fill over an xor drops it")
      << W::Deferred << QList<TStep>{fillRed, xorGradient, {TOp::Fill, kBlue, true}} << 1 << TExpect::Blue;
  QTest::newRow("xor of a source smaller than the image falls to the caller")
      << W::Deferred << QList<TStep>{fillRed, {TOp::XorSmaller, 0, false}} << 1 << TExpect::Red;
  QTest::newRow("xor of its own image falls to the caller")
      << W::Deferred << QList<TStep>{fillRed, {TOp::XorItself, 0, false}} << 1 << TExpect::Red;
  QTest::newRow("xor of a source with a pending fill reads that fill")
      << W::Deferred << QList<TStep>{{TOp::Fill, kBlue, true}, {TOp::XorPendingSource, 0, true}} << 2
      << TExpect::Black;  // blue ^ blue
  QTest::newRow("hand-out writes what is pending, then a fill falls to the caller")
      << W::Deferred << QList<TStep>{fillRed, xorGradient, {TOp::HandOut, 0, true}, {TOp::Fill, kBlue, false}} << 0
      << TExpect::RedXorGradient;
  QTest::newRow("reset drops an xor and holds its fill back")
      << W::Deferred << QList<TStep>{{TOp::Fill, kBlue, true}, xorGradient, {TOp::Reset, kBlack, true}} << 1
      << TExpect::Black;
  QTest::newRow("xor onto a fill, then another fill and xor")
      << W::Deferred << QList<TStep>{fillRed, xorGradient, {TOp::Fill, kBlue, true}, xorGradient} << 2
      << TExpect::BlueXorGradient;
}

void TestDeferredImage::transitions() {
  QFETCH(TDeferredImage::TWrites, writes);
  QFETCH(QList<TStep>, steps);
  QFETCH(int, state);
  QFETCH(TExpect, pixels);

  QImage image = Filled(kOld);
  TDeferredImage deferred(&image, writes);
  QImage gradient = Gradient(kW, kH);
  TDeferredImage source(&gradient, TDeferredImage::TWrites::Deferred);
  QImage small = Gradient(kW - 1, kH);
  TDeferredImage smallSource(&small, TDeferredImage::TWrites::Deferred);
  TDeferredImage itself(&image, TDeferredImage::TWrites::AtOnce);
  QImage blue = Filled(kOld);
  TDeferredImage pendingSource(&blue, TDeferredImage::TWrites::Deferred);
  QVERIFY(pendingSource.DeferFill(kBlue));

  for (const TStep& step : steps) {
    bool applied = true;
    switch (step.Op) {
      case TOp::Fill: applied = deferred.DeferFill(step.Argb); break;
      case TOp::Xor: applied = deferred.DeferXor(source); break;
      case TOp::XorSmaller: applied = deferred.DeferXor(smallSource); break;
      case TOp::XorItself: applied = deferred.DeferXor(itself); break;
      case TOp::XorPendingSource:
        applied = deferred.DeferXor(pendingSource);
        QVERIFY(!pendingSource.Pending());  // written on the way
        break;
      case TOp::HandOut: QCOMPARE(deferred.HandOut(), &image); break;
      case TOp::Reset: deferred.Reset(step.Argb); break;
    }
    QCOMPARE(applied, step.Applies);
  }
  QCOMPARE(int(deferred.State().index()), state);
  QCOMPARE(deferred.Pending(), state != 0);

  // Nothing pending has touched the image yet.
  if (deferred.Pending()) QCOMPARE(image.pixel(0, 0), kOld);
  // A copy of the pending pixels, block by block, gives what writing them gives.
  QImage copied = Filled(0xFF777777u);
  deferred.CopyPendingTo(copied, 0, 0, kW, 1, 0, 0);
  deferred.CopyPendingTo(copied, 1, 1, kW - 1, kH - 1, 0, 1);
  deferred.CopyPendingTo(copied, 0, 1, 1, kH - 1, kW - 1, 1);
  const bool wasPending = deferred.Pending();

  QCOMPARE(deferred.Pixels(), &image);
  QVERIFY(!deferred.Pending());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      QCOMPARE(image.pixel(x, y), Expected(pixels, x, y));
      if (wasPending) {
        // The last block moved the rightmost column to the left one.
        const int sx = y == 0 ? x : (x == 0 ? kW - 1 : x - 1);
        QCOMPARE(copied.pixel(x, y), Expected(pixels, sx, y));
      }
    }
  QCOMPARE(gradient, Gradient(kW, kH));  // the source is only read
}

void TestDeferredImage::fillBox_data() {
  using W = TDeferredImage::TWrites;
  QTest::addColumn<W>("writes");
  QTest::addColumn<TExpect>("under");     // before the box: Old written, or a pending fill or xor
  QTest::addColumn<QRect>("written");     // a region written by PixelsIn() first (null: none)
  QTest::addColumn<QRect>("box");         // corners included; may reach outside the image
  QTest::addColumn<bool>("reaches");      // FillBox's result
  QTest::addColumn<int>("state");         // index into TState afterwards: written, fill, xor

  const auto corners = [](int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1, y1)); };
  QTest::newRow("at once: written now") << W::AtOnce << TExpect::Old << QRect() << corners(1, 0, 2, 1) << true << 0;
  QTest::newRow("at once: clipped to the image")
      << W::AtOnce << TExpect::Old << QRect() << corners(-3, -3, 1, 1) << true << 0;
  QTest::newRow("no pixel of the image: nothing")
      << W::Deferred << TExpect::Red << QRect() << corners(kW, 0, kW + 3, 2) << false << 1;
  QTest::newRow("an empty box: nothing") << W::Deferred << TExpect::Red << QRect() << corners(3, 1, 2, 1) << false
                                         << 1;
  QTest::newRow("over a pending fill: noted")
      << W::Deferred << TExpect::Red << QRect() << corners(1, 1, 3, 2) << true << 1;
  QTest::newRow("over a pending fill partly written: written there, noted elsewhere")
      << W::Deferred << TExpect::Red << corners(0, 0, 2, 1) << corners(1, 1, 3, 2) << true << 1;
  QTest::newRow("covering the image: a fill held back")
      << W::Deferred << TExpect::Old << QRect() << corners(-1, -1, kW, kH) << true << 1;
  QTest::newRow("over written pixels: written now")
      << W::Deferred << TExpect::Old << QRect() << corners(1, 1, 3, 2) << true << 0;
  QTest::newRow("over a pending xor: the xor written first")
      << W::Deferred << TExpect::RedXorGradient << QRect() << corners(0, 0, 1, 2) << true << 0;
}

void TestDeferredImage::fillBox() {
  QFETCH(TDeferredImage::TWrites, writes);
  QFETCH(TExpect, under);
  QFETCH(QRect, written);
  QFETCH(QRect, box);
  QFETCH(bool, reaches);
  QFETCH(int, state);

  QImage image = Filled(kOld);
  TDeferredImage deferred(&image, writes);
  QImage gradient = Gradient(kW, kH);
  TDeferredImage source(&gradient, TDeferredImage::TWrites::Deferred);
  if (under != TExpect::Old) QVERIFY(deferred.DeferFill(kRed));
  if (under == TExpect::RedXorGradient) QVERIFY(deferred.DeferXor(source));
  if (!written.isNull()) deferred.PixelsIn(written.left(), written.top(), written.right(), written.bottom());

  QCOMPARE(deferred.FillBox(box.left(), box.top(), box.right(), box.bottom(), kBlue), reaches);
  QCOMPARE(int(deferred.State().index()), state);
  // While the box is noted the image holds only what was written: the written region,
  // with the box over it.
  if (deferred.Pending())
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const QRgb held = written.contains(x, y) ? (box.contains(x, y) ? kBlue : Expected(under, x, y)) : kOld;
        QCOMPARE(image.pixel(x, y), held);
      }
  deferred.Pixels();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) QCOMPARE(image.pixel(x, y), box.contains(x, y) ? kBlue : Expected(under, x, y));
}

void TestDeferredImage::takeOverCopy_data() {
  QTest::addColumn<QRgb>("under");        // the source's pending fill
  QTest::addColumn<bool>("opaque");       // its xor source came from a deferring image
  QTest::addColumn<bool>("xored");          // the source XORed onto the fill
  QTest::addColumn<int>("width");         // the destination's width
  QTest::addColumn<bool>("destPending");  // the destination has a fill pending
  QTest::addColumn<bool>("applies");

  QTest::newRow("black and xor, same size") << kBlack << true << true << kW << false << true;
  QTest::newRow("xor onto a colour") << kRed << true << true << kW << false << false;
  QTest::newRow("xor of pixels of unknown alpha") << kBlack << false << true << kW << false << false;
  QTest::newRow("a fill alone") << kBlack << true << false << kW << false << false;
  QTest::newRow("destination of another size") << kBlack << true << true << kW + 1 << false << false;
  QTest::newRow("destination with a fill pending") << kBlack << true << true << kW << true << false;
}

void TestDeferredImage::takeOverCopy() {
  QFETCH(QRgb, under);
  QFETCH(bool, opaque);
  QFETCH(bool, xored);
  QFETCH(int, width);
  QFETCH(bool, destPending);
  QFETCH(bool, applies);

  QImage gradient = Gradient(kW, kH);
  TDeferredImage work(&gradient, opaque ? TDeferredImage::TWrites::Deferred : TDeferredImage::TWrites::AtOnce);
  QImage out = Filled(kOld);
  TDeferredImage output(&out, TDeferredImage::TWrites::Deferred);
  QVERIFY(output.DeferFill(under));
  if (xored) QVERIFY(output.DeferXor(work));

  QImage screen = Filled(kOld, width, kH);
  TDeferredImage onScreen(&screen, destPending ? TDeferredImage::TWrites::Deferred : TDeferredImage::TWrites::AtOnce);
  if (destPending) QVERIFY(onScreen.DeferFill(kBlue));

  QCOMPARE(onScreen.TakeOverCopy(output), applies);
  QVERIFY(output.Pending());  // the source keeps what it holds back
  if (!applies) {
    QCOMPARE(screen.pixel(0, 0), kOld);
    return;
  }
  QCOMPARE(screen.constBits(), gradient.constBits());  // shared, not copied
  QCOMPARE(screen, Gradient(kW, kH));
  // A later write to either copies first.
  screen.setPixel(0, 0, kRed);
  QCOMPARE(gradient.pixel(0, 0), Gradient(kW, kH).pixel(0, 0));
  QCOMPARE(*output.Pixels(), Gradient(kW, kH));
}

void TestDeferredImage::retargetWritesWhatIsPendingToTheOldImage() {
  QImage first = Filled(kOld);
  QImage second = Filled(kOld);
  TDeferredImage deferred(&first, TDeferredImage::TWrites::Deferred);
  QVERIFY(deferred.DeferFill(kRed));
  deferred.Retarget(&second);
  QVERIFY(!deferred.Pending());
  QCOMPARE(first.pixel(kW - 1, kH - 1), kRed);
  QCOMPARE(second.pixel(0, 0), kOld);
  QCOMPARE(deferred.Pixels(), &second);
}

QTEST_MAIN(TestDeferredImage)
#include "tst_deferredimage.moc"
