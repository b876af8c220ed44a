/// @file
/// A drawing surface in the manner of a classic device context, over a QImage.
///
/// Conventions (those of the classic device context, pixel-exact, no antialiasing):
///  - a rectangle's right and bottom lie just outside the painted area;
///  - a line leaves out its end point;
///  - text is placed by its top-left corner on an opaque background of the brush colour
///    (transparent when the brush style is bsClear);
///  - wide pens are centred on the outline;
///  - copy modes are raster operations on the pixels.
/// Pen, brush and font are plain state read at the moment of each operation.
///
/// Pixel rules, fixed here so that callers and tests can rely on them:
///  - a line covers the pixels of the Bresenham line from its start towards its end
///    point (ties round away from the start); the end point itself is left out;
///  - a pen of width w stamps a w x w square on every pixel of that line: w / 2 pixels
///    before it (left, up) and (w - 1) / 2 after it, so a 2-pixel pen grows up and left;
///  - an outline and a fill never both touch a pixel: where the pen lies the brush does
///    not, so with pmXor or pmNot every pixel is combined exactly once per operation;
///  - a polygon's inside holds the pixels whose centres lie inside it (alternate rule),
///    a centre on a left or top edge counting as inside, on a right or bottom edge not;
///  - pen and brush of Rectangle and Polygon combine with the pen mode; FillRect, text
///    and its background always copy.
/// Drawing outside the image is clipped; coordinates anywhere in the int range are safe.
///
/// At a device pixel ratio other than 1, and on vector devices, the canvas draws shapes
/// instead (Shapes.h): the same operations in the same logical pixels, each turned into
/// the area the rules above give it and handed to QPainter, which draws it at the
/// device's resolution. The drawing routines above the canvas are the same for both.
#pragma once

#include "platform/DeferredImage.h"
#include "platform/DrawingTools.h"
#include "platform/Shapes.h"
#include "platform/Types.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QFont;
class QFontMetrics;
class QPainter;
class TBitmap;
class TDrawTrace;
class TFontCache;
enum class TTraceOp;

/// A drawing surface over a QImage, with the pixel rules at the top of this file.
class TCanvas {
 public:
  /// The canvas draws into *image, which the owner keeps alive and sized. With
  /// TWrites::Deferred (a bitmap's own canvas, whose image nobody else reaches) whole-image
  /// fills and XORs may be held back until the pixels are needed (DeferredImage.h).
  explicit TCanvas(QImage* image, TDeferredImage::TWrites writes = TDeferredImage::TWrites::AtOnce);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  /// Pen, brush and font, owned by the canvas, for its whole life.
  ///@{
  /// Owned by the canvas, for its whole life.
  const std::unique_ptr<TPen> Pen;
  const std::unique_ptr<TBrush> Brush;
  const std::unique_ptr<TFont> Font;
  ///@}
  /// The raster operation of CopyRect and Draw.
  TCopyMode CopyMode = cmSrcCopy;

  /// The image, every pixel written. From this call on, operations on the canvas write
  /// their pixels at once.
  QImage* Image();
  /// Draws on another image from now on; what was held back is written to the old one.
  void SetImage(QImage* image);
  /// The image was replaced in place by fresh pixels that are all to be argb (alpha
  /// included): what was held back for the old ones is dropped. No pen, brush, copy mode
  /// or trace is involved.
  void ResetImage(std::uint32_t argb);
  /// Shapes instead of the own rasteriser (see the top of this file).
  ///  - DrawShapesOnImage: onto the image given to SetImage, whose devicePixelRatio says
  ///    how many device pixels a logical one is (a painter of its own per operation);
  ///  - DrawShapesOn: onto painter, whose transform maps logical pixels onto its device,
  ///    within width x height logical pixels; the painter outlives the mode;
  ///  - KeepShapes: into list, which a copy onto another canvas plays there; ratio is the
  ///    device pixels per logical one of the picture the list is meant for, used where an
  ///    operation needs pixels (a raster operation other than copy, black-out and an XOR
  ///    onto black).
  /// DrawPixels goes back to the own rasteriser. What was held back is written first.
  /// On shapes a pen mode other than pmCopy draws as pmCopy.
  ///@{
  void DrawShapesOnImage();
  void DrawShapesOn(QPainter* painter, int width, int height);
  void KeepShapes(std::shared_ptr<TShapeList> list, qreal ratio);
  void DrawPixels();
  ///@}
  /// 0 while the canvas draws pixels with its own rasteriser; otherwise the device pixels
  /// per logical pixel of what it draws on (1 for a vector device).
  qreal ShapeRatio() const;
  /// The list of KeepShapes, or nullptr.
  const std::shared_ptr<TShapeList>& ShapeList() const { return list_; }

  /// onChanged, when set, is called after every operation that changed pixels.
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  /// Fills [Left, Right) x [Top, Bottom) with the brush colour; the pen is not used. A
  /// rectangle with Right <= Left or Bottom <= Top fills nothing; with bsClear nothing either.
  void FillRect(const TRect& rect);
  /// Outline with the pen, inside filled with the brush. The corners may be given in
  /// any order; the rectangle is normalised first.
  ///@{
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  ///@}
  /// Closed outline through the points with the pen, inside (alternate rule) filled with the brush.
  ///@{
  void Polygon(std::initializer_list<TPoint> points);
  void Polygon(const std::vector<TPoint>& points);
  ///@}
  /// Connected lines through the points with the pen; the last point is left out.
  ///@{
  void Polyline(std::initializer_list<TPoint> points);
  void Polyline(const std::vector<TPoint>& points);
  ///@}
  /// Moves the pen position to (x, y) without drawing.
  void MoveTo(int x, int y);
  /// A line from the pen position to (x, y), leaving out (x, y); the pen position moves there.
  void LineTo(int x, int y);
  /// Where the next LineTo starts.
  TPoint PenPos() const { return penPos_; }
  /// Text with its top-left corner at (x, y); the background cell, TextWidth x TextHeight,
  /// is filled with the brush colour unless the brush is bsClear. The pen position moves
  /// to (x + TextWidth(text), y).
  void TextOut(int x, int y, const QString& text);
  /// The advance width of the text and the height of a line (ascent + descent) in the
  /// current font, in pixels.
  ///@{
  int TextWidth(const QString& text);
  int TextHeight(const QString& text);
  ///@}
  /// Combines source's srcRect into dest of this canvas with CopyMode, pixel by pixel
  /// (no stretching: when the sizes differ, the common top-left part is combined; a
  /// rectangle with no positive width or height combines nothing). Source may be this
  /// canvas, with the rectangles overlapping. CopyMode is any GDI ternary raster
  /// operation: its middle byte is the truth table over pattern (the brush colour),
  /// source and destination. Pixels whose source lies outside the source image are left
  /// alone, unless the operation does not read the source (cmBlackness).
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& srcRect);
  /// Combines the whole bitmap at (x, y) with CopyMode. A null bitmap draws nothing.
  void Draw(int x, int y, TBitmap* bitmap);

  /// The QFont for the current Font state and its metrics (cached by name, size and
  /// style). The references hold until the Font next changes.
  ///@{
  const QFont& CurrentQFont();
  const QFontMetrics& CurrentMetrics();
  ///@}

 private:
  void Changed();
  void Record(TDrawTrace* trace, TTraceOp op, std::vector<TPoint> points, const QString& text = {}) const;
  // Draws the pen along the path (closed: back to the first point too) and, with a
  // solid brush, fills the polygon `inside` (when given) where the pen is not.
  void DrawFigure(const std::vector<TPoint>& path, bool closed, const std::vector<TPoint>* inside);
  // Combines a w x h block of source's image at (sx, sy) into this canvas at (dx, dy)
  // with CopyMode.
  void Blit(long long dx, long long dy, long long w, long long h, TCanvas* source, long long sx, long long sy);

  // The shape counterparts of DrawFigure and Blit.
  void DrawFigureShapes(const std::vector<TPoint>& path, bool closed, const std::vector<TPoint>* inside);
  void BlitShapes(long long dx, long long dy, long long w, long long h, TCanvas* source, long long sx,
                  long long sy);
  // The logical size drawn on while drawing shapes.
  long long ShapeWidth() const;
  long long ShapeHeight() const;
  // Draws a shape in the current mode (added to the list, or played).
  void Emit(Shapes::TShape shape);

  enum class TSurface { Pixels, Image, Painter, List };
  TSurface surface_ = TSurface::Pixels;
  QImage* image_;
  QPainter* painter_ = nullptr;
  int painterWidth_ = 0, painterHeight_ = 0;
  std::shared_ptr<TShapeList> list_;
  qreal listRatio_ = 1;

  TDeferredImage pixels_;
  TPoint penPos_{};
  std::function<void()> onChanged_;
  std::unique_ptr<TFontCache> fontCache_;
};
