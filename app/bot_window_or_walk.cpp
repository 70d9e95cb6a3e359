/*
 * Compares two ways of buying one step: price rules first, then seconds, where a tie walks.
 */
#include "app/bot_window_or_walk.h"

namespace bistro::app {

bool WindowOrWalk::BuyCard() const {
  if (!cardSellsPadsStep || cardPrice > padPrice) return false;
  const double walkSeconds = walkSpeed > 0.0f ? static_cast<double>(padMetres / walkSpeed) : 0.0;
  return kWindowSeconds < walkSeconds + standSeconds;
}

}  // namespace bistro::app
