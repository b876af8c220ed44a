// Pixel memory of freed bitmaps, kept for the next bitmap of the same size.
//
// A chart paint creates and frees two bitmaps of the control's size; fresh memory costs
// one page fault per page at its first touch, and the allocator hands large freed blocks
// straight back to the system, so without reuse every paint pays those faults again.
// Bounded in blocks and in bytes; the most recently freed blocks are kept.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

class TPixelPool {
 public:
  static constexpr std::size_t MaxBlocks = 4;
  static constexpr std::size_t MaxBytes = std::size_t(256) << 20;

  TPixelPool() = default;
  ~TPixelPool();
  TPixelPool(const TPixelPool&) = delete;
  TPixelPool& operator=(const TPixelPool&) = delete;

  // A block of at least `bytes` pixel bytes, 64-byte aligned; nullptr when none can be had.
  unsigned char* Take(std::size_t bytes);
  // Takes a block back from Take(); keeps it or frees it.
  void Give(unsigned char* pixels);

  // Bytes and blocks kept for reuse.
  std::size_t KeptBytes() const;
  std::size_t KeptBlocks() const;

  // The pool of the bitmaps. Never destroyed: an image may outlive every static object
  // and still give its block back at exit.
  static TPixelPool& Instance();
  // The cleanup function of an image over a block of Instance().
  static void Release(void* pixels) { Instance().Give(static_cast<unsigned char*>(pixels)); }

 private:
  mutable std::mutex mutex_;
  std::vector<unsigned char*> free_;  // oldest first
  std::size_t kept_ = 0;
};
