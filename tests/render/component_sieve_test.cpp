#include "render/component_sieve.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace render {
namespace {

struct Drawable : engine::Component {};
struct Audible : engine::Component {};
struct Both : Drawable {};
// Many unrelated types, so that the sieve's table has to grow while it is read.
template <std::size_t N>
struct Other : engine::Component {};

using Sieve = ComponentSieve<Drawable, Audible>;

template <std::size_t... N>
void AddOthers(std::vector<std::unique_ptr<engine::Component>>& out, std::index_sequence<N...>) {
  (out.push_back(std::make_unique<Other<N>>()), ...);
}

TEST(ComponentSieveTest, EveryTypeKeepsItsOwnKindsAsTheTableGrows) {
  std::vector<std::unique_ptr<engine::Component>> components;
  components.push_back(std::make_unique<Drawable>());
  components.push_back(std::make_unique<Audible>());
  components.push_back(std::make_unique<Both>());
  AddOthers(components, std::make_index_sequence<150>{});
  const std::array<std::uint32_t, 3> expected{Sieve::Bit<Drawable>(), Sieve::Bit<Audible>(),
                                              Sieve::Bit<Drawable>()};
  const Sieve sieve;
  // Twice over: the first look works each answer out, the second reads what was kept
  // after every growth of the table.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < components.size(); ++i) {
      const std::uint32_t want = i < expected.size() ? expected[i] : 0u;
      EXPECT_EQ(sieve.Of(*components[i]), want) << "component " << i << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace render
