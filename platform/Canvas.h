// A drawing surface in the manner of a classic device context, over a QImage.
//
// Conventions (those of the classic device context, pixel-exact, no antialiasing):
//  - a rectangle's right and bottom lie just outside the painted area;
//  - a line leaves out its end point;
//  - text is placed by its top-left corner on an opaque background of the brush colour
//    (transparent when the brush style is bsClear);
//  - wide pens are centred on the outline;
//  - copy modes are raster operations on the pixels.
// Pen, brush and font are plain state read at the moment of each operation.
#pragma once

#include "platform/Types.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

class QImage;
class QFont;
class QFontMetrics;
class TBitmap;

// GDI raster operation codes.
using TCopyMode = std::uint32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;
inline constexpr TCopyMode cmSrcInvert = 0x00660046;

enum class TPenMode { pmCopy, pmXor, pmNot };
using enum TPenMode;

enum class TBrushStyle { bsSolid, bsClear };
using enum TBrushStyle;

enum TFontStyle : unsigned { fsBold = 1u << 0, fsItalic = 1u << 1, fsUnderline = 1u << 2, fsStrikeOut = 1u << 3 };
using TFontStyles = unsigned;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenMode Mode = pmCopy;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

// Size is in points at 96 pixels per inch: the pixel height of the em is
// MulDiv(Size, 96, 72), rounded as the classic platform does.
struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int Size = 8;
  TColor Color = clWindowText;
  TFontStyles Style = 0;
};

class TCanvas {
 public:
  // The canvas draws into *image, which the owner keeps alive and sized.
  // onChanged, when set, is called after every operation that changed pixels.
  explicit TCanvas(QImage* image);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen* const Pen;
  TBrush* const Brush;
  TFont* const Font;
  TCopyMode CopyMode = cmSrcCopy;

  QImage* Image() const { return image_; }
  void SetImage(QImage* image) { image_ = image; }
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  // Fills [Left, Right) x [Top, Bottom) with the brush colour; the pen is not used.
  void FillRect(const TRect& rect);
  // Outline with the pen, inside filled with the brush. The corners may be given in
  // any order; the rectangle is normalised first.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  // Closed outline through the points with the pen, inside (alternate rule) filled with the brush.
  void Polygon(std::initializer_list<TPoint> points);
  void Polygon(const std::vector<TPoint>& points);
  // Connected lines through the points with the pen; the last point is left out.
  void Polyline(std::initializer_list<TPoint> points);
  void Polyline(const std::vector<TPoint>& points);
  void MoveTo(int x, int y);
  // A line from the pen position to (x, y), leaving out (x, y); the pen position moves there.
  void LineTo(int x, int y);
  TPoint PenPos() const { return penPos_; }
  // Text with its top-left corner at (x, y).
  void TextOut(int x, int y, const QString& text);
  int TextWidth(const QString& text);
  int TextHeight(const QString& text);
  // Combines source's srcRect into dest of this canvas with CopyMode (sizes must match;
  // no stretching). Source may be this canvas.
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& srcRect);
  // Combines the whole bitmap at (x, y) with CopyMode.
  void Draw(int x, int y, TBitmap* bitmap);

  // The QFont for the current Font state (cached by name, size and style).
  const QFont& CurrentQFont();
  const QFontMetrics& CurrentMetrics();

 private:
  void Changed();
  void DrawPolyline(const std::vector<TPoint>& points, bool closed);

  QImage* image_;
  TPoint penPos_{};
  std::function<void()> onChanged_;
  struct FontCache;
  std::unique_ptr<FontCache> fontCache_;
};
