#pragma once

namespace sdk {

enum class BannerSize { kStandard };
enum class BannerPosition { kBottom, kTop };

// The banner slot of the stand-in: loaded once asked, visible while shown after loading.
class Banner {
 public:
  void Load(BannerSize size, BannerPosition position) {
    loaded_ = true;
    size_ = size;
    position_ = position;
  }
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }

  bool Loaded() const { return loaded_; }
  bool Visible() const { return loaded_ && shown_; }
  BannerSize Size() const { return size_; }
  BannerPosition Position() const { return position_; }

 private:
  bool loaded_ = false;
  bool shown_ = false;
  BannerSize size_ = BannerSize::kStandard;
  BannerPosition position_ = BannerPosition::kBottom;
};

}  // namespace sdk
