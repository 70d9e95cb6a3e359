#pragma once

#include <cstddef>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/dependency_management/kel_locator.h"
#include "engine/math/vec.h"
#include "engine/objects/tracked.h"

namespace engine {
class RectTransform;
class World;
}  // namespace engine
namespace core::mvvm {
class AViewModel;
}
namespace modules::looting {
class ServiceInventory;
}
namespace modules::progression {
struct NodeLevelInfo;
class ProgressionNode;
}  // namespace modules::progression
namespace modules::stacking {
class StackableDefinition;
}

namespace bistro::app {

// What the bot sees of the venue, as a player sees the screen: where the character is
// and what it carries, where goods can be taken and left, where money lies, which pads
// it can pay for and which buttons wait for a tap. Look() takes it fresh for every
// decision from the sets and services the game registers, never by walking the scene, and
// reuses its storage: once the venue's counts settle a look takes nothing from the heap.
class BotView {
 public:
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
    std::string_view name;  // the node's analytics name (content outlives the view)
    // Stood on, it opens the upgrade window, where the step is bought by taps.
    bool opensWindow = false;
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
    std::string_view name;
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

  // Replaces what was seen with what the world shows now.
  void Look(engine::World& world);

  // What the registries hold, for errands that read more than the view: the enabled
  // members of an entity set in the order they joined, and the registered service of a
  // type (nullptr when none is). Neither copies nor walks anything.
  template <class T>
  static const std::vector<engine::Handle<T>>& Members(engine::World& world) {
    return core::dependency_management::KelLocator::Set<T>(world).List();
  }
  template <class T>
  static T* Service(engine::World& world) {
    return core::dependency_management::KelLocator::Single<T>(world).Resolve(true).Get();
  }
  // What a step's price label adds up to: the sum of its cost entries.
  static long long PriceOf(const modules::progression::NodeLevelInfo& step);
  // Where a finger taps to press a rect on screen: its centre (pixels, origin bottom-left).
  static engine::Vec2 TapPoint(const engine::RectTransform& rect);

 private:
  // What a view model's class is to the bot, found once per class instead of cast per look.
  enum class PileRole { kNone, kGoods, kRecycler, kMerger, kBuyer };
  enum class AreaRole {
    kOther,      // read through the properties its view model publishes
    kPad,        // sells a node's step for money
    kWindowPad,  // opens the upgrade window, which sells its node's steps for money
    kAdvertPad,  // sells it for an advert: adverts are for people
    kTill,       // a till of no kind below
    kVenueTill,  // its customers show whether they still have to pay
    kCafeTill,   // its customers carry orders from the counter
  };
  struct Roles {
    PileRole pile = PileRole::kNone;
    AreaRole area = AreaRole::kOther;
  };
  Roles RolesOf(core::mvvm::AViewModel& vm);

  void LookAtPiles(engine::World& world);
  void LookAtFloorAreas(engine::World& world);
  // Adds a pad that sells `step` of `node` (none: nothing more to sell).
  void AddPad(const engine::Vec3& where, const modules::progression::NodeLevelInfo* step,
              const modules::progression::ProgressionNode* node,
              modules::looting::ServiceInventory* inventory, bool opensWindow);
  Station& NextStation(std::vector<Station>& stations, std::size_t& used);

  std::vector<std::pair<const std::type_info*, Roles>> roles_;
};

}  // namespace bistro::app
