// The bitmaps' pool of freed pixel memory.
#include "platform/PixelPool.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// The block's size is stored in front of the pixels; the header keeps them aligned.
constexpr std::size_t kHeader = 64;
std::size_t BlockBytes(const unsigned char* block) { return *reinterpret_cast<const std::size_t*>(block); }
std::size_t RoundUp(std::size_t n) { return (n + kHeader - 1) / kHeader * kHeader; }

}  // namespace

TPixelPool::~TPixelPool() {
  for (unsigned char* block : free_) std::free(block);
}

TPixelPool& TPixelPool::Instance() {
  static TPixelPool* pool = new TPixelPool;
  return *pool;
}

unsigned char* TPixelPool::Take(std::size_t bytes) {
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

void TPixelPool::Give(unsigned char* pixels) {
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

std::size_t TPixelPool::KeptBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return kept_;
}

std::size_t TPixelPool::KeptBlocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return free_.size();
}
