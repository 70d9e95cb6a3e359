#pragma once

namespace engine {

struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// The display the game draws on: its size in pixels and the area not covered by notches
// and rounded corners. Headless runs use a phone-like portrait screen.
class Screen {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Dpi() const { return dpi_; }
  const PixelRect& SafeArea() const { return safeArea_; }

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    safeArea_ = PixelRect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  }
  void SetSafeArea(const PixelRect& area) { safeArea_ = area; }
  void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  int width_ = 1080;
  int height_ = 2340;
  float dpi_ = 440.0f;
  PixelRect safeArea_{0.0f, 0.0f, 1080.0f, 2340.0f};
};

}  // namespace engine
