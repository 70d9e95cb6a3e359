/*
 * Draws a titled message with an OK button while visible_ is set; the button and the window's
 * close box both clear it.
 */
#include "render/notice_window.h"

#include <imgui.h>

namespace render {

void NoticeWindow::Draw() {
  if (!visible_) return;
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(ImVec2(viewport->WorkPos.x + viewport->WorkSize.x * 0.5f,
                                 viewport->WorkPos.y + viewport->WorkSize.y * 0.4f),
                          ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(viewport->WorkSize.x * 0.8f, 0.0f), ImGuiCond_Appearing);
  if (ImGui::Begin(title_.c_str(), &visible_,
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::TextWrapped("%s", text_.c_str());
    if (ImGui::Button("OK")) visible_ = false;
  }
  // Dear ImGui needs End after every Begin, even one that returned false.
  ImGui::End();
}

}  // namespace render
