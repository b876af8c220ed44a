// TCanvas: pixel rules of fills, outlines, lines, polygons, text and copy modes; the
// draw trace; the change notification; far-off coordinates and empty images.
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/DrawTrace.h"
#include "platform/Raster.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kLime = qRgb(0, 255, 0);

QImage Blank(int w, int h, QRgb colour = kWhite) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The pixels of one colour: their bounding box and their number.
struct TFootprint {
  QRect Box;
  int Count = 0;
};

TFootprint FootprintOf(const QImage& image, QRgb colour) {
  TFootprint f;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) {
        f.Box |= QRect(x, y, 1, 1);
        ++f.Count;
      }
  return f;
}

// The pixels of one colour as a list, row by row.
QList<QPoint> PixelsOf(const QImage& image, QRgb colour) {
  QList<QPoint> result;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) result.append(QPoint(x, y));
  return result;
}

// A filled box of `colour`, corners included, with nothing of that colour elsewhere.
bool IsExactBox(const QImage& image, QRgb colour, QRect box) {
  const TFootprint f = FootprintOf(image, colour);
  return f.Box == box && f.Count == box.width() * box.height();
}


// The polygon inside by its definition: every edge tested on every row of the image,
// exactly (128 bits). A centre on a left edge is inside, on a right edge outside; rows are
// sampled at their centres, so horizontal edges and vertices never lie on one.
std::vector<Raster::TSpan> InsideByDefinition(const std::vector<TPoint>& points, int width, int height) {
  __extension__ typedef __int128 TWide;
  std::vector<Raster::TSpan> spans;
  const std::size_t n = points.size();
  if (n < 3) return spans;
  std::vector<long long> crossings;
  for (long long y = 0; y < height; ++y) {
    crossings.clear();
    for (std::size_t k = 0; k < n; ++k) {
      TPoint p = points[k], q = points[(k + 1) % n];
      if (p.Y == q.Y) continue;
      if (p.Y > q.Y) std::swap(p, q);
      if (y < p.Y || y >= q.Y) continue;
      // ceil(x - 0.5) for the crossing x at y + 0.5.
      const TWide dy = TWide(q.Y) - p.Y;
      const TWide num = TWide(p.X) * 2 * dy + (TWide(2) * y + 1 - TWide(2) * p.Y) * (TWide(q.X) - p.X) - dy;
      TWide c = num / (2 * dy);
      if (num % (2 * dy) != 0 && num > 0) ++c;
      crossings.push_back(static_cast<long long>(c));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const long long x0 = std::max(crossings[k], 0LL), x1 = std::min(crossings[k + 1] - 1, width - 1LL);
      if (x0 <= x1) spans.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
    }
  }
  return spans;
}

// Random polygons of one kind, on an image of width x height.
std::vector<TPoint> RandomPolygon(QRandomGenerator& random, const QString& kind, int width, int height) {
  std::vector<TPoint> points;
  const auto in = [&](int lo, int hi) { return lo + static_cast<int>(random.bounded(hi - lo + 1)); };
  if (kind == "area") {
    // A band between two curves, as a stacked chart fills it: flat runs, steep steps,
    // columns shared by both curves, parts above and below the image.
    const int count = in(2, 300);
    std::vector<int> lower(count), upper(count);
    int y = in(-20, height + 20);
    for (int k = 0; k < count; ++k) {
      y += random.bounded(4) == 0 ? in(-height / 2, height / 2) : in(-2, 2);
      lower[k] = y;
      upper[k] = y - in(0, 30);
    }
    for (int k = 0; k < count; ++k) points.push_back(Point(k * width / count, upper[k]));
    for (int k = count; k-- > 0;) points.push_back(Point(k * width / count, lower[k]));
  } else if (kind == "few rows") {
    // Many horizontal edges and repeated vertices: y from a handful of rows.
    const int count = in(3, 40);
    for (int k = 0; k < count; ++k) points.push_back(Point(in(-5, width + 5), in(0, 4) * height / 4));
  } else if (kind == "far off") {
    // Coordinates beyond 2^28 (crossings beyond 64 bits), up to the ends of int.
    const int count = in(3, 12);
    for (int k = 0; k < count; ++k) {
      const int x = random.bounded(3) == 0 ? in(-10, width + 10) : static_cast<int>(random.generate());
      const int y = random.bounded(3) == 0 ? in(-10, height + 10) : static_cast<int>(random.generate());
      points.push_back(Point(x, y));
    }
  } else {
    // Small self-crossing polygons around and over the image.
    const int count = in(3, 16);
    for (int k = 0; k < count; ++k) points.push_back(Point(in(-10, width + 10), in(-10, height + 10)));
  }
  return points;
}

}  // namespace

class TestCanvas : public QObject {
  Q_OBJECT

 private slots:
  void fillRectCoversLeftTopButNotRightBottom_data();
  void fillRectCoversLeftTopButNotRightBottom();
  void rectangleOutlineAndInside_data();
  void rectangleOutlineAndInside();
  void lineLeavesOutItsEndPoint_data();
  void lineLeavesOutItsEndPoint();
  void polylineLeavesOutLastPointAndDrawsJointsOnce();
  void polygonOutlineReachesEveryVertex();
  void polygonCollapsedToALineDrawsThePenLine();
  void polygonFillsByAlternateRule();
  void polygonInsideFollowsItsDefinition_data();
  void polygonInsideFollowsItsDefinition();
  void widePolygonOutlineGrowsUpAndLeft();
  void outlineAsShapesPaintsEveryLinesArea_data();
  void outlineAsShapesPaintsEveryLinesArea();
  void xorAndNotPenModesAreTheirOwnInverse_data();
  void xorAndNotPenModesAreTheirOwnInverse();
  void xorCombinesEachPixelWithPenOrBrushNotBoth();
  void textHasAnOpaqueCellOfTheBrushColour();
  void textWithClearBrushLeavesTheBackground();
  void fontSizeIsPointsAtNinetySixDpi_data();
  void fontSizeIsPointsAtNinetySixDpi();
  void textWidthHasNoKerning();
  void copyModesCombinePixels_data();
  void copyModesCombinePixels();
  void copyRectWithinOneCanvasReadsBeforeWriting();
  void copyClipsAtTheEdgesOfBothImages();
  void xorDrawOfABitmapOnBlackGivesTheBitmap();
  void traceRecordsCallsAsHandedOver();
  void nestedTracesRecordInTheInnermost();
  void changeNotificationFollowsPixelChanges();
  void farOffCoordinatesAndHugePensAreClipped();
  void drawingOnAnEmptyImageDoesNothing();
};

void TestCanvas::fillRectCoversLeftTopButNotRightBottom_data() {
  QTest::addColumn<TRect>("rect");
  QTest::addColumn<int>("style");
  QTest::addColumn<QRect>("expected");  // empty: nothing filled
  QTest::newRow("inside") << Rect(3, 4, 10, 9) << int(bsSolid) << QRect(QPoint(3, 4), QPoint(9, 8));
  QTest::newRow("one pixel") << Rect(5, 5, 6, 6) << int(bsSolid) << QRect(5, 5, 1, 1);
  QTest::newRow("clipped at every edge") << Rect(-5, -5, 100, 100) << int(bsSolid) << QRect(0, 0, 20, 16);
  QTest::newRow("right left of left") << Rect(10, 4, 3, 9) << int(bsSolid) << QRect();
  QTest::newRow("zero height") << Rect(3, 4, 10, 4) << int(bsSolid) << QRect();
  QTest::newRow("clear brush") << Rect(3, 4, 10, 9) << int(bsClear) << QRect();
}

void TestCanvas::fillRectCoversLeftTopButNotRightBottom() {
  QFETCH(TRect, rect);
  QFETCH(int, style);
  QFETCH(QRect, expected);
  QImage image = Blank(20, 16);
  TCanvas canvas(&image);
  canvas.Pen->Color = clBlue;  // must not show
  canvas.Brush->Color = clRed;
  canvas.Brush->Style = TBrushStyle(style);
  canvas.FillRect(rect);
  if (expected.isEmpty()) {
    QCOMPARE(FootprintOf(image, kWhite).Count, 20 * 16);
  } else {
    QVERIFY(IsExactBox(image, kRed, expected));
    QCOMPARE(FootprintOf(image, kBlue).Count, 0);
  }
}

void TestCanvas::rectangleOutlineAndInside_data() {
  QTest::addColumn<int>("penWidth");
  QTest::addColumn<TRect>("corners");  // as handed over, any order
  QTest::addColumn<QRect>("outer");    // the pen's outer edge, corners included
  QTest::addColumn<QRect>("inside");   // the brush, corners included
  // A 1-pixel pen runs on the outermost pixels of [10, 20) x [10, 18).
  QTest::newRow("pen 1") << 1 << Rect(10, 10, 20, 18) << QRect(QPoint(10, 10), QPoint(19, 17))
                         << QRect(QPoint(11, 11), QPoint(18, 16));
  QTest::newRow("pen 1, corners swapped") << 1 << Rect(20, 18, 10, 10) << QRect(QPoint(10, 10), QPoint(19, 17))
                                          << QRect(QPoint(11, 11), QPoint(18, 16));
  QTest::newRow("pen 1, other diagonal") << 1 << Rect(20, 10, 10, 18) << QRect(QPoint(10, 10), QPoint(19, 17))
                                         << QRect(QPoint(11, 11), QPoint(18, 16));
  // A 3-pixel pen is centred on that line: one pixel outside, one inside.
  QTest::newRow("pen 3") << 3 << Rect(10, 10, 20, 18) << QRect(QPoint(9, 9), QPoint(20, 18))
                         << QRect(QPoint(12, 12), QPoint(17, 15));
  // A 2-pixel pen takes its second pixel up and left of the line.
  QTest::newRow("pen 2") << 2 << Rect(10, 10, 20, 18) << QRect(QPoint(9, 9), QPoint(19, 17))
                         << QRect(QPoint(11, 11), QPoint(17, 15));
  QTest::newRow("pen 0 draws as 1") << 0 << Rect(10, 10, 20, 18) << QRect(QPoint(10, 10), QPoint(19, 17))
                                    << QRect(QPoint(11, 11), QPoint(18, 16));
}

void TestCanvas::rectangleOutlineAndInside() {
  QFETCH(int, penWidth);
  QFETCH(TRect, corners);
  QFETCH(QRect, outer);
  QFETCH(QRect, inside);
  QImage image = Blank(30, 30);
  TCanvas canvas(&image);
  canvas.Pen->Color = clBlue;
  canvas.Pen->Width = penWidth;
  canvas.Brush->Color = clRed;
  canvas.Rectangle(corners.Left, corners.Top, corners.Right, corners.Bottom);
  QVERIFY(IsExactBox(image, kRed, inside));
  const TFootprint pen = FootprintOf(image, kBlue);
  QCOMPARE(pen.Box, outer);
  QCOMPARE(pen.Count, outer.width() * outer.height() - inside.width() * inside.height());
}

void TestCanvas::lineLeavesOutItsEndPoint_data() {
  QTest::addColumn<TPoint>("from");
  QTest::addColumn<TPoint>("to");
  QTest::addColumn<QList<QPoint>>("pixels");  // row by row
  QTest::newRow("right") << Point(2, 3) << Point(6, 3)
                         << QList<QPoint>{{2, 3}, {3, 3}, {4, 3}, {5, 3}};
  QTest::newRow("left") << Point(6, 3) << Point(2, 3)
                        << QList<QPoint>{{3, 3}, {4, 3}, {5, 3}, {6, 3}};
  QTest::newRow("down") << Point(4, 1) << Point(4, 4) << QList<QPoint>{{4, 1}, {4, 2}, {4, 3}};
  QTest::newRow("up") << Point(4, 4) << Point(4, 1) << QList<QPoint>{{4, 2}, {4, 3}, {4, 4}};
  QTest::newRow("diagonal") << Point(1, 1) << Point(4, 4) << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}};
  // Half-way steps round away from the start point.
  QTest::newRow("shallow, ties") << Point(0, 0) << Point(4, 2)
                                 << QList<QPoint>{{0, 0}, {1, 1}, {2, 1}, {3, 2}};
  QTest::newRow("shallow, ties, backwards") << Point(4, 2) << Point(0, 0)
                                            << QList<QPoint>{{1, 0}, {2, 1}, {3, 1}, {4, 2}};
  QTest::newRow("no length") << Point(3, 3) << Point(3, 3) << QList<QPoint>{};
}

void TestCanvas::lineLeavesOutItsEndPoint() {
  QFETCH(TPoint, from);
  QFETCH(TPoint, to);
  QFETCH(QList<QPoint>, pixels);
  QImage image = Blank(8, 8);
  TCanvas canvas(&image);
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
  QCOMPARE(PixelsOf(image, kBlack), pixels);
  QCOMPARE(canvas.PenPos(), to);
}

void TestCanvas::polylineLeavesOutLastPointAndDrawsJointsOnce() {
  // The bar shadow: a 3-pixel pen along the bottom and up the right side, XORed so that
  // a pixel stamped by both segments would flip back to white.
  QImage image = Blank(30, 30);
  TCanvas canvas(&image);
  canvas.Pen->Width = 3;
  canvas.Pen->Color = clRed;
  canvas.Pen->Mode = pmXor;
  canvas.Polyline({Point(5, 20), Point(20, 20), Point(20, 5)});
  const QRgb flipped = qRgb(0, 255, 255);  // white XOR red
  // Bottom: rows 19 ... 21 from x 4 to 21. Right: columns 19 ... 21 up to row 5, the
  // stamp of the last drawn pixel (20, 6); the end point (20, 5) would reach row 4.
  const TFootprint f = FootprintOf(image, flipped);
  QCOMPARE(f.Box, QRect(QPoint(4, 5), QPoint(21, 21)));
  QCOMPARE(f.Count, 18 * 3 + 3 * 14);
  QCOMPARE(f.Count + FootprintOf(image, kWhite).Count, 30 * 30);
}

void TestCanvas::polygonOutlineReachesEveryVertex() {
  // Unlike Rectangle, a polygon through the four corners also covers the right and
  // bottom ones: its closed outline has no end point to leave out.
  QImage image = Blank(20, 20);
  TCanvas canvas(&image);
  canvas.Pen->Color = clBlue;
  canvas.Brush->Color = clRed;
  canvas.Polygon({Point(3, 4), Point(12, 4), Point(12, 10), Point(3, 10)});
  QVERIFY(IsExactBox(image, kRed, QRect(QPoint(4, 5), QPoint(11, 9))));
  const TFootprint pen = FootprintOf(image, kBlue);
  QCOMPARE(pen.Box, QRect(QPoint(3, 4), QPoint(12, 10)));
  QCOMPARE(pen.Count, 10 * 7 - 8 * 5);
}

void TestCanvas::polygonCollapsedToALineDrawsThePenLine() {
  // A bar of value 0: the fill polygon has no height and shows as one line in the pen colour.
  QImage image = Blank(20, 10);
  TCanvas canvas(&image);
  canvas.Pen->Color = clRed;
  canvas.Brush->Color = clBlue;
  canvas.Polygon({Point(4, 6), Point(4, 6), Point(12, 6), Point(12, 6)});
  QVERIFY(IsExactBox(image, kRed, QRect(QPoint(4, 6), QPoint(12, 6))));
  QCOMPARE(FootprintOf(image, kBlue).Count, 0);
}

void TestCanvas::polygonFillsByAlternateRule() {
  // A five-pointed star drawn in one stroke: its centre pentagon is crossed twice and
  // stays unfilled, its points are filled.
  QImage image = Blank(100, 100);
  TCanvas canvas(&image);
  canvas.Pen->Color = clBlue;
  canvas.Brush->Color = clRed;
  canvas.Polygon({Point(50, 0), Point(79, 90), Point(2, 34), Point(98, 34), Point(21, 90)});
  QCOMPARE(image.pixel(50, 50), kWhite);  // centre
  QCOMPARE(image.pixel(50, 15), kRed);    // top point
  QCOMPARE(image.pixel(15, 38), kRed);    // left point
  QCOMPARE(image.pixel(75, 80), kRed);    // lower right point
  QCOMPARE(image.pixel(50, 80), kWhite);  // between the two lower points
}

void TestCanvas::polygonInsideFollowsItsDefinition_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::newRow("small") << "small" << 40 << 30;
  QTest::newRow("stacked area") << "area" << 300 << 200;
  QTest::newRow("horizontal edges") << "few rows" << 60 << 40;
  QTest::newRow("far-off vertices") << "far off" << 50 << 50;
}

void TestCanvas::polygonInsideFollowsItsDefinition() {
  QFETCH(QString, kind);
  QFETCH(int, width);
  QFETCH(int, height);
  QRandomGenerator random(20261216);
  for (int round = 0; round < 300; ++round) {
    const std::vector<TPoint> points = RandomPolygon(random, kind, width, height);
    Raster::TCoverage cov(width, height);
    Raster::AddPolygonInside(cov, points);
    cov.Normalise();
    const std::vector<Raster::TSpan> expected = InsideByDefinition(points, width, height);
    Raster::TCoverage reference(width, height);
    for (const Raster::TSpan& s : expected) reference.Add(s.Y, s.X0, s.X1);
    reference.Normalise();
    const std::vector<Raster::TSpan>& got = cov.Spans();
    const std::vector<Raster::TSpan>& want = reference.Spans();
    const auto same = [](const Raster::TSpan& a, const Raster::TSpan& b) {
      return a.Y == b.Y && a.X0 == b.X0 && a.X1 == b.X1;
    };
    if (!std::equal(got.begin(), got.end(), want.begin(), want.end(), same)) {
      QString where;
      for (const TPoint& p : points) where += QStringLiteral(" (%1, %2)").arg(p.X).arg(p.Y);
      QFAIL(qPrintable(QStringLiteral("round %1, polygon%2: other pixels than by definition").arg(round).arg(where)));
    }
  }
}

void TestCanvas::widePolygonOutlineGrowsUpAndLeft() {
  // The plot outline: a 2-pixel pen on a polygon through (10, 10) ... (30, 25).
  QImage image = Blank(40, 40);
  TCanvas canvas(&image);
  canvas.Pen->Color = clBlack;
  canvas.Pen->Width = 2;
  canvas.Brush->Color = clRed;
  canvas.Polygon({Point(10, 10), Point(30, 10), Point(30, 25), Point(10, 25)});
  const TFootprint pen = FootprintOf(image, kBlack);
  QCOMPARE(pen.Box, QRect(QPoint(9, 9), QPoint(30, 25)));
  QVERIFY(IsExactBox(image, kRed, QRect(QPoint(11, 11), QPoint(28, 23))));
  QCOMPARE(pen.Count, 22 * 17 - 18 * 13);
}

void TestCanvas::outlineAsShapesPaintsEveryLinesArea_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<bool>("filled");
  QTest::addColumn<int>("penWidth");
  QTest::addColumn<qreal>("ratio");
  QTest::newRow("polyline, pen 1, ratio 2") << "small" << false << false << 1 << 2.0;
  QTest::newRow("polyline, pen 2, ratio 2") << "small" << false << false << 2 << 2.0;
  QTest::newRow("polyline, pen 3, ratio 1.5") << "small" << false << false << 3 << 1.5;
  QTest::newRow("polygon, pen 1, ratio 1.5") << "small" << true << false << 1 << 1.5;
  QTest::newRow("polygon, pen 2, ratio 3") << "small" << true << false << 2 << 3.0;
  QTest::newRow("polygon filled, pen 1, ratio 2") << "small" << true << true << 1 << 2.0;
  QTest::newRow("stacked area, pen 1, ratio 2") << "area" << true << false << 1 << 2.0;
  QTest::newRow("stacked area, pen 1, ratio 1") << "area" << true << false << 1 << 1.0;
  QTest::newRow("stacked area filled, pen 1, ratio 2") << "area" << true << true << 1 << 2.0;
  QTest::newRow("stacked area filled, pen 1, ratio 1.5") << "area" << true << true << 1 << 1.5;
  QTest::newRow("stacked area filled, pen 2, ratio 3") << "area" << true << true << 2 << 3.0;
  QTest::newRow("curve, pen 3, ratio 2") << "area" << false << false << 3 << 2.0;
}

// Drawn as shapes, the slanted lines of an outline are a few sweeps, not a shape each;
// played at any ratio, over the inside, they paint the pixels that the inside (by the
// alternate rule) and the lines drawn one by one paint.
void TestCanvas::outlineAsShapesPaintsEveryLinesArea() {
  QFETCH(QString, kind);
  QFETCH(bool, closed);
  QFETCH(bool, filled);
  QFETCH(int, penWidth);
  QFETCH(qreal, ratio);
  const int width = kind == "area" ? 160 : 40, height = kind == "area" ? 100 : 30;
  QRandomGenerator random(20261217);
  for (int round = 0; round < 200; ++round) {
    std::vector<TPoint> points = RandomPolygon(random, kind, width, height);
    // Repeated points: lines of no length in between (a column twice, in a band).
    if (points.size() > 5) {
      points.insert(points.end() - 3, points[points.size() - 3]);
      points.insert(points.begin() + 2, points[2]);
    }
    const auto drawn = [&](const std::function<void(TCanvas&)>& draw) {
      auto list = std::make_shared<TShapeList>(width, height);
      TCanvas canvas(nullptr);
      canvas.KeepShapes(list, ratio);
      canvas.Pen->Color = clBlue;
      canvas.Pen->Width = penWidth;
      canvas.Brush->Color = clBlue;
      canvas.Brush->Style = filled ? bsSolid : bsClear;
      draw(canvas);
      return list;
    };
    const auto whole = drawn([&](TCanvas& canvas) {
      if (closed)
        canvas.Polygon(points);
      else
        canvas.Polyline(points);
    });
    const auto lines = drawn([&](TCanvas& canvas) {
      if (filled) {
        QPolygonF inside;
        for (const TPoint& p : points) inside << QPointF(p.X, p.Y);
        canvas.ShapeList()->Add(Shapes::TArea{inside, ColorToRgb(clBlue) | 0xFF000000u});
      }
      const std::size_t n = points.size();
      for (std::size_t k = 0; k + (closed ? 0 : 1) < n; ++k) {
        canvas.MoveTo(points[k].X, points[k].Y);
        canvas.LineTo(points[(k + 1) % n].X, points[(k + 1) % n].Y);
      }
    });
    // The inside, then boxes for the upright lines and sweeps for the slanted ones.
    QVERIFY(whole->Items().size() <= lines->Items().size());
    for (std::size_t k = filled ? 1 : 0; k < whole->Items().size(); ++k)
      QVERIFY(std::holds_alternative<Shapes::TSweep>(whole->Items()[k]) ||
              std::holds_alternative<Shapes::TBox>(whole->Items()[k]));
    if (whole->Render(ratio) != lines->Render(ratio)) {
      QString where;
      for (const TPoint& p : points) where += QStringLiteral(" (%1, %2)").arg(p.X).arg(p.Y);
      QFAIL(qPrintable(QStringLiteral("round %1, outline%2: other pixels than its lines").arg(round).arg(where)));
    }
  }
}

void TestCanvas::xorAndNotPenModesAreTheirOwnInverse_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("penWidth");
  QTest::newRow("xor, pen 1") << int(pmXor) << 1;
  QTest::newRow("xor, pen 3") << int(pmXor) << 3;
  QTest::newRow("not, pen 2") << int(pmNot) << 2;
}

void TestCanvas::xorAndNotPenModesAreTheirOwnInverse() {
  QFETCH(int, mode);
  QFETCH(int, penWidth);
  QImage image = Blank(40, 40);
  TCanvas canvas(&image);
  canvas.Brush->Color = clLime;
  canvas.FillRect(Rect(0, 0, 20, 40));
  const QImage before = image.copy();
  canvas.Pen->Mode = TPenMode(mode);
  canvas.Pen->Width = penWidth;
  canvas.Pen->Color = clRed;
  canvas.Brush->Color = clBlue;
  auto draw = [&] {
    canvas.Rectangle(5, 5, 30, 30);
    canvas.Polygon({Point(2, 2), Point(37, 8), Point(20, 37)});
    canvas.Polyline({Point(1, 20), Point(38, 21), Point(5, 35), Point(1, 20)});
  };
  draw();
  QVERIFY(image != before);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) QCOMPARE(qAlpha(image.pixel(x, y)), 255);
  draw();
  QCOMPARE(image, before);
}

void TestCanvas::xorCombinesEachPixelWithPenOrBrushNotBoth() {
  QImage image = Blank(20, 20);
  TCanvas canvas(&image);
  canvas.Pen->Mode = pmXor;
  canvas.Pen->Width = 3;
  canvas.Pen->Color = clRed;
  canvas.Brush->Color = clBlue;
  canvas.Rectangle(5, 5, 15, 15);
  const QRgb penOnly = qRgb(0, 255, 255), brushOnly = qRgb(255, 255, 0), both = qRgb(0, 255, 0);
  QVERIFY(IsExactBox(image, brushOnly, QRect(QPoint(7, 7), QPoint(12, 12))));
  QCOMPARE(FootprintOf(image, penOnly).Count, 12 * 12 - 6 * 6);
  QCOMPARE(FootprintOf(image, both).Count, 0);
}

void TestCanvas::textHasAnOpaqueCellOfTheBrushColour() {
  QImage image = Blank(200, 60);
  TCanvas canvas(&image);
  canvas.Font->Name = QStringLiteral("Arial");
  canvas.Font->Size = 8;
  canvas.Font->Color = clBlack;
  canvas.Brush->Color = clRed;
  const QString text = QStringLiteral("Enlarge Me..");
  canvas.TextOut(4, 4, text);
  const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
  QVERIFY(w > 0 && h > 0);
  // Every pixel of the cell is text or background, nothing blended (no antialiasing);
  // nothing outside the cell changed.
  const TFootprint background = FootprintOf(image, kRed), glyphs = FootprintOf(image, kBlack);
  QCOMPARE(background.Box, QRect(4, 4, w, h));
  QVERIFY(glyphs.Count > 0);
  QVERIFY(QRect(4, 4, w, h).contains(glyphs.Box));
  QCOMPARE(background.Count + glyphs.Count, w * h);
  QCOMPARE(canvas.PenPos(), Point(4 + w, 4));
}

void TestCanvas::textWithClearBrushLeavesTheBackground() {
  QImage image = Blank(100, 40);
  TCanvas canvas(&image);
  canvas.Font->Name = QStringLiteral("Arial");
  canvas.Font->Color = clBlue;
  canvas.Brush->Style = bsClear;
  canvas.TextOut(2, 2, QStringLiteral("Mg"));
  QVERIFY(FootprintOf(image, kBlue).Count > 0);
  QCOMPARE(FootprintOf(image, kBlue).Count + FootprintOf(image, kWhite).Count, 100 * 40);
}

void TestCanvas::fontSizeIsPointsAtNinetySixDpi_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("pixels");
  QTest::newRow("8 pt") << 8 << 11;   // 10.67
  QTest::newRow("9 pt") << 9 << 12;   // 12
  QTest::newRow("10 pt") << 10 << 13; // 13.33
  QTest::newRow("5 pt") << 5 << 7;    // 6.67
  QTest::newRow("0 pt draws as 1") << 0 << 1;
}

void TestCanvas::fontSizeIsPointsAtNinetySixDpi() {
  QFETCH(int, size);
  QFETCH(int, pixels);
  QImage image = Blank(10, 10);
  TCanvas canvas(&image);
  canvas.Font->Name = QStringLiteral("Arial");
  canvas.Font->Size = size;
  QCOMPARE(QFontInfo(canvas.CurrentQFont()).pixelSize(), pixels);
  // Line height as the font reports it, read from a font built here.
  QFont reference(QStringLiteral("Arial"));
  reference.setPixelSize(pixels);
  reference.setStyleStrategy(QFont::NoAntialias);
  reference.setHintingPreference(QFont::PreferFullHinting);
  QCOMPARE(canvas.TextHeight(QStringLiteral("1")), QFontMetrics(reference).height());
}

void TestCanvas::textWidthHasNoKerning() {
  QImage image = Blank(10, 10);
  TCanvas canvas(&image);
  canvas.Font->Name = QStringLiteral("Arial");
  canvas.Font->Size = 10;
  QCOMPARE(canvas.TextWidth(QString()), 0);
  QCOMPARE(canvas.TextWidth(QStringLiteral("AV")),
           canvas.TextWidth(QStringLiteral("A")) + canvas.TextWidth(QStringLiteral("V")));
  // Changing the style reaches the font (the cache is keyed by it).
  const int regular = canvas.TextWidth(QStringLiteral("Composition"));
  canvas.Font->Style = fsBold;
  QVERIFY(canvas.TextWidth(QStringLiteral("Composition")) > regular);
}

void TestCanvas::copyModesCombinePixels_data() {
  QTest::addColumn<quint32>("mode");
  QTest::addColumn<QRgb>("expected");  // source 0x30C0F0 over destination 0x5050A0, brush 0x0000FF (blue)
  QTest::newRow("black-out") << quint32(cmBlackness) << qRgb(0, 0, 0);
  QTest::newRow("copy") << quint32(cmSrcCopy) << qRgb(0x30, 0xC0, 0xF0);
  QTest::newRow("invert") << quint32(cmSrcInvert) << qRgb(0x30 ^ 0x50, 0xC0 ^ 0x50, 0xF0 ^ 0xA0);
  QTest::newRow("and") << quint32(0x008800C6) << qRgb(0x30 & 0x50, 0xC0 & 0x50, 0xF0 & 0xA0);
  QTest::newRow("inverted copy") << quint32(0x00330008) << qRgb(0xCF, 0x3F, 0x0F);
  QTest::newRow("pattern copy") << quint32(0x00F00021) << qRgb(0, 0, 0xFF);
  QTest::newRow("white-out") << quint32(0x00FF0062) << qRgb(0xFF, 0xFF, 0xFF);
}

void TestCanvas::copyModesCombinePixels() {
  QFETCH(quint32, mode);
  QFETCH(QRgb, expected);
  TBitmap source, dest;
  source.SetWidth(6);
  source.SetHeight(5);
  source.Image().fill(qRgb(0x30, 0xC0, 0xF0));
  dest.SetWidth(10);
  dest.SetHeight(10);
  dest.Image().fill(qRgb(0x50, 0x50, 0xA0));
  dest.Canvas->Brush->Color = clBlue;
  dest.Canvas->CopyMode = mode;
  dest.Canvas->CopyRect(Rect(2, 3, 8, 8), source.Canvas, Rect(0, 0, 6, 5));
  QVERIFY(IsExactBox(dest.Image(), expected, QRect(2, 3, 6, 5)));
  QCOMPARE(FootprintOf(dest.Image(), qRgb(0x50, 0x50, 0xA0)).Count, 100 - 30);
}

void TestCanvas::copyRectWithinOneCanvasReadsBeforeWriting() {
  // Shifting a stripe pattern one pixel right onto itself: every pixel must come from
  // the picture before the copy, not from a pixel already written.
  QImage image(8, 1, QImage::Format_RGB32);
  for (int x = 0; x < 8; ++x) image.setPixel(x, 0, x % 2 ? kRed : kBlue);
  const QImage before = image.copy();
  TCanvas canvas(&image);
  canvas.CopyRect(Rect(1, 0, 8, 1), &canvas, Rect(0, 0, 7, 1));
  QCOMPARE(image.pixel(0, 0), before.pixel(0, 0));
  for (int x = 1; x < 8; ++x) QCOMPARE(image.pixel(x, 0), before.pixel(x - 1, 0));
}

void TestCanvas::copyClipsAtTheEdgesOfBothImages() {
  TBitmap source;
  source.SetWidth(4);
  source.SetHeight(4);
  source.Image().fill(kRed);
  QImage image = Blank(10, 10);
  TCanvas canvas(&image);
  // Half off the destination's top-left corner: only the source's lower-right quarter lands.
  canvas.Draw(-2, -2, &source);
  QVERIFY(IsExactBox(image, kRed, QRect(0, 0, 2, 2)));
  // A source rectangle reaching past the source's right edge: only real pixels are copied.
  canvas.CopyRect(Rect(5, 5, 10, 8), source.Canvas, Rect(2, 1, 7, 4));
  QCOMPARE(FootprintOf(image, kRed).Count, 4 + 2 * 3);
  QVERIFY(IsExactBox(image.copy(4, 4, 6, 6), kRed, QRect(1, 1, 2, 3)));
  // Unequal sizes: the common top-left part.
  image.fill(kWhite);
  canvas.CopyRect(Rect(0, 0, 3, 9), source.Canvas, Rect(0, 0, 4, 2));
  QVERIFY(IsExactBox(image, kRed, QRect(0, 0, 3, 2)));
  // Black-out reads no source: it works without one, clipped to the destination only.
  canvas.CopyMode = cmBlackness;
  canvas.CopyRect(Rect(8, 8, 20, 20), nullptr, Rect(0, 0, 12, 12));
  QVERIFY(IsExactBox(image, kBlack, QRect(8, 8, 2, 2)));
}

void TestCanvas::xorDrawOfABitmapOnBlackGivesTheBitmap() {
  // The paint pipeline: black output, working bitmap XORed in, output copied on.
  TBitmap work, output;
  work.SetHeight(30);
  work.SetWidth(40);
  output.SetHeight(30);
  output.SetWidth(40);
  work.Canvas->Brush->Color = clBtnFace;
  work.Canvas->FillRect(Rect(1, 1, 39, 29));
  work.Canvas->Pen->Width = 2;
  work.Canvas->Polygon({Point(5, 5), Point(30, 5), Point(30, 20), Point(5, 20)});
  output.Canvas->CopyMode = cmSrcInvert;
  output.Canvas->Draw(0, 0, &work);
  QCOMPARE(output.Image(), work.Image());
  output.Canvas->Draw(0, 0, &work);
  QVERIFY(IsExactBox(output.Image(), kBlack, QRect(0, 0, 40, 30)));
}

void TestCanvas::traceRecordsCallsAsHandedOver() {
  QImage image = Blank(10, 10);
  TCanvas canvas(&image);
  TBitmap bitmap;
  TDrawTrace trace;
  canvas.Pen->Width = 3;
  canvas.Pen->Color = clRed;
  canvas.Brush->Color = clBlue;
  canvas.Font->Name = QStringLiteral("Arial");
  canvas.Rectangle(12, -3, 2, 500);  // outside and reversed: recorded as given
  canvas.MoveTo(1, 2);
  canvas.LineTo(7, 8);
  canvas.Font->Style = fsItalic;
  canvas.TextOut(3, 4, QStringLiteral("12"));
  canvas.TextWidth(QStringLiteral("12"));  // measuring is not recorded
  canvas.CopyMode = cmSrcInvert;
  canvas.Draw(5, 6, &bitmap);
  canvas.CopyRect(Rect(0, 1, 2, 3), &canvas, Rect(4, 5, 6, 7));

  const std::vector<TTraceEntry>& e = trace.Entries();
  QCOMPARE(e.size(), std::size_t(6));
  QCOMPARE(int(e[0].Op), int(TTraceOp::Rectangle));
  QVERIFY(e[0].Canvas == &canvas);
  QVERIFY(e[0].Points == (std::vector<TPoint>{Point(12, -3), Point(2, 500)}));
  QCOMPARE(e[0].Pen.Width, 3);
  QCOMPARE(e[0].Pen.Color, clRed);
  QCOMPARE(e[0].Brush.Color, clBlue);
  QVERIFY(e[2].Points == (std::vector<TPoint>{Point(1, 2), Point(7, 8)}));  // LineTo: from, to
  QCOMPARE(int(e[3].Op), int(TTraceOp::TextOut));
  QCOMPARE(e[3].Text, QStringLiteral("12"));
  QCOMPARE(e[3].Font.Style, TFontStyles(fsItalic));
  QCOMPARE(e[3].Font.Name, QStringLiteral("Arial"));
  QCOMPARE(e[4].CopyMode, cmSrcInvert);
  QVERIFY(e[4].Points == (std::vector<TPoint>{Point(5, 6)}));
  QVERIFY(e[5].Points == (std::vector<TPoint>{Point(0, 1), Point(2, 3), Point(4, 5), Point(6, 7)}));
  QCOMPARE(trace.Of(TTraceOp::MoveTo).size(), std::size_t(1));
  QCOMPARE(trace.Of(TTraceOp::Polygon).size(), std::size_t(0));
}

void TestCanvas::nestedTracesRecordInTheInnermost() {
  QImage image = Blank(10, 10);
  TCanvas canvas(&image);
  QVERIFY(TDrawTrace::Current() == nullptr);
  TDrawTrace outer;
  canvas.MoveTo(1, 1);
  {
    TDrawTrace inner;
    QCOMPARE(TDrawTrace::Current(), &inner);
    canvas.MoveTo(2, 2);
    QCOMPARE(inner.Entries().size(), std::size_t(1));
  }
  QCOMPARE(TDrawTrace::Current(), &outer);
  canvas.MoveTo(3, 3);
  QCOMPARE(outer.Entries().size(), std::size_t(2));
  QVERIFY(outer.Entries()[1].Points == std::vector<TPoint>{Point(3, 3)});
}

void TestCanvas::changeNotificationFollowsPixelChanges() {
  QImage image = Blank(10, 10);
  TCanvas canvas(&image);
  int changes = 0;
  canvas.SetOnChanged([&] { ++changes; });
  canvas.MoveTo(1, 1);
  canvas.TextWidth(QStringLiteral("x"));
  canvas.TextHeight(QStringLiteral("x"));
  canvas.FillRect(Rect(20, 20, 30, 30));  // entirely outside
  canvas.Brush->Style = bsClear;
  canvas.FillRect(Rect(0, 0, 5, 5));
  QCOMPARE(changes, 0);
  canvas.LineTo(5, 5);
  canvas.Rectangle(0, 0, 4, 4);
  canvas.CopyRect(Rect(0, 0, 2, 2), &canvas, Rect(2, 2, 4, 4));
  QCOMPARE(changes, 3);
}

void TestCanvas::farOffCoordinatesAndHugePensAreClipped() {
  QImage image = Blank(16, 12);
  TCanvas canvas(&image);
  canvas.MoveTo(INT_MIN, 5);
  canvas.LineTo(INT_MAX, 5);
  QVERIFY(IsExactBox(image, kBlack, QRect(0, 5, 16, 1)));

  image.fill(kWhite);
  canvas.MoveTo(INT_MIN, INT_MIN);
  canvas.LineTo(INT_MAX, INT_MAX);  // the diagonal through the origin
  for (int k = 0; k < 12; ++k) QCOMPARE(image.pixel(k, k), kBlack);
  QCOMPARE(FootprintOf(image, kBlack).Count, 12);

  image.fill(kWhite);
  canvas.Brush->Color = clRed;
  canvas.Polygon({Point(INT_MIN, INT_MIN), Point(INT_MAX, INT_MIN), Point(INT_MAX, INT_MAX), Point(INT_MIN, INT_MAX)});
  QVERIFY(IsExactBox(image, kRed, QRect(0, 0, 16, 12)));

  image.fill(kWhite);
  canvas.Pen->Width = INT_MAX;
  canvas.Pen->Color = clBlue;
  canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // outline far off, inside filled
  QVERIFY(IsExactBox(image, kRed, QRect(0, 0, 16, 12)));
  canvas.MoveTo(8, 6);  // one pixel of a pen far wider than the image
  canvas.LineTo(9, 6);
  QVERIFY(IsExactBox(image, kBlue, QRect(0, 0, 16, 12)));

  image.fill(kWhite);
  canvas.Font->Size = INT_MAX;
  canvas.TextOut(INT_MAX, INT_MAX, QStringLiteral("x"));
  canvas.FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  QVERIFY(IsExactBox(image, kRed, QRect(0, 0, 16, 12)));
}

void TestCanvas::drawingOnAnEmptyImageDoesNothing() {
  QImage image;
  TCanvas canvas(&image);
  TBitmap other;
  other.SetWidth(3);
  other.SetHeight(3);
  canvas.FillRect(Rect(0, 0, 5, 5));
  canvas.Rectangle(0, 0, 5, 5);
  canvas.Polygon({Point(0, 0), Point(5, 0), Point(0, 5)});
  canvas.TextOut(0, 0, QStringLiteral("x"));
  canvas.Draw(0, 0, &other);
  canvas.Draw(0, 0, nullptr);
  QVERIFY(image.isNull());
  // The other way round: an empty bitmap drawn onto a real image changes nothing.
  QImage target = Blank(4, 4);
  TCanvas onTarget(&target);
  TBitmap empty;
  onTarget.Draw(0, 0, &empty);
  QCOMPARE(FootprintOf(target, kWhite).Count, 16);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
