// The bitmaps' pool of freed pixel memory.
#include "platform/PixelPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>

namespace {

// The block's size is stored in front of the pixels; the header keeps them aligned.
constexpr std::size_t kHeader = 64;
std::size_t BlockBytes(const unsigned char* block) { return *reinterpret_cast<const std::size_t*>(block); }
std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }
std::size_t PageBytes() {
  static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every block comes from its allocator, which checks accesses.
constexpr bool kMayMap = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMayMap = false;
#else
constexpr bool kMayMap = true;
#endif
#else
constexpr bool kMayMap = true;
#endif

// Whether a block of `bytes` pixel bytes is mapped, and how much is mapped for it.
bool Mapped(std::size_t bytes) { return kMayMap && bytes >= TPixelPool::MapBytes - kHeader; }
std::size_t MappedBytes(std::size_t bytes) { return RoundUp(bytes + kHeader, PageBytes()); }

unsigned char* NewBlock(std::size_t bytes) {
  if (bytes > SIZE_MAX - kHeader - PageBytes()) return nullptr;
  void* block = nullptr;
  if (Mapped(bytes)) {
    // Populated at once up to PopulateBytes: a bitmap of that size is written all over in
    // its first paint, and one call that maps every page costs a fraction of a page fault
    // per page. Larger blocks fault their pages in as they are written: parts of a huge
    // bitmap may never be.
    const int populate = bytes <= TPixelPool::PopulateBytes ? MAP_POPULATE : 0;
    block = mmap(nullptr, MappedBytes(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (block == MAP_FAILED) return nullptr;
  } else {
    block = std::aligned_alloc(kHeader, RoundUp(bytes + kHeader, kHeader));
    if (block == nullptr) return nullptr;
  }
  *static_cast<std::size_t*>(block) = bytes;
  return static_cast<unsigned char*>(block);
}

void FreeBlock(unsigned char* block) {
  const std::size_t bytes = BlockBytes(block);
  if (Mapped(bytes))
    munmap(block, MappedBytes(bytes));
  else
    std::free(block);
}

}  // namespace

TPixelPool::~TPixelPool() {
  for (unsigned char* block : free_) FreeBlock(block);
}

TPixelPool& TPixelPool::Instance() {
  static TPixelPool* pool = new TPixelPool;
  return *pool;
}

void TPixelPool::Release(void* pixels) { Instance().Give(static_cast<unsigned char*>(pixels)); }

QImage TPixelPool::NewImage(int width, int height) {
  const qsizetype bytesPerLine = qsizetype(width) * 4;
  if (width <= 0 || height <= 0 || qsizetype(height) > PTRDIFF_MAX / bytesPerLine) throw std::bad_alloc();
  unsigned char* pixels = Instance().Take(std::size_t(bytesPerLine) * std::size_t(height));
  if (pixels == nullptr) throw std::bad_alloc();
  QImage image(pixels, width, height, bytesPerLine, QImage::Format_RGB32, &Release, pixels);
  if (image.isNull()) {
    Release(pixels);
    throw std::bad_alloc();
  }
  return image;
}

unsigned char* TPixelPool::Take(std::size_t bytes) {
  std::vector<unsigned char*> dropped;
  unsigned char* block = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    recent_[takes_ % MaxIdleTakes] = bytes;
    ++takes_;
    // The smallest kept block that serves the request; of equal ones the latest kept.
    auto best = free_.rend();
    for (auto it = free_.rbegin(); it != free_.rend(); ++it)
      if (Serves(BlockBytes(*it), bytes) && (best == free_.rend() || BlockBytes(*it) < BlockBytes(*best))) best = it;
    if (best != free_.rend()) {
      block = *best;
      kept_ -= BlockBytes(block);
      free_.erase(std::next(best).base());
    }
    Trim(dropped);
  }
  for (unsigned char* b : dropped) FreeBlock(b);
  if (block == nullptr) {
    block = NewBlock(bytes);
    if (block == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    ++fresh_;
  }
  return block + kHeader;
}

void TPixelPool::Give(unsigned char* pixels) {
  unsigned char* block = pixels - kHeader;
  std::vector<unsigned char*> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (BlockBytes(block) > MaxBytes) {
      dropped.push_back(block);
    } else {
      free_.push_back(block);
      kept_ += BlockBytes(block);
      Trim(dropped);
    }
  }
  for (unsigned char* b : dropped) FreeBlock(b);
}

bool TPixelPool::Serves(std::size_t blockBytes, std::size_t bytes) {
  return blockBytes >= bytes && blockBytes - bytes <= bytes;
}

std::uint64_t TPixelPool::SinceRequested(std::size_t blockBytes) const {
  const std::uint64_t known = std::min<std::uint64_t>(takes_, MaxIdleTakes);
  for (std::uint64_t k = 0; k < known; ++k)
    if (Serves(blockBytes, recent_[(takes_ - 1 - k) % MaxIdleTakes])) return k;
  return NotRecent;
}

void TPixelPool::Trim(std::vector<unsigned char*>& dropped) {
  const auto drop = [&](std::size_t index) {
    kept_ -= BlockBytes(free_[index]);
    dropped.push_back(free_[index]);
    free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(index));
  };
  for (std::size_t k = free_.size(); k-- > 0;)
    if (SinceRequested(BlockBytes(free_[k])) == NotRecent) drop(k);
  while (free_.size() > MaxBlocks || kept_ > MaxBytes) {
    std::size_t least = 0;
    for (std::size_t k = 1; k < free_.size(); ++k)
      if (SinceRequested(BlockBytes(free_[k])) > SinceRequested(BlockBytes(free_[least]))) least = k;
    drop(least);
  }
}

std::size_t TPixelPool::KeptBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return kept_;
}

std::size_t TPixelPool::KeptBlocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return free_.size();
}

std::uint64_t TPixelPool::FreshBlocks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fresh_;
}
