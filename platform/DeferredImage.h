// The pixels a canvas draws on, with whole-image writes held back until needed.
//
// A chart paint fills its working bitmap with one colour, blackens it, blackens the
// output bitmap and XORs the working bitmap onto it: passes over every pixel whose result
// is known without writing one. A TDeferredImage over a bitmap's image notes such a
// write instead of doing it; its state says what the pixels are:
//  - TWritten: the image holds them;
//  - TPendingFill: every pixel is to be Argb, or, with an inner box, InnerArgb inside the
//    box and Argb around it (a paper with its border over a fill);
//  - TPendingXor: every pixel is to be Under ^ (Source's pixel at the same place &
//    0xFFFFFF), a whole image XORed onto a colour. Source is a shallow copy, so later
//    changes to the image it was taken from leave it as it was.
// The image is reached only through Pixels() and HandOut(), which write what is pending
// first, so nothing can read or draw over pixels that are not there yet. The one reader
// of pending pixels is CopyPendingTo(), which computes them on the way.
//
// Deferring is allowed only while this object is the one way to the pixels (a bitmap's
// own canvas, its image not yet handed out); then it also knows that every pixel is
// opaque, since the canvas writes only opaque pixels. Otherwise every write goes to the
// image at once and the state stays TWritten.
#pragma once

#include <QImage>

#include <cstdint>
#include <variant>

class TDeferredImage {
 public:
  struct TWritten {};
  struct TPendingFill {
    std::uint32_t Argb;
    // The box [X0, X1] x [Y0, Y1], inside the image, is InnerArgb; unused while empty.
    int X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
    std::uint32_t InnerArgb = 0;
    bool HasInner() const { return X0 <= X1 && Y0 <= Y1; }
  };
  struct TPendingXor {
    std::uint32_t Under;
    QImage Source;
    // Source's pixels were written only through a deferring TDeferredImage, so every
    // one of them is opaque (alpha 0xFF).
    bool SourceOpaque;
  };
  using TState = std::variant<TWritten, TPendingFill, TPendingXor>;

  enum class TWrites { AtOnce, Deferred };

  // The owner keeps *image alive and sized; image may be nullptr.
  TDeferredImage(QImage* image, TWrites writes) : image_(image), deferring_(writes == TWrites::Deferred) {}

  const TState& State() const { return state_; }
  bool Pending() const { return !std::holds_alternative<TWritten>(state_); }
  // Whether whole-image writes may still be held back.
  bool Deferring() const { return deferring_; }

  // The geometry, which needs no pixels.
  bool HasPixels() const { return image_ != nullptr && !image_->isNull(); }
  int Width() const { return HasPixels() ? image_->width() : 0; }
  int Height() const { return HasPixels() ? image_->height() : 0; }

  // The image with every pixel written; nullptr when there is no image.
  QImage* Pixels();
  // The same, for a caller that keeps the image: from now on every write goes to it at once.
  QImage* HandOut();
  // Draws on another image from now on; what was pending is written to the old one first.
  void Retarget(QImage* image);
  // The image was replaced in place by fresh pixels that are all to be argb: what was
  // pending for the old ones is dropped, and the fill is held back or written now.
  void Reset(std::uint32_t argb);

  // Transitions that hold a whole-image write back. Each returns false and changes
  // nothing when it does not apply; the caller then writes the pixels itself.
  // Any state -> TPendingFill (whatever was pending is dropped).
  bool DeferFill(std::uint32_t argb);
  // TPendingFill with no inner box -> TPendingFill with the box [x0, x1] x [y0, y1]
  // (clipped to the image) filled with argb; a box covering the image is DeferFill.
  // Also applies over an inner box that the new box contains.
  bool DeferFillBox(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb);
  // Whether every pixel of the box [x0, x1] x [y0, y1] (inside the image) is known to be
  // argb without reading one: true only while a fill is pending.
  bool KnownUniform(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb) const;
  // TPendingFill with no inner box -> TPendingXor: the whole of source XORed onto the fill. Applies when
  // source is another image with 32-bit pixels covering this one's; its pending
  // pixels, if any, are written first.
  bool DeferXor(TDeferredImage& source);
  // TWritten, RGB32 -> TWritten sharing pixels: a whole-image copy of a source whose
  // pending pixels are exactly its Source image's (an opaque Source XORed onto black),
  // of this image's size: this image takes over those pixels without copying them (a
  // later write to either copies first).
  bool TakeOverCopy(const TDeferredImage& source);

  // Writes the w x h block at (sx, sy) of the pending pixels onto dest at (dx, dy), as
  // opaque pixels; the block must lie inside both images. Nothing when nothing is pending.
  void CopyPendingTo(QImage& dest, long long dx, long long dy, int w, int h, long long sx, long long sy) const;

 private:
  QImage* image_;
  bool deferring_;
  TState state_ = TWritten{};
};
