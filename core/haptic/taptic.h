#pragma once

namespace sdk {
class Vibrator;
}

namespace core::haptic {

// The device layer the haptic service plays its patterns on; `tapticOn` switches it off.
class Taptic {
 public:
  bool tapticOn = true;

  void Light(sdk::Vibrator& vibrator) const;
  void Medium(sdk::Vibrator& vibrator) const;
  void Heavy(sdk::Vibrator& vibrator) const;
  void Selection(sdk::Vibrator& vibrator) const;
  void Success(sdk::Vibrator& vibrator) const;
  void Warning(sdk::Vibrator& vibrator) const;
  void Failure(sdk::Vibrator& vibrator) const;
};

}  // namespace core::haptic
