/*
 * Shows the model's figures and cheat buttons in one window that is built anew each frame. Draw
 * reads the model and a button calls back into it at once, so a change can show in rows read later
 * in the same frame. Between frames the object keeps only its model reference, the smoothed frame
 * time, the visibility and the last result text.
 */
#include "render/debug_overlay.h"

#include <fmt/format.h>
#include <imgui.h>

#include "modules/progression/nodes/progression_node.h"

namespace render {

void DebugOverlay::Draw(double frameMilliseconds) {
  // Runs before the visibility check so that the average is current when the window opens. The
  // first sample is taken whole; after that a 20 ms frame moves an average of 10 ms to 11 ms.
  smoothedMs_ =
      smoothedMs_ <= 0.0 ? frameMilliseconds : smoothedMs_ * 0.9 + frameMilliseconds * 0.1;
  if (!visible_) return;
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(360, 460), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Debug (F1)", &visible_)) {
    // ImGui wants End for every Begin, even one that returned false. EndTable below, by contrast,
    // goes only with a BeginTable that returned true.
    ImGui::End();
    return;
  }
  ImGui::Text("%.0f fps  %.2f ms", smoothedMs_ > 0.0 ? 1000.0 / smoothedMs_ : 0.0, smoothedMs_);
  ImGui::Text("objects %zu  live components %zu", model_.ObjectCount(),
              model_.LiveComponentCount());
  if (const auto queues = model_.TweenQueues()) ImGui::Text("tween queues %zu", *queues);
  ImGui::Text("navigation agents %zu", model_.NavigationAgents());

  float scale = model_.TimeScale();
  if (ImGui::SliderFloat("time scale", &scale, 0.0f, DebugOverlayModel::kMaxTimeScale, "%.2f")) {
    model_.SetTimeScale(scale);
  }
  if (ImGui::Button("Add money")) {
    lastAction_ = model_.AddMoney() ? fmt::format("+{} money", DebugOverlayModel::kMoneyStep)
                                    : "no inventory or currency";
  }
  ImGui::SameLine();
  if (ImGui::Button("Buy next node")) {
    const modules::progression::ProgressionNode* node = model_.BuyNextNode();
    lastAction_ = node != nullptr ? fmt::format("bought {} -> level {}", node->analyticsName,
                                                node->Level().Value())
                                  : "nothing affordable";
  }
  if (!lastAction_.empty()) ImGui::TextUnformatted(lastAction_.c_str());

  const auto boosters = model_.Boosters();
  for (std::size_t i = 0; i < boosters.size(); ++i) {
    // The buttons share the label Boost, so the row number keeps their ids apart. Boost(i) counts
    // live boosters as Boosters() does, so both mean the same one.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Button("Boost")) model_.Boost(i);
    ImGui::SameLine();
    if (boosters[i].active) {
      ImGui::Text("%s  %.0f s left", boosters[i].name.c_str(), boosters[i].secondsLeft);
    } else {
      ImGui::TextUnformatted(boosters[i].name.c_str());
    }
    ImGui::PopID();
  }

  ImGui::Separator();
  const auto rows = model_.Nodes();
  ImGui::Text("nodes %zu", rows.size());
  if (ImGui::BeginTable("nodes", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
    ImGui::TableSetupColumn("node");
    ImGui::TableSetupColumn("level");
    ImGui::TableSetupColumn("next");
    ImGui::TableHeadersRow();
    for (const DebugOverlayModel::NodeRow& row : rows) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(row.name.c_str());
      ImGui::TableNextColumn();
      ImGui::Text("%d / %d%s", row.level, row.maxLevel, row.unlocked ? "" : " (locked)");
      ImGui::TableNextColumn();
      // An empty cost means there is no further upgrade; a blank label arrives from the model as
      // FREE.
      const std::string cost = row.nextCost.empty() ? "max" : row.nextCost;
      if (row.affordable) {
        ImGui::TextColored(ImVec4(0.5f, 1.0f, 0.5f, 1.0f), "%s", cost.c_str());
      } else {
        ImGui::TextUnformatted(cost.c_str());
      }
    }
    ImGui::EndTable();
  }
  ImGui::End();
}

}  // namespace render
