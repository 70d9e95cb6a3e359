#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {
class World;
}
namespace modules::stacking {
class StackableDefinition;
}

namespace bistro::app {

// What the bot sees of the venue, as a player sees the screen: where the character is
// and what it carries, where goods can be taken and left, where money lies, which pads
// it can pay for and which buttons wait for a tap. Taken fresh for every decision.
struct BotView {
  using Definition = const modules::stacking::StackableDefinition*;

  struct Pile {
    engine::Vec3 position{0.0f};
    Definition definition = nullptr;
    int amount = 0;
    int freeSlots = 0;
  };
  struct Pad {
    engine::Vec3 position{0.0f};
    long long price = 0;  // the sum of the next step's cost entries
    bool affordable = false;
    std::string name;
  };
  struct Spot {
    engine::Vec3 position{0.0f};
    bool needed = false;
  };
  // A station that takes goods from a stack standing at it.
  struct Station {
    engine::Vec3 position{0.0f};
    std::vector<Definition> takes;  // kinds it takes one by one (a buyer's, a merger's partners)
    std::vector<Definition> pairs;  // kinds a merger lays on a free cell, best brought in twos
    std::vector<Definition> ready;  // finished goods a stack standing there picks up next
  };
  struct Button {
    engine::Vec2 screen{0.0f};
    std::string name;
  };

  bool hasPlayer = false;
  engine::Vec3 player{0.0f};
  int carried = 0;
  int capacity = 0;
  std::vector<Definition> carriedKinds;

  std::vector<Pile> pickups;    // piles that give goods to a stack standing at them
  std::vector<Pile> drops;      // piles that take goods of their kind from a stack
  std::vector<Pile> recyclers;  // bins that take the kinds they list (definition: none = any)
  std::vector<Station> mergers;
  std::vector<Station> buyers;
  std::vector<engine::Vec3> money;
  std::vector<Pad> pads;
  std::vector<Spot> tills;  // serving spots; `needed` while customers wait there for a server
  std::vector<Spot> desks;  // cashier desks; `needed` while a hired cashier sleeps on a queue
  int seats = 0;            // tables customers may sit at
  int freeSeats = 0;        // of those, neither taken nor dirty
  int dirtySeats = 0;       // waiting for their garbage to be taken away
  std::vector<Button> buttons;

  bool Carries(Definition definition) const;
  int CarriedOf(Definition definition) const;

  static BotView Look(engine::World& world);
};

}  // namespace bistro::app
