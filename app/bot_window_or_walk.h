#pragma once

namespace bistro::app {

// Whether the bot buys the step of the pad it is about to walk to from the progression
// window instead, judged as a player would. The window sells the pads' steps at their
// prices; reaching the pad takes the walk there and the stand on it, and that time is money
// not earned. At equal prices the money lost and the time taken rank the ways alike, so the
// card wins when it costs no more and the window's taps take less time than walk and stand.
//
// Only the step the bot was going for is bought this way: the window changes how a purchase
// is made, never which purchase comes next, so money saved for a station, a hire or the
// next venue is never spent on another card meanwhile.
struct WindowOrWalk {
  // Open, pick the tab, buy and close, half a second apart, and the camera's fly-to over the
  // bought thing that some purchases play before the joystick moves again.
  static constexpr double kWindowSeconds = 4.0;

  long long cardPrice = 0;
  bool cardSellsPadsStep = false;  // the card's node is the pad's
  long long padPrice = 0;
  float padMetres = 0.0f;  // the walk to the pad
  float walkSpeed = 1.0f;  // metres per second
  double standSeconds = 0.0;

  bool BuyCard() const;
};

}  // namespace bistro::app
