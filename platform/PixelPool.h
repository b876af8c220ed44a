// Pixel memory of freed bitmaps, kept for the next bitmaps of the same size or a little smaller.
//
// A chart paint creates and frees two bitmaps of the control's size; fresh memory costs
// one page fault per page at its first touch, so without reuse every paint would pay
// those faults again. The pool keeps what the sizes being painted need and gives back
// the rest:
//  - a kept block serves a request of its size or smaller down to half its size (the
//    smallest such block goes), so that a control resized by a little, or a run of paints
//    at sizes that keep changing, reuses pages already touched instead of faulting in
//    fresh ones at every paint; the image over it uses the bytes it asked for;
//  - a block is kept only while it could serve one of the last MaxIdleTakes requests:
//    the sizes being painted come back within a few requests (two charts take four
//    blocks per repaint), so blocks sized for a window that has since shrunk to less
//    than half are given back to the system once the paints at the new size have run;
//  - at most MaxBlocks blocks and MaxBytes bytes are kept; beyond that the blocks whose
//    size was asked for least recently go first (then the longest kept).
// Blocks of MapBytes and more are mapped from the system directly, so a block given
// back returns its pages at once, whatever the allocator would keep (its threshold for
// mapping rises with every large block freed, after which large blocks come from the
// heap and stay in the process); those up to PopulateBytes have their pages mapped in
// one call instead of one page fault at a time.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class TPixelPool {
 public:
  static constexpr std::size_t MaxBlocks = 4;
  static constexpr std::size_t MaxBytes = std::size_t(256) << 20;
  static constexpr std::uint64_t MaxIdleTakes = 8;
  static constexpr std::size_t MapBytes = std::size_t(128) << 10;
  static constexpr std::size_t PopulateBytes = std::size_t(8) << 20;

  TPixelPool() = default;
  ~TPixelPool();
  TPixelPool(const TPixelPool&) = delete;
  TPixelPool& operator=(const TPixelPool&) = delete;

  // A block of at least `bytes` pixel bytes, 64-byte aligned, its contents undefined;
  // nullptr when none can be had.
  unsigned char* Take(std::size_t bytes);
  // Takes a block back from Take(); keeps it or gives it back to the system.
  void Give(unsigned char* pixels);

  // What the pool holds for reuse.
  std::size_t KeptBytes() const;
  std::size_t KeptBlocks() const;
  // Blocks obtained from the system so far: a request served from the pool adds none.
  std::uint64_t FreshBlocks() const;

  // The pool of the bitmaps. Never destroyed: an image may outlive every static object
  // and still give its block back at exit.
  static TPixelPool& Instance();
  // An RGB32 image of width x height (both above 0) over a block of Instance(), its
  // pixels undefined; the block goes back when the last copy of the image is gone.
  // Throws std::bad_alloc when the pixels cannot be had.
  static QImage NewImage(int width, int height);

 private:
  // Whether a kept block of blockBytes serves a request for `bytes`: it is large enough
  // and wastes at most half of itself.
  static bool Serves(std::size_t blockBytes, std::size_t bytes);
  // Requests since the last one a block of blockBytes could serve: 0 for the latest
  // request; NotRecent when it could serve none of the last MaxIdleTakes.
  static constexpr std::uint64_t NotRecent = UINT64_MAX;
  std::uint64_t SinceRequested(std::size_t blockBytes) const;
  // Drops the blocks no recent request could use, then the least wanted beyond the
  // bounds; hands them out for freeing outside the lock.
  void Trim(std::vector<unsigned char*>& dropped);
  static void Release(void* pixels);

  mutable std::mutex mutex_;
  std::vector<unsigned char*> free_;  // oldest first
  std::size_t kept_ = 0;
  std::size_t recent_[MaxIdleTakes] = {};  // sizes of the last requests, by takes_ modulo MaxIdleTakes
  std::uint64_t takes_ = 0;
  std::uint64_t fresh_ = 0;
};
