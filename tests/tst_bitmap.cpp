// TBitmap: sizes set one side at a time, black RGB32 pixels after a resize, the canvas
// following the image, and a size too large to allocate.
#include "platform/Bitmap.h"

#include <QtTest>

#include <climits>
#include <new>

class TestBitmap : public QObject {
  Q_OBJECT

 private slots:
  void SidesAreSetOneAtATime_data();
  void SidesAreSetOneAtATime();
  void ResizingGivesBlackPixelsAndKeepsTheCanvas();
  void SettingTheSameSizeKeepsThePicture();
  void UnallocatableSizeThrowsAndKeepsTheBitmap();
};

void TestBitmap::SidesAreSetOneAtATime_data() {
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("expectedHeight");
  QTest::addColumn<int>("expectedWidth");
  QTest::newRow("height first") << 260 << 385 << 260 << 385;
  QTest::newRow("negative width") << 30 << -4 << 30 << 0;
  QTest::newRow("negative height") << -1 << 12 << 0 << 12;
  QTest::newRow("both zero") << 0 << 0 << 0 << 0;
}

void TestBitmap::SidesAreSetOneAtATime() {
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
  QCOMPARE(bitmap.Image().width(), expectedHeight > 0 ? expectedWidth : 0);
  QCOMPARE(bitmap.Image().height(), expectedWidth > 0 ? expectedHeight : 0);
}

void TestBitmap::ResizingGivesBlackPixelsAndKeepsTheCanvas() {
  TBitmap bitmap;
  bitmap.SetWidth(5);
  bitmap.SetHeight(4);
  QCOMPARE(bitmap.Image().format(), QImage::Format_RGB32);
  bitmap.Canvas->Brush->Color = clRed;
  bitmap.Canvas->FillRect(Rect(0, 0, 5, 4));
  QCOMPARE(bitmap.Image().pixel(4, 3), qRgb(255, 0, 0));

  bitmap.SetWidth(7);
  QCOMPARE(bitmap.Image().size(), QSize(7, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) QCOMPARE(bitmap.Image().pixel(x, y), qRgb(0, 0, 0));
  // The canvas draws into the new image.
  bitmap.Canvas->FillRect(Rect(6, 3, 7, 4));
  QCOMPARE(bitmap.Image().pixel(6, 3), qRgb(255, 0, 0));
}

void TestBitmap::SettingTheSameSizeKeepsThePicture() {
  TBitmap bitmap;
  bitmap.SetWidth(3);
  bitmap.SetHeight(3);
  bitmap.Canvas->Brush->Color = clBlue;
  bitmap.Canvas->FillRect(Rect(0, 0, 3, 3));
  bitmap.SetWidth(3);
  bitmap.SetHeight(3);
  QCOMPARE(bitmap.Image().pixel(1, 1), qRgb(0, 0, 255));
}

void TestBitmap::UnallocatableSizeThrowsAndKeepsTheBitmap() {
  TBitmap bitmap;
  bitmap.SetHeight(INT_MAX);  // no pixels yet: the width is 0
  bitmap.SetWidth(0);
  QVERIFY_THROWS_EXCEPTION(std::bad_alloc, bitmap.SetWidth(INT_MAX));
  QCOMPARE(bitmap.Width(), 0);
  QCOMPARE(bitmap.Height(), INT_MAX);
  QVERIFY(bitmap.Image().isNull());
}

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
