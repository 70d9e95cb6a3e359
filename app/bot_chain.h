#pragma once

#include <vector>

#include "app/bot_hands.h"
#include "app/bot_view.h"

namespace engine {
class World;
}
namespace modules::levels_map::data {
class CafeData;
}

namespace bistro::app {

// The bot's part in the chain of venues, played through taps like the rest: it buys the
// next venue as soon as it can pay for it, presses the new venue's popup, opens the map
// now and then to take the income of the venues it left (doubled by an advert when one is
// ready) and takes the daily gift whenever it is ready. It finds every screen through the
// services and sets the game registers.
class BotChain {
 public:
  // Game seconds between visits to the map.
  static constexpr double kMapEverySeconds = 240.0;
  static constexpr double kMapRetrySeconds = 5.0;
  // A tap waits this long after the last, so that the screen can answer it.
  static constexpr double kTapPause = 0.5;
  // Seconds the map is given to fade in and show its displays, or a window to open after
  // its tap, before the bot looks.
  static constexpr double kMapSettleSeconds = 2.0;
  // And a venue's window to fill in its income.
  static constexpr double kWindowSettleSeconds = 1.0;

  // Called with every look before the bot chooses: true when it took the look (tapped, or
  // waits on a screen of the chain); otherwise it may have narrowed the view's pads to the
  // one that buys the next venue.
  bool Act(engine::World& world, BotView& view, BotHands& hands, double now);

 private:
  bool Tap(BotHands& hands, engine::Vec2 screen, double now);
  bool OnPopup(engine::World& world, BotHands& hands, double now);
  bool OnMap(engine::World& world, BotHands& hands, double now);
  bool OnVenueWindow(engine::World& world, BotHands& hands, double now);
  bool OpenMap(engine::World& world, BotHands& hands, double now);
  bool TakeGift(engine::World& world, BotHands& hands, double now);
  static void PreferVenuePad(engine::World& world, BotView& view);

  double lastTap_ = -10.0;
  double nextMapAt_ = kMapEverySeconds;
  // The gift waits until the venue has been set going.
  double nextGiftAt_ = kMapEverySeconds;
  double mapSince_ = -1.0;     // game time the map was first seen up; below 0 while hidden
  double windowSince_ = -1.0;  // the same for a venue's window
  // The venues whose windows this visit of the map has opened.
  std::vector<const modules::levels_map::data::CafeData*> seen_;
};

}  // namespace bistro::app
