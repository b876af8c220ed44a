// Shapes in logical pixels, for a canvas that draws through QPainter instead of its own
// rasteriser: on a picture of another device pixel ratio, on a vector device (SVG, PDF,
// a printer), or kept as a list by a bitmap that is to be drawn on one of those.
//
// Every shape is already in the form the canvas's pixel rules give it (Canvas.h): a
// pen line is the area its square stamps sweep, a box is [x0, x1) x [y0, y1), a polygon's
// inside is the polygon itself (a pixel whose centre lies inside it is painted, which is
// what QPainter does without antialiasing at any resolution). Played at ratio 1 they
// cover the pixels the rasteriser covers (text apart, and the ends of slanted lines
// within a pixel); at ratio r every edge lands on the device pixel nearest to r times
// its logical place, and text is rendered at r times its size.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

class QPainter;
class TShapeList;

namespace Shapes {

// A box [X0, X1) x [Y0, Y1), painted Argb.
struct TBox {
  QRectF Rect;
  QRgb Argb;
};

// A polygon's inside, alternate rule, painted Argb.
struct TArea {
  QPolygonF Outline;
  QRgb Argb;
};

// Text with its baseline's left end at Origin, in Font and Argb. Runs, when given, are
// the glyphs laid out at the logical size (positions relative to Origin's line top,
// Ascent above the baseline); a raster device draws them, so that every glyph stands
// where it stands at ratio 1, and a vector device writes Text as text.
struct TText {
  QPointF Origin;
  QString Text;
  QFont Font;
  QRgb Argb;
  QList<QGlyphRun> Runs;
  qreal Ascent = 0;
};

// Another list played at Offset, clipped to Clip (in this list's coordinates).
struct TPicture {
  std::shared_ptr<const TShapeList> List;
  QPointF Offset;
  QRectF Clip;
};

// Pixels (from a bitmap of pixels drawn onto a list) filling Target.
struct TPixels {
  QImage Image;
  QRectF Target;
};

using TShape = std::variant<TBox, TArea, TText, TPicture, TPixels>;

// Whether a painter draws on pixels (glyph runs, raster operations) rather than
// writing a vector file.
bool RasterDevice(const QPainter& painter);

// Draws one shape with the painter, in its current transform; no antialiasing.
void Play(QPainter& painter, const TShape& shape);

}  // namespace Shapes

// The shapes drawn on a bitmap that keeps shapes, in order, within Width x Height
// logical pixels. A box that covers the whole list and is opaque drops what lies under it.
class TShapeList {
 public:
  TShapeList(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<Shapes::TShape>& Items() const { return items_; }

  void Add(Shapes::TShape shape);
  // Drops every shape (a fresh, black picture).
  void Clear() { items_.clear(); }
  // True when the list is one box of the whole list in colour argb (or empty and argb black):
  // what an XOR onto it gives is then known without pixels.
  bool PlainFill(QRgb argb) const;
  // Draws every shape, in order.
  void Play(QPainter& painter) const;
  // The picture at ratio 1, or at another ratio (an image of that many device pixels
  // per logical one).
  QImage Render(qreal ratio = 1) const;

 private:
  int width_;
  int height_;
  std::vector<Shapes::TShape> items_;
};
