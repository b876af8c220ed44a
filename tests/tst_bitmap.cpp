// TBitmap: sizes set one side at a time, black RGB32 pixels after a resize, the canvas
// following the image, and a size too large to allocate.
#include "platform/Bitmap.h"

#include <QtTest>

#include <climits>
#include <new>

class TestBitmap : public QObject {
  Q_OBJECT

 private slots:
  void sidesAreSetOneAtATime_data();
  void sidesAreSetOneAtATime();
  void resizingGivesBlackPixelsAndKeepsTheCanvas();
  void settingTheSameSizeKeepsThePicture();
  void unallocatableSizeThrowsAndKeepsTheBitmap();
  void memoryOfAFreedBitmapComesBackBlack();
  void imageCopyOutlivesItsBitmap();
};

void TestBitmap::sidesAreSetOneAtATime_data() {
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("expectedHeight");
  QTest::addColumn<int>("expectedWidth");
  // Each row sets the height first and then the width; a negative side is held as 0. In "negative
  // width", -4 becomes 0, so the image is 0 x 0 even though Height() still reports 30.
  QTest::newRow("height first") << 260 << 385 << 260 << 385;
  QTest::newRow("negative width") << 30 << -4 << 30 << 0;
  QTest::newRow("negative height") << -1 << 12 << 0 << 12;
  QTest::newRow("both zero") << 0 << 0 << 0 << 0;
}

void TestBitmap::sidesAreSetOneAtATime() {
  QFETCH(int, height);
  QFETCH(int, width);
  QFETCH(int, expectedHeight);
  QFETCH(int, expectedWidth);
  TBitmap bitmap;
  QCOMPARE(bitmap.Width(), 0);
  QCOMPARE(bitmap.Height(), 0);
  // The height set while the width is still 0 must survive setting the width.
  bitmap.SetHeight(height);
  QCOMPARE(bitmap.Height(), expectedHeight);
  bitmap.SetWidth(width);
  QCOMPARE(bitmap.Width(), expectedWidth);
  QCOMPARE(bitmap.Height(), expectedHeight);
  // The image has pixels only when both sides are positive, so each image side is checked against
  // the other's expected value being above 0.
  QCOMPARE(bitmap.Image().width(), expectedHeight > 0 ? expectedWidth : 0);
  QCOMPARE(bitmap.Image().height(), expectedWidth > 0 ? expectedHeight : 0);
}

void TestBitmap::resizingGivesBlackPixelsAndKeepsTheCanvas() {
  TBitmap bitmap;
  bitmap.SetWidth(5);
  bitmap.SetHeight(4);
  QCOMPARE(bitmap.Image().format(), QImage::Format_RGB32);
  bitmap.Canvas->Brush->Color = clRed;
  bitmap.Canvas->FillRect(Rect(0, 0, 5, 4));
  // Pixel (4, 3) is the last one inside Rect(0, 0, 5, 4), so the fill reached the right and bottom
  // edges of the bitmap.
  QCOMPARE(bitmap.Image().pixel(4, 3), qRgb(255, 0, 0));

  // Widening from 5 to 7 throws away the red: all 28 pixels of the 7 x 4 image must read black.
  bitmap.SetWidth(7);
  QCOMPARE(bitmap.Image().size(), QSize(7, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) QCOMPARE(bitmap.Image().pixel(x, y), qRgb(0, 0, 0));
  // The canvas draws into the new image.
  bitmap.Canvas->FillRect(Rect(6, 3, 7, 4));
  // Rect(6, 3, 7, 4) covers only pixel (6, 3). It turns red because the brush colour set before
  // the resize is still on the canvas.
  QCOMPARE(bitmap.Image().pixel(6, 3), qRgb(255, 0, 0));
}

void TestBitmap::settingTheSameSizeKeepsThePicture() {
  TBitmap bitmap;
  bitmap.SetWidth(3);
  bitmap.SetHeight(3);
  bitmap.Canvas->Brush->Color = clBlue;
  bitmap.Canvas->FillRect(Rect(0, 0, 3, 3));
  // Setting the sides to the values they already have must not clear the image or make it black.
  bitmap.SetWidth(3);
  bitmap.SetHeight(3);
  QCOMPARE(bitmap.Image().pixel(1, 1), qRgb(0, 0, 255));
}

void TestBitmap::unallocatableSizeThrowsAndKeepsTheBitmap() {
  TBitmap bitmap;
  bitmap.SetHeight(INT_MAX);  // no pixels yet: the width is 0
  bitmap.SetWidth(0);
  // The failed allocation leaves the width at 0 and the height at INT_MAX, and the image stays
  // null.
  QVERIFY_THROWS_EXCEPTION(std::bad_alloc, bitmap.SetWidth(INT_MAX));
  QCOMPARE(bitmap.Width(), 0);
  QCOMPARE(bitmap.Height(), INT_MAX);
  QVERIFY(bitmap.Image().isNull());
}

namespace {
// Fills the whole bitmap, so the next bitmap of the same size may get memory that is fully red.
void FillRed(TBitmap& bitmap) {
  bitmap.Canvas->Brush->Color = clRed;
  bitmap.Canvas->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
}
}  // namespace

void TestBitmap::memoryOfAFreedBitmapComesBackBlack() {
  // Bitmaps of one size, created and freed in turn as a paint does.
  for (int round = 0; round < 3; ++round) {
    // A new bitmap of the same size as the one just filled red must still read black everywhere.
    TBitmap bitmap;
    bitmap.SetHeight(33);
    bitmap.SetWidth(47);
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 47; ++x) QCOMPARE(bitmap.Image().pixel(x, y), qRgb(0, 0, 0));
    FillRed(bitmap);
  }
}

void TestBitmap::imageCopyOutlivesItsBitmap() {
  QImage kept;
  {
    TBitmap bitmap;
    bitmap.SetWidth(20);
    bitmap.SetHeight(10);
    FillRed(bitmap);
    kept = bitmap.Image();  // shares the pixels
  }
  // The next bitmap has the same size and is painted blue, yet every pixel of kept must stay red.
  TBitmap next;
  next.SetWidth(20);
  next.SetHeight(10);
  next.Canvas->Brush->Color = clBlue;
  next.Canvas->FillRect(Rect(0, 0, 20, 10));
  QCOMPARE(kept.size(), QSize(20, 10));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) QCOMPARE(kept.pixel(x, y), qRgb(255, 0, 0));
}

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
