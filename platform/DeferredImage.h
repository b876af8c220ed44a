/// @file
/// The pixels a canvas draws on, with writes held back until needed.
///
/// A chart paint fills its working bitmap with one colour, blackens it, fills the paper,
/// draws frames and bars that are boxes over one another, blackens the output bitmap and
/// XORs the working bitmap onto it: most of those writes are whole-image or box fills
/// whose result is known without writing a pixel. A TDeferredImage over a bitmap's image
/// notes such writes instead of doing them; its state says what the pixels are:
///  - TWritten: the image holds them;
///  - TPendingFill: every pixel is to be Argb, then each region of Boxes in order paints
///    its pixels its colour (the later box wins), except in the regions of Written, whose
///    pixels the image already holds (text, slanted lines: what is not a box is drawn
///    there, after writing the region);
///  - TPendingXor: every pixel is to be Under ^ (Source's pixel at the same place &
///    0xFFFFFF), a whole image XORed onto a colour. Source is a shallow copy, so later
///    changes to the image it was taken from leave it as it was.
/// So every pixel is written once per paint where nothing but boxes lies over it.
/// A box fill reaches the pixels through FillBox(), which notes it or writes it; anything
/// else through Pixels(), PixelsIn(), Surface(), SurfaceIn() and HandOut(), which write
/// what is pending first, so nothing can read or draw over pixels that are not there yet.
/// The one reader of pending pixels is CopyPendingTo(), which computes them on the way.
///
/// Coordinates are the image's own pixels. A box handed in is any [x0, x1] x [y0, y1],
/// corners included, anywhere in the long long range, and clipped here; a TRegion is
/// such a box once clipped, inside the image.
///
/// Deferring is allowed only while this object is the one way to the pixels (a bitmap's
/// own canvas, its image not yet handed out); then it also knows that every pixel is
/// opaque, since the canvas writes only opaque pixels. Otherwise every write goes to the
/// image at once and the state stays TWritten.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

/// The pixels of one image, with whole-image and box writes held back while deferring
/// (see the top of this file).
class TDeferredImage {
 public:
  /// The image holds every pixel.
  struct TWritten {};
  /// The pixels [X0, X1] x [Y0, Y1], corners included, inside the image.
  struct TRegion {
    /// Left column X0, top row Y0, right column X1, bottom row Y1, all inside.
    ///@{
    int X0, Y0, X1, Y1;
    ///@}
  };
  /// A region noted to be painted Argb.
  struct TFilledRegion : TRegion {
    std::uint32_t Argb;  ///< opaque colour of the region
  };
  /// Every pixel to be Argb, then Boxes painted over it in order, except the Written
  /// regions, which the image already holds.
  struct TPendingFill {
    std::uint32_t Argb;                 ///< colour of the whole image
    std::vector<TFilledRegion> Boxes;   ///< boxes painted over it, the later winning
    std::vector<TRegion> Written;       ///< regions the image already holds
    /// Every pixel is Argb: no box, no written region.
    bool Plain() const { return Boxes.empty() && Written.empty(); }
  };
  /// Every pixel to be Under ^ (Source's pixel & 0xFFFFFF).
  struct TPendingXor {
    std::uint32_t Under;  ///< the colour the source is XORed onto
    QImage Source;        ///< shallow copy of the source image, as it stood
    /// Source's pixels were written only through a deferring TDeferredImage, so every
    /// one of them is opaque (alpha 0xFF).
    bool SourceOpaque;
    /// When set, Source holds only SourceFill's written regions; its other pixels are
    /// SourceFill's pending ones (a bitmap of boxes XORed before it was written).
    std::shared_ptr<const TPendingFill> SourceFill;
  };
  /// What the pixels are: written, a pending fill or a pending XOR.
  using TState = std::variant<TWritten, TPendingFill, TPendingXor>;

  /// Whether writes go to the image at once or may be held back (only while this
  /// object is the one way to the pixels).
  enum class TWrites { AtOnce, Deferred };

  /// The owner keeps *image alive and sized; image may be nullptr.
  TDeferredImage(QImage* image, TWrites writes) : image_(image), deferring_(writes == TWrites::Deferred) {}

  /// The current state.
  const TState& State() const { return state_; }
  /// Whether anything is held back (the state is not TWritten).
  bool Pending() const { return !std::holds_alternative<TWritten>(state_); }
  /// Whether whole-image writes may still be held back.
  bool Deferring() const { return deferring_; }

  /// The geometry, which needs no pixels.
  bool HasPixels() const { return image_ != nullptr && !image_->isNull(); }
  /// The image's size in pixels; 0 without pixels.
  ///@{
  int Width() const { return HasPixels() ? image_->width() : 0; }
  int Height() const { return HasPixels() ? image_->height() : 0; }
  ///@}

  /// The image with every pixel written; nullptr when there is no image.
  QImage* Pixels();
  /// The image with at least the pixels of [x0, x1] x [y0, y1] written (others may still
  /// be pending: draw only inside the box); nullptr when there is no image.
  QImage* PixelsIn(long long x0, long long y0, long long x1, long long y1);
  /// Pixels() and PixelsIn() for drawing: the image in a format of 32-bit pixels that
  /// drawing writes directly (any other is converted to RGB32 once, in place); nullptr
  /// when there is no image or it has no pixels.
  ///@{
  QImage* Surface();
  QImage* SurfaceIn(long long x0, long long y0, long long x1, long long y1);
  ///@}
  /// The same, for a caller that keeps the image: from now on every write goes to it at once.
  QImage* HandOut();
  /// Draws on another image from now on; what was pending is written to the old one first.
  void Retarget(QImage* image);
  /// The image was replaced in place by fresh pixels that are all to be argb: what was
  /// pending for the old ones is dropped, and the fill is held back or written now.
  void Reset(std::uint32_t argb);

  /// Paints the box [x0, x1] x [y0, y1] (clipped to the image) argb, an opaque colour.
  /// While deferring, a box covering the image is DeferFill, and one over a pending fill
  /// is noted (written at once where the image already holds the pixels, and past a
  /// bound on the notes); otherwise its pixels are written now, whatever was pending
  /// under them first. False, changing nothing, when the box holds no pixel of the image.
  bool FillBox(long long x0, long long y0, long long x1, long long y1, std::uint32_t argb);

  /// Transitions that hold a whole-image write back. Each returns false and changes
  /// nothing when it does not apply; the caller then writes the pixels itself.
  /// Any state -> TPendingFill (whatever was pending is dropped).
  bool DeferFill(std::uint32_t argb);
  /// A plain TPendingFill -> TPendingXor: the whole of source XORed onto the fill. Applies when
  /// source is another image with 32-bit pixels covering this one's. A source with boxes
  /// pending is noted as it stands (its pixels are written once, by whoever finally
  /// needs them); other pending pixels of the source are written first.
  bool DeferXor(TDeferredImage& source);
  /// TWritten, RGB32 -> TWritten sharing pixels: a whole-image copy of a source whose
  /// pending pixels are exactly its Source image's (an opaque Source XORed onto black),
  /// of this image's size: this image takes over those pixels without copying them (a
  /// later write to either copies first). When the Source's own boxes are still pending,
  /// they are written straight into this image's pixels instead (one pass, into memory
  /// that is in use anyway), its written regions copied from Source.
  bool TakeOverCopy(const TDeferredImage& source);

  /// Whether CopyPendingTo() can compute the pending pixels: a plain fill or an XOR of
  /// written pixels.
  bool CopyablePending() const;
  /// Writes the w x h block at (sx, sy) of the pending pixels onto dest at (dx, dy), as
  /// opaque pixels; the block must lie inside both images. Nothing unless CopyablePending().
  void CopyPendingTo(QImage& dest, long long dx, long long dy, int w, int h, long long sx, long long sy) const;

 private:
  // TPendingFill -> TPendingFill with the region painted argb on top (FillBox).
  void NoteBox(TPendingFill& fill, const TFilledRegion& box);

  QImage* image_;
  bool deferring_;
  TState state_ = TWritten{};
};
