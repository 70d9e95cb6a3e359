#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

// Blocks of one size handed out again once given back, for objects that are made and
// dropped every frame: once the pool has as many blocks as are ever alive at once, making
// one takes nothing from the heap. The blocks are freed with the pool.
class BlockPool {
 public:
  // Blocks of `blockSize` bytes aligned for any type; `warm` of them are made at once.
  BlockPool(std::size_t blockSize, std::size_t warm);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  std::size_t BlockSize() const { return blockSize_; }
  void* Take();
  void Give(void* block) noexcept;

  // Blocks made over the pool's life, and those free now.
  std::size_t MadeCount() const { return made_; }
  std::size_t FreeCount() const { return free_.size(); }

 private:
  void Grow(std::size_t count);

  std::size_t blockSize_;
  std::size_t made_ = 0;
  std::vector<void*> free_;  // reserved for every block made, so giving back never grows it
};

// An allocator drawing single objects that fit from a shared BlockPool (larger requests
// go to the heap). Each copy keeps the pool alive, so what it made may outlive its maker,
// as a shared pointer made with std::allocate_shared does.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;

  explicit PoolAllocator(std::shared_ptr<BlockPool> pool) noexcept : pool_(std::move(pool)) {}
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) noexcept  // NOLINT(google-explicit-constructor)
      : pool_(other.Pool()) {}

  T* allocate(std::size_t n) {
    if (Fits(n)) return static_cast<T*>(pool_->Take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (Fits(n)) {
      pool_->Give(p);
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }

  const std::shared_ptr<BlockPool>& Pool() const noexcept { return pool_; }
  template <class U>
  bool operator==(const PoolAllocator<U>& other) const noexcept {
    return pool_ == other.Pool();
  }

 private:
  bool Fits(std::size_t n) const noexcept {
    return n == 1 && sizeof(T) <= pool_->BlockSize() &&
           alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  }

  std::shared_ptr<BlockPool> pool_;
};

}  // namespace engine
