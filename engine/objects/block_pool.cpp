#include "engine/objects/block_pool.h"

namespace engine {

BlockPool::BlockPool(std::size_t blockSize, std::size_t warm)
    : blockSize_(blockSize == 0 ? 1 : blockSize) {
  Grow(warm);
}

BlockPool::~BlockPool() {
  // Every block is back by now: whatever was made from the pool kept it alive.
  for (void* block : free_) ::operator delete(block);
}

void* BlockPool::Take() {
  if (free_.empty()) Grow(made_ == 0 ? 8 : made_);
  void* block = free_.back();
  free_.pop_back();
  return block;
}

void BlockPool::Give(void* block) noexcept {
  free_.push_back(block);
}

void BlockPool::Grow(std::size_t count) {
  free_.reserve(made_ + count);
  for (std::size_t i = 0; i < count; ++i) free_.push_back(::operator new(blockSize_));
  made_ += count;
}

}  // namespace engine
