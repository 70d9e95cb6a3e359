#pragma once

#include <string>

namespace render {

// A message the player must see once, in a small window of its own until it is closed
// (drawn with Dear ImGui, inside an ImGui frame).
class NoticeWindow {
 public:
  NoticeWindow(std::string title, std::string text)
      : title_(std::move(title)), text_(std::move(text)), visible_(!text_.empty()) {}

  bool Visible() const { return visible_; }
  void Draw();

 private:
  std::string title_;
  std::string text_;
  bool visible_;
};

}  // namespace render
