/*
 * Checks a stack that can also give up an item from below its top.
 */
#include "core/utils/extractable_stack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::utils::ExtractableStack;

TEST(ExtractableStack, RemovesTheOccurrenceNearestTheBottom) {
  ExtractableStack<std::string> stack;
  for (const char* item : {"a", "b", "a", "c"}) stack.Push(item);
  // Of the two "a" items the lower one goes: a, b, a, c becomes b, a, c.
  EXPECT_TRUE(stack.Remove("a"));
  EXPECT_EQ(stack.Top(), "c");
  EXPECT_EQ(stack.Pop(), "c");
  EXPECT_EQ(stack.Pop(), "a");
  EXPECT_EQ(stack.Pop(), "b");
  EXPECT_TRUE(stack.Empty());
}

TEST(ExtractableStack, EmptyStackYieldsNothing) {
  ExtractableStack<int*> stack;
  // For pointers the empty result is null, the same as a stored null.
  EXPECT_EQ(stack.Peek(), nullptr);
  EXPECT_EQ(stack.Pop(), nullptr);
  int value = 0;
  EXPECT_FALSE(stack.Remove(&value));
  stack.Push(&value);
  EXPECT_FALSE(stack.Empty());
  EXPECT_EQ(stack.Peek(), &value);
  EXPECT_FALSE(stack.Empty());  // Peek leaves it in place
}

}  // namespace
