// The canvas's rasteriser: which pixels an operation touches, as row spans clipped to
// the image (boxes, pen lines, polygon insides), how the spans are painted with a pen
// mode, and the row kernels of the raster operations. Every pixel rule stated at the
// top of Canvas.h is carried out here; TCanvas only chooses which shapes to add.
// Internal to platform/: nothing outside the canvas code uses it.
#pragma once

#include "platform/DrawingTools.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Raster {

inline constexpr quint32 kOpaque = 0xFF000000u;
inline constexpr quint32 kRgbBits = 0x00FFFFFFu;

// Row y of a 32-bit image; `bits` from QImage::bits(), which detaches once per operation
// instead of once per row.
inline quint32* Row(uchar* bits, qsizetype bytesPerLine, long long y) {
  return reinterpret_cast<quint32*>(bits + bytesPerLine * y);
}

// A box of pixels [X0, X1] x [Y0, Y1], corners included, anywhere: not clipped to the
// image (long long, so that an int rectangle's edges and a pen's reach beyond them fit).
struct TPixelBox {
  long long X0, Y0, X1, Y1;
};

// A run of pixels [X0, X1] of row Y, inside the image.
struct TSpan {
  int Y;
  int X0;
  int X1;
};

// The pixels one operation touches, as row spans clipped to the image. After
// Normalise() the spans are sorted and disjoint, so every pixel appears once.
class TCoverage {
 public:
  TCoverage(int width, int height) : width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<TSpan>& Spans() const { return spans_; }
  bool Empty() const { return spans_.empty(); }

  void Add(long long y, long long x0, long long x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, width_ - 1LL);
    if (x0 > x1) return;
    spans_.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
  }

  // The box [x0, x1] x [y0, y1], corners included; only the rows inside the image are visited.
  void AddBox(long long x0, long long y0, long long x1, long long y1) {
    const long long first = std::max(y0, 0LL), last = std::min(y1, height_ - 1LL);
    if (first > last) return;
    spans_.reserve(spans_.size() + static_cast<std::size_t>(last - first + 1));
    for (long long y = first; y <= last; ++y) Add(y, x0, x1);
  }

  // The union of the boxes (at most MaxUnionBoxes), built row by row: the spans come
  // out sorted and disjoint, with no sorting.
  static constexpr std::size_t MaxUnionBoxes = 16;
  void AddBoxUnion(const std::vector<TPixelBox>& boxes);

  // Orders the spans by row (bucketed: rows are few, spans many) and by column within
  // a row, and merges those that overlap or touch. Spans added in order (one box, one
  // polygon, a union of boxes) need only the merge.
  void Normalise();

  // Removes the pixels of `other`; both must be normalised.
  void Subtract(const TCoverage& other);

 private:
  int width_;
  int height_;
  std::vector<TSpan> spans_;
};

// Pixels a pen covers before (left, up) and after (right, down) the line's own pixel.
struct TPenReach {
  int Before;
  int After;
};

TPenReach PenReach(int width);

enum class TLineShape { Empty, Box, Slanted };

// A horizontal or vertical line stamps a box: the pen's square swept along the line's
// pixels from a to the one before b. A line of no length stamps nothing.
TLineShape LineBox(TPoint a, TPoint b, TPenReach pen, TPixelBox& box);

// The pen along the line from a towards b, b left out.
void AddLine(TCoverage& cov, TPoint a, TPoint b, TPenReach pen);

// A polygon of the four corners of an upright rectangle, starting from any corner and
// going either way round: its inside (AddPolygonInside's rule) is the box of columns
// left ... right - 1 and rows top ... bottom - 1, empty when the rectangle is. False for
// any other polygon.
bool UprightInside(const std::vector<TPoint>& points, TPixelBox& box);

// The pixels whose centres lie inside the polygon, alternate rule; a centre on a left
// edge counts as inside, on a right edge as outside.
void AddPolygonInside(TCoverage& cov, const std::vector<TPoint>& points);

// Paints the spans with the colour: copied opaque, XORed (colour bits only) or inverted.
void PaintSpans(QImage& image, const TCoverage& cov, TPenMode mode, QRgb colour);

// One pixel of a ternary raster operation: bit k of rop is the result for pattern,
// source and destination bits (k >> 2 & 1, k >> 1 & 1, k & 1).
inline quint32 Rop3(unsigned rop, quint32 p, quint32 s, quint32 d) {
  quint32 r = 0;
  for (unsigned k = 0; k < 8; ++k)
    if ((rop >> k) & 1u) r |= ((k & 4u) ? p : ~p) & ((k & 2u) ? s : ~s) & ((k & 1u) ? d : ~d);
  return r | kOpaque;
}

// Whether a raster operation's result depends on the source.
inline bool RopReadsSource(unsigned rop) { return (((rop >> 2) ^ rop) & 0x33u) != 0; }

// Row kernels of the frequent raster operations: plain loops that the compiler
// vectorises. Source and destination rows never overlap (a copy within one image goes
// through a separate copy first).
inline void FillRow(quint32* __restrict d, int n, quint32 value) {
  for (int x = 0; x < n; ++x) d[x] = value;
}

inline void CopyRow(quint32* __restrict d, const quint32* __restrict s, int n) {
  for (int x = 0; x < n; ++x) d[x] = s[x] | kOpaque;
}

inline void XorRow(quint32* __restrict d, const quint32* __restrict s, int n) {
  for (int x = 0; x < n; ++x) d[x] ^= s[x] & kRgbBits;
}

// The source XORed onto pixels that are all `under`.
inline void XorOntoRow(quint32* __restrict d, const quint32* __restrict s, int n, quint32 under) {
  for (int x = 0; x < n; ++x) d[x] = under ^ (s[x] & kRgbBits);
}

// A copy of pixels that are under ^ (source & 0xFFFFFF).
inline void CopyXorRow(quint32* __restrict d, const quint32* __restrict s, int n, quint32 under) {
  for (int x = 0; x < n; ++x) d[x] = (under ^ (s[x] & kRgbBits)) | kOpaque;
}

}  // namespace Raster
