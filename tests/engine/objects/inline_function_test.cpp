/*
 * Checks a callable wrapper that can keep a capture within 32 bytes of its own, and a pool of
 * memory blocks that can back shared pointers. Ownership is watched from outside: the wrapper test
 * reads the use count of a shared token held by the captures, and the pool tests compare the
 * blocks made with the blocks free. A weak pointer shows when the pool itself goes away.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "engine/objects/block_pool.h"
#include "engine/objects/inline_function.h"

namespace engine {
namespace {

using Action = InlineFunction<int(int), 32>;

// A capture that counts how many copies of it are alive, so a leak or a double
// destruction shows.
struct Counted {
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST(InlineFunctionTest, SmallAndLargeCapturesCallMoveAndDieOnce) {
  const auto token = std::make_shared<int>(7);
  std::array<int, 16> big{};  // too large for the 32 bytes kept inside
  big[15] = 100;
  Action small = [token](int x) { return x + *token; };
  Action large = [token, big](int x) { return x + big[15]; };
  // Three owners: the local token and one capture in each of the two wrappers.
  EXPECT_EQ(token.use_count(), 3);
  EXPECT_EQ(small(1), 8);
  EXPECT_EQ(large(1), 101);

  Action moved = std::move(small);
  EXPECT_FALSE(small);
  EXPECT_EQ(moved(2), 9);
  Action movedLarge;
  movedLarge = std::move(large);
  EXPECT_EQ(movedLarge(2), 102);
  EXPECT_EQ(token.use_count(), 3) << "moving copies no capture";

  // Emptying this one drops the count to 2; moving the empty wrapper over movedLarge must then
  // destroy the large capture and drop it to 1.
  moved = nullptr;
  movedLarge = std::move(moved);  // an empty one replaces a full one
  EXPECT_FALSE(movedLarge);
  EXPECT_EQ(token.use_count(), 1) << "each capture died once";
}

TEST(InlineFunctionTest, EmptyOnesStayEmptyAndThrowWhenCalled) {
  const std::function<int(int)> none;
  int (*noPointer)(int) = nullptr;
  // An empty std::function and a null function pointer are objects that could be stored like any
  // callable, so the wrapper has to look inside them to count as empty.
  const Action cases[] = {Action(), Action(nullptr), Action(none), Action(noPointer)};
  for (const Action& action : cases) {
    EXPECT_FALSE(action);
    EXPECT_THROW(action(1), std::bad_function_call);
  }
  const Action wrapped(std::function<int(int)>([](int x) { return -x; }));
  EXPECT_EQ(wrapped(3), -3);
}

TEST(InlineFunctionTest, AMutableCaptureKeepsItsStateBetweenCalls) {
  Action counter = [n = 0](int step) mutable { return n += step; };
  counter(2);
  EXPECT_EQ(counter(3), 5);
}

TEST(BlockPoolTest, BlocksGivenBackAreHandedOutAgainBeforeNewOnesAreMade) {
  BlockPool pool(48, 2);
  EXPECT_EQ(pool.MadeCount(), 2u);
  void* a = pool.Take();
  void* b = pool.Take();
  EXPECT_NE(a, b);
  void* c = pool.Take();  // the pool grows
  const std::size_t made = pool.MadeCount();
  // How far the pool grows is left open; the count is remembered so that the later takes can be
  // shown to add nothing.
  EXPECT_GT(made, 2u);
  pool.Give(a);
  pool.Give(b);
  // A set, because the order in which free blocks come back is not part of the promise.
  const std::set<void*> again{pool.Take(), pool.Take()};
  EXPECT_EQ(again, (std::set<void*>{a, b}));
  EXPECT_EQ(pool.MadeCount(), made);
  for (void* block : again) pool.Give(block);
  pool.Give(c);
  EXPECT_EQ(pool.FreeCount(), pool.MadeCount());
}

TEST(BlockPoolTest, ASharedPointerFromThePoolKeepsItAliveAndReturnsItsBlock) {
  struct Payload {
    std::array<char, 24> bytes{};
  };
  std::weak_ptr<BlockPool> weakPool;
  std::shared_ptr<Payload> survivor;
  {
    // The block has to hold the payload together with the shared pointer's bookkeeping, which
    // allocate_shared places in one allocation.
    auto pool = std::make_shared<BlockPool>(128, 1);
    weakPool = pool;
    auto first = std::allocate_shared<Payload>(PoolAllocator<Payload>(pool));
    first.reset();
    EXPECT_EQ(pool->FreeCount(), pool->MadeCount()) << "its block came back";
    survivor = std::allocate_shared<Payload>(PoolAllocator<Payload>(pool));
    EXPECT_EQ(pool->MadeCount(), 1u) << "the block was used again";
  }
  EXPECT_FALSE(weakPool.expired()) << "the pool lives while something made from it does";
  survivor.reset();
  EXPECT_TRUE(weakPool.expired());
}

}  // namespace
}  // namespace engine
