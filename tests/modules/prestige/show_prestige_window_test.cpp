/*
 * Checks that raising a venue's prestige node opens the window with the played venue's levels and
 * income tiers. The fixture gives each venue a node and three tiers, puts the model and the
 * component that reacts to upgrades on one object, and then opens the map. The tests upgrade
 * nodes, run a frame and read the model's data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "modules/prestige/show_prestige_window_on_node_upgraded.h"
#include "modules/prestige/ui_prestige_window_model.h"
#include "tests/modules/levels_map/map_world.h"

namespace modules::prestige {
namespace {

using levels_map::data::PassiveIncomeData;

PassiveIncomeData Tier(int capacity) {
  PassiveIncomeData tier;
  tier.capacity = capacity;
  return tier;
}

// Two venues bought, the first one played; each with a prestige node and three tiers.
class ShowPrestigeWindowTest : public ::testing::Test {
 protected:
  ShowPrestigeWindowTest() {
    for (std::size_t i = 0; i < map_.datas.size(); ++i) {
      auto node = std::make_unique<progression::ProgressionNode>();
      node->upgrades.resize(4);
      node->initialLevel = 1;
      node->Level().SetValue(1);
      // The handle points at the node itself, so moving the unique_ptr into prestige_ below leaves
      // it valid.
      map_.datas[i]->_prestigeNode = engine::Handle<progression::ProgressionNode>(node.get());
      const int base = 1000 * static_cast<int>(i + 1);
      // The first venue gets 1000, 1500 and 2000, the second 2000, 3000 and 4000. Level 1 stands
      // for the first tier.
      map_.datas[i]->_passiveIncomeLevels = {Tier(base), Tier(base * 3 / 2), Tier(base * 2)};
      prestige_.push_back(std::move(node));
    }
    engine::GameObject& window = map_.World().CreateObject("PrestigeWindow");
    model_ = &window.AddComponent<UiPrestigeWindowModel>();
    window.AddComponent<ShowPrestigeWindowOnNodeUpgraded>();
    map_.Open();
    map_.Frames(1);
  }
  // Empties the handles while the nodes still exist. The map is declared after prestige_, so it is
  // also destroyed before them.
  ~ShowPrestigeWindowTest() override {
    for (auto& data : map_.datas) data->_prestigeNode = {};
  }

  std::vector<std::unique_ptr<progression::ProgressionNode>> prestige_;
  levels_map::testing::MapWorld map_{{{1, 1}}, 0};
  UiPrestigeWindowModel* model_ = nullptr;
};

TEST_F(ShowPrestigeWindowTest, RaisingAnyVenuesPrestigeShowsWhatThePlayedVenueGains) {
  EXPECT_FALSE(model_->Visible.Value());
  prestige_[0]->Upgrade(false);
  // The window is read after a frame because a node reports its upgrade at the end of one.
  map_.Frames(1);
  ASSERT_TRUE(model_->Visible.Value());
  ASSERT_TRUE(model_->Data.Value().has_value());
  const PrestigeWindowData first = *model_->Data.Value();
  EXPECT_EQ(first.CurrentPrestigeLevel, 2);
  EXPECT_EQ(first.PreviousPrestigeLevel, 1);
  EXPECT_EQ(first.CurrentIncomeData.capacity, 1500);
  EXPECT_EQ(first.PreviousIncomeData.capacity, 1000);

  model_->Close.Emit();
  EXPECT_FALSE(model_->Visible.Value());
  // The other venue's raise opens the window too, with the played venue's tiers.
  prestige_[1]->Upgrade(false);
  map_.Frames(1);
  ASSERT_TRUE(model_->Visible.Value());
  EXPECT_EQ(model_->Data.Value()->CurrentPrestigeLevel, 2);
  // The second venue's own tier at level 2 would be 3000, so 1500 proves that the played venue's
  // data is shown.
  EXPECT_EQ(model_->Data.Value()->CurrentIncomeData.capacity, 1500);
}

TEST_F(ShowPrestigeWindowTest, PastTheLastTierTheRowsStayAtTheLastOne) {
  // Three upgrades go from level 1 to 4, but there are only three tiers. Level 4 falls back to the
  // third, and the previous level 3 is the third itself, so both read 2000.
  for (int i = 0; i < 3; ++i) prestige_[0]->Upgrade(false);
  map_.Frames(1);
  ASSERT_TRUE(model_->Data.Value().has_value());
  EXPECT_EQ(model_->Data.Value()->CurrentPrestigeLevel, 4);
  EXPECT_EQ(model_->Data.Value()->CurrentIncomeData.capacity, 2000);
  EXPECT_EQ(model_->Data.Value()->PreviousIncomeData.capacity, 2000);
}

}  // namespace
}  // namespace modules::prestige
