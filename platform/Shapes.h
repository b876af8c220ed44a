/// @file
/// Shapes in logical pixels, for a canvas that draws through QPainter instead of its own
/// rasteriser: on a picture of another device pixel ratio, on a vector device (SVG, PDF,
/// a printer), or kept as a list: by a bitmap that is to be drawn on one of those, and by
/// a control at such a ratio as its on-screen picture (GraphicControl.h).
///
/// Every shape is already in the form the canvas's pixel rules give it (Canvas.h): a
/// pen line is the area its square stamps sweep, a box is [x0, x1) x [y0, y1), a polygon's
/// inside is the polygon itself (a pixel whose centre lies inside it is painted, which is
/// what QPainter does without antialiasing at any resolution). Played at ratio 1 they
/// cover the pixels the rasteriser covers (text apart, and the ends of slanted lines
/// within a pixel); at ratio r every edge lands on the device pixel nearest to r times
/// its logical place, and text is rendered at r times its size.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

class QPainter;
class TShapeList;

namespace Shapes {

/// A box [X0, X1) x [Y0, Y1), painted Argb.
struct TBox {
  QRectF Rect;  ///< the box, in logical pixels
  QRgb Argb;    ///< its colour
};

/// A polygon's inside, alternate rule, painted Argb.
struct TArea {
  QPolygonF Outline;  ///< the polygon, in logical pixels
  QRgb Argb;          ///< its colour
};

/// The area a pen sweeps along an outline of several lines, painted Argb: a path of one
/// closed polygon per line (the line's own area, as a box or a slanted line has it), every
/// polygon convex and all of them wound the same way round, filled by the non-zero rule.
/// So a pixel is painted when its centre lies in any of the polygons, as if each were
/// painted on its own, and the outline is one shape however many lines it has.
struct TSweep {
  QPainterPath Path;  ///< the polygons, in logical pixels, Qt::WindingFill
  QRgb Argb;          ///< its colour
};

/// Text with its baseline's left end at Origin, in Font and Argb; its line's top is
/// Ascent above the baseline. Runs, when given, are the glyphs laid out at the logical
/// size (positions relative to the line's top). A raster device at scale 1 draws them, so
/// that every glyph stands where it stands in the canvas's own pixels; a raster device
/// at another scale lays Text out afresh in Font at the device's pixel size, with the
/// line's top left on the device pixel nearest to where the logical layout puts it, so
/// that glyphs and gaps are hinted at the size they are drawn at; a vector device
/// writes Text as text.
struct TText {
  QPointF Origin;         ///< left end of the baseline, in logical pixels
  QString Text;           ///< the text as written
  QFont Font;             ///< the font at the logical size
  QRgb Argb;              ///< text colour
  QList<QGlyphRun> Runs;  ///< the laid-out glyphs; empty: lay Text out here
  qreal Ascent = 0;       ///< the font's ascent (the line's top above the baseline), in logical pixels
};

/// Another list played at Offset, clipped to Clip (in this list's coordinates).
struct TPicture {
  std::shared_ptr<const TShapeList> List;  ///< the list played, shared with the bitmap that drew it
  QPointF Offset;                          ///< where the list's origin lands
  QRectF Clip;                             ///< nothing is drawn outside this
};

/// Pixels (from a bitmap of pixels drawn onto a list) filling Target.
struct TPixels {
  QImage Image;   ///< the pixels, one per logical pixel
  QRectF Target;  ///< where they land, in logical pixels
};

/// One drawn shape.
using TShape = std::variant<TBox, TArea, TSweep, TText, TPicture, TPixels>;

/// Whether a painter draws on pixels (glyph runs, raster operations) rather than
/// writing a vector file.
bool RasterDevice(const QPainter& painter);

/// Draws one shape with the painter, in its current transform; no antialiasing.
void Play(QPainter& painter, const TShape& shape);

}  // namespace Shapes

/// The shapes drawn on a bitmap that keeps shapes, in order, within Width x Height
/// logical pixels. A shape that covers the whole list with opaque pixels (a box, a picture
/// of such a list, pixels) drops what lies under it.
class TShapeList {
 public:
  /// An empty list (a black picture) of width x height logical pixels.
  TShapeList(int width, int height) : width_(width), height_(height) {}

  /// The size in logical pixels, as constructed.
  ///@{
  int Width() const { return width_; }
  int Height() const { return height_; }
  ///@}
  /// The shapes, in the order they are drawn.
  const std::vector<Shapes::TShape>& Items() const { return items_; }

  /// Appends shape; a shape that paints every pixel of the list opaquely first drops
  /// every shape before it, and an opaque box of the colour that the box just before it
  /// already gives its whole area is not added (it would change no pixel).
  void Add(Shapes::TShape shape);
  /// Drops every shape (a fresh, black picture).
  void Clear() {
    items_.clear();
    covered_ = false;
  }
  /// True when the shapes, played, paint every pixel of the list opaquely: what lay under
  /// the list does not show through (without it, the list's black ground does).
  bool Covered() const { return covered_; }
  /// True when the list is one box of the whole list in colour argb (or empty and argb black):
  /// what an XOR onto it gives is then known without pixels.
  bool PlainFill(QRgb argb) const;
  /// Draws every shape, in order.
  void Play(QPainter& painter) const;
  /// The picture at ratio 1, or at another ratio (an image of that many device pixels
  /// per logical one).
  QImage Render(qreal ratio = 1) const;

 private:
  int width_;
  int height_;
  std::vector<Shapes::TShape> items_;
  bool covered_ = false;
};
