// An off-screen bitmap over a QImage of Format_RGB32.
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Pixel memory of freed bitmaps, kept for the next bitmap of the same size. A chart
// paint creates and frees two bitmaps of the control's size; fresh memory costs one
// page fault per page at its first touch, and the allocator hands large freed blocks
// straight back to the system, so without reuse every paint pays those faults again.
// Bounded in blocks and in bytes; the most recently freed blocks are kept.
class TPixelPool {
 public:
  static constexpr std::size_t MaxBlocks = 4;
  static constexpr std::size_t MaxBytes = std::size_t(256) << 20;

  // A block of at least `bytes` pixel bytes, 64-byte aligned; nullptr when none can be had.
  unsigned char* Take(std::size_t bytes) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto it = free_.rbegin(); it != free_.rend(); ++it)
        if (BlockBytes(*it) == bytes) {
          unsigned char* block = *it;
          free_.erase(std::next(it).base());
          kept_ -= bytes;
          return block + kHeader;
        }
    }
    if (bytes > SIZE_MAX - kHeader) return nullptr;
    auto* block = static_cast<unsigned char*>(std::aligned_alloc(kHeader, RoundUp(bytes + kHeader)));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = bytes;
    return block + kHeader;
  }

  // Takes a block back from Take(); keeps it or frees it.
  void Give(unsigned char* pixels) {
    unsigned char* block = pixels - kHeader;
    const std::size_t bytes = BlockBytes(block);
    std::vector<unsigned char*> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (bytes > MaxBytes) {
        dropped.push_back(block);
      } else {
        free_.push_back(block);
        kept_ += bytes;
        while (free_.size() > MaxBlocks || kept_ > MaxBytes) {
          kept_ -= BlockBytes(free_.front());
          dropped.push_back(free_.front());
          free_.erase(free_.begin());
        }
      }
    }
    for (unsigned char* b : dropped) std::free(b);
  }

  // The cleanup function of an image over a pooled block.
  static void Release(void* pixels) { Instance().Give(static_cast<unsigned char*>(pixels)); }

  // Never destroyed: an image may outlive every static object and still give its
  // block back at exit.
  static TPixelPool& Instance() {
    static TPixelPool* pool = new TPixelPool;
    return *pool;
  }

 private:
  // The block's size is stored in front of the pixels; the header keeps them aligned.
  static constexpr std::size_t kHeader = 64;
  static std::size_t BlockBytes(const unsigned char* block) { return *reinterpret_cast<const std::size_t*>(block); }
  static std::size_t RoundUp(std::size_t n) { return (n + kHeader - 1) / kHeader * kHeader; }

  std::mutex mutex_;
  std::vector<unsigned char*> free_;  // oldest first
  std::size_t kept_ = 0;
};

}  // namespace

TBitmap::TBitmap() : Canvas(new TCanvas(&image_)) {
  // The image is reached only through the canvas and Image(), which both write what is
  // pending before anyone reads a pixel.
  Canvas->DeferWrites();
}

const QImage& TBitmap::Image() const { return *Canvas->Image(); }

QImage& TBitmap::Image() { return *Canvas->Image(); }

TBitmap::~TBitmap() { delete Canvas; }

void TBitmap::SetWidth(int width) { Resize(width, height_); }

void TBitmap::SetHeight(int height) { Resize(width_, height); }

void TBitmap::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  QImage image;
  if (width > 0 && height > 0) {
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    if (qsizetype(height) > PTRDIFF_MAX / bytesPerLine) throw std::bad_alloc();
    unsigned char* pixels = TPixelPool::Instance().Take(std::size_t(bytesPerLine) * std::size_t(height));
    if (pixels == nullptr) throw std::bad_alloc();
    image = QImage(pixels, width, height, bytesPerLine, QImage::Format_RGB32, &TPixelPool::Release, pixels);
    if (image.isNull()) {
      TPixelPool::Release(pixels);
      throw std::bad_alloc();
    }
  }
  // Assigned in place: the canvas keeps pointing at image_. The new pixels are opaque
  // black, written now or when first needed (a paint blackens them all anyway); what was
  // pending for the old picture goes with it.
  image_ = std::move(image);
  width_ = width;
  height_ = height;
  if (!Canvas->FillDeferred(0xFF000000u) && !image_.isNull()) image_.fill(0xFF000000u);
}
