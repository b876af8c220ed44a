// TShapeList: what a list drops or leaves out while shapes are added never changes its
// picture, at any ratio, and when Covered() is true nothing under the list shows through
// where it is played.
#include "platform/Shapes.h"

#include <QPainter>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using namespace Shapes;

// The list's area is 10 × 8 logical pixels, and kAll is that whole area.
constexpr int kWidth = 10, kHeight = 8;
// Colours are ARGB, with alpha 0xFF fully opaque. kGround is grey, so any ground that shows
// through differs from the black the renders start on.
constexpr QRgb kPaper = 0xFFFFFFE0u, kInk = 0xFF000080u, kRed = 0xFFFF0000u, kGround = 0xFF808080u;
const QRectF kAll(0, 0, kWidth, kHeight);

// The vector is wrapped in a struct so that it can be a QTest column, which Q_DECLARE_METATYPE
// below allows.
struct TCase {
  std::vector<TShape> Shapes;
};

// An opaque red box fills the whole area first, so the list covers everything beneath it. The ink
// box inside it keeps the picture from being uniform.
std::shared_ptr<const TShapeList> CoveringList() {
  auto list = std::make_shared<TShapeList>(kWidth, kHeight);
  list->Add(TBox{kAll, kRed});
  list->Add(TBox{QRectF(2, 2, 3, 3), kInk});
  return list;
}

// The single box leaves a 1-pixel border free, so this list alone covers nothing.
std::shared_ptr<const TShapeList> OpenList() {
  auto list = std::make_shared<TShapeList>(kWidth, kHeight);
  list->Add(TBox{QRectF(1, 1, 8, 6), kRed});
  return list;
}

// One ink pixel at (3, 3) keeps the image from being uniform. The format decides opacity: RGB32 is
// opaque, while ARGB32 filled with alpha 0x80 is translucent.
QImage Pixels(QImage::Format format, QRgb argb) {
  QImage image(kWidth, kHeight, format);
  image.fill(QColor::fromRgba(argb));
  image.setPixel(3, 3, kInk);
  return image;
}

// A picture of ratio times as many device pixels each way, ground first, then shapes.
QImage Played(qreal ratio, QRgb ground, const std::vector<TShape>& shapes) {
  // At ratio 1.5 the image is 15 × 12 device pixels, and it is painted in the same 10 × 8 logical
  // units.
  QImage image(QSizeF(kWidth * ratio, kHeight * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(ground);
  QPainter painter(&image);
  for (const TShape& shape : shapes) Play(painter, shape);
  return image;
}

}  // namespace

Q_DECLARE_METATYPE(TCase)

class TestShapeList : public QObject {
  Q_OBJECT

 private slots:
  void addKeepsThePicture_data() {
    QTest::addColumn<TCase>("shapes");
    QTest::addColumn<bool>("covered");
    const auto row = [](const char* name, std::vector<TShape> shapes, bool covered) {
      QTest::newRow(name) << TCase{std::move(shapes)} << covered;
    };
    row("nothing", {}, false);
    // The box before the opaque full box is hidden, so dropping it changes no pixel. The box after
    // it still shows.
    row("opaque box over all, boxes before and after",
        {TBox{QRectF(1, 1, 2, 2), kInk}, TBox{kAll, kRed}, TBox{QRectF(2, 2, 3, 3), kInk}}, true);
    // Alpha 0x80 lets what is under it show, so the list is not covered.
    row("translucent box over all", {TBox{QRectF(1, 1, 2, 2), kInk}, TBox{kAll, 0x80FF0000u}}, false);
    row("paper inside a frame, plot inside the paper",
        {TBox{kAll, 0xFF000000u}, TBox{QRectF(1, 1, 8, 6), kPaper}, TBox{QRectF(2, 2, 5, 4), kPaper},
         TBox{QRectF(3, 3, 1, 2), kInk}},
        true);
    row("box of the same colour inside the box before",
        {TBox{QRectF(1, 1, 8, 6), kPaper}, TBox{QRectF(2, 2, 4, 3), kPaper}}, false);
    row("box of the same colour inside, another shape between",
        {TBox{QRectF(1, 1, 8, 6), kPaper}, TBox{QRectF(2, 2, 2, 2), kInk}, TBox{QRectF(2, 2, 4, 3), kPaper}}, false);
    row("box of the same colour reaching out of the box before",
        {TBox{QRectF(1, 1, 4, 4), kPaper}, TBox{QRectF(2, 2, 6, 3), kPaper}}, false);
    row("box of another colour inside", {TBox{QRectF(1, 1, 8, 6), kPaper}, TBox{QRectF(2, 2, 4, 3), kRed}}, false);
    // Drawn over the whole area, the covering list covers. Clipped to half the width, or shifted
    // one pixel so that column 0 is left open, it does not.
    row("picture of a covering list over all",
        {TBox{QRectF(1, 1, 2, 2), kInk}, TPicture{CoveringList(), QPointF(0, 0), kAll}}, true);
    row("picture of a covering list, clipped",
        {TBox{QRectF(1, 1, 2, 2), kInk}, TPicture{CoveringList(), QPointF(0, 0), QRectF(0, 0, 5, kHeight)}}, false);
    row("picture of a covering list, shifted",
        {TBox{QRectF(1, 1, 2, 2), kInk}, TPicture{CoveringList(), QPointF(1, 0), kAll.translated(1, 0)}}, false);
    // The full ink box already covers, so the open list played over it still leaves the list
    // covered.
    row("picture of a list that leaves its edge", {TBox{kAll, kInk}, TPicture{OpenList(), QPointF(0, 0), kAll}}, true);
    row("picture of a list that leaves its edge, alone", {TPicture{OpenList(), QPointF(0, 0), kAll}}, false);
    row("opaque pixels over all",
        {TBox{QRectF(1, 1, 2, 2), kInk}, TPixels{Pixels(QImage::Format_RGB32, kPaper), kAll}}, true);
    row("translucent pixels over all",
        {TBox{QRectF(1, 1, 2, 2), kInk}, TPixels{Pixels(QImage::Format_ARGB32, 0x80FF0000u), kAll}}, false);
  }
  void addKeepsThePicture() {
    QFETCH(TCase, shapes);
    QFETCH(bool, covered);
    TShapeList list(kWidth, kHeight);
    for (const TShape& shape : shapes.Shapes) list.Add(shape);
    // Covered() is decided while the shapes are added, before any rendering.
    QCOMPARE(list.Covered(), covered);
    // Ratio 1.5 checks device pixels that do not fall on logical pixel edges.
    for (qreal ratio : {1.0, 2.0, 1.5}) {
      // The list's picture is every shape played in order on black: what it dropped or
      // left out changed no pixel.
      QCOMPARE(list.Render(ratio), Played(ratio, 0xFF000000u, shapes.Shapes));
      // Played over another ground, a covered list hides it.
      QImage over = Played(ratio, kGround, {});
      {
        QPainter painter(&over);
        list.Play(painter);
      }
      // The list played over grey must equal the kept items played over black. Any pixel where the
      // ground showed through would differ.
      if (covered) QCOMPARE(over, Played(ratio, 0xFF000000u, list.Items()));
    }
  }
};

// QTEST_MAIN builds the application object before the tests run.
QTEST_MAIN(TestShapeList)
#include "tst_shapelist.moc"
