#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace render {

// The little pictures the canvas and the venue draw for sprite names: coins, banknotes, stars,
// hearts, gems, locks, arrows, play buttons, dots, rounded panels, soft glows, sparkles,
// badges, gifts, the settings' speaker, note, vibration and gear, a close cross, the
// customers' speech bubble and their no-seat, checkout and leaving signs, and the goods
// they order (buns, dough, patties, burgers, hot dogs, combos), and the joystick's ring and
// knob, made at start-up
// so that no art files are needed. A name is matched by the words in it ("icon_coin",
// "CoinBig"); a name with no picture is drawn as a rounded panel in a colour of its own,
// so that different sprites still look different.
class IconSet {
 public:
  enum class Shape : int {
    kSolid,
    kRounded,
    kDot,
    kCoin,
    kBanknote,
    kStar,
    kHeart,
    kGem,
    kLock,
    kArrow,
    kPlay,
    kGlow,
    kSparkle,
    kBadge,
    kGift,
    kSpeaker,
    kNote,
    kVibrate,
    kGear,
    kCross,
    kNoSeat,
    kCheckout,
    kExit,
    kBubble,
    kBun,
    kDough,
    kPatty,
    kBurger,
    kHotdog,
    kCombo,
    kRing,
    kKnob,
    kCount
  };
  static constexpr int kCell = 64;

  struct Icon {
    Shape shape = Shape::kSolid;
    engine::Color tint = engine::kColorWhite;  // multiplied into the element's colour
  };

  IconSet();

  static Icon Find(std::string_view spriteName);
  // An image without a sprite is drawn as what its object is called ("Star", "Glow",
  // "Badge"), or as a flat rectangle when the name names no picture.
  static Icon ForUnnamedImage(std::string_view objectName);
  // Whether the words of a name ("icon_coin", "BadgeGlow") name one of the pictures.
  static bool NamesAPicture(std::string_view name);
  // The margin of a rounded panel's cell that holds its corners, in cell pixels: panels are
  // stretched between their corners, which keep their size.
  static constexpr float kRoundedCorner = 16.0f;

  // The atlas: one cell per shape in a row, RGBA, rows from the top.
  int Width() const { return kCell * static_cast<int>(Shape::kCount); }
  int Height() const { return kCell; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // The texture coordinates of a shape's cell (u0, v0, u1, v1), v from the top.
  static void CellUv(Shape shape, float& u0, float& v0, float& u1, float& v1);

 private:
  std::vector<std::uint8_t> pixels_;
};

}  // namespace render
