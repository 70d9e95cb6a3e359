/*
 * Builds the tab buttons and the cards of the shown tab. ShowTab stores the list in Content, which
 * the buttons follow for their focus, and Rebuild then replaces the header and card objects with
 * new ones for whatever is unlocked. A sale arrives through Purchased, which schedules a delayed
 * Rebuild. Separately, OnUpdate passes each tab's readiness to its badge, using readiness objects
 * that are made on first demand and then kept.
 */
#include "modules/progression/model_ui_level_progression.h"

#include <algorithm>

#include "engine/world/world.h"
#include "modules/progression/model_level_progression_tab.h"
#include "modules/progression/progression_card.h"

namespace modules::progression {

const core::mvvm::PropertyTable& ModelUILevelProgression::Table() {
  static const core::mvvm::PropertyTable table =
      core::mvvm::PropertyTable(&AViewModel::Table())
          .Add("TitleLabel", &ModelUILevelProgression::TitleLabel)
          .Add("TitleColor", &ModelUILevelProgression::TitleColor)
          .Add("TitleIcon", &ModelUILevelProgression::TitleIcon)
          .Add("ChannelBuy", &ModelUILevelProgression::ChannelBuy);
  return table;
}

const DataProgressionCardList* ModelUILevelProgression::GetTabInfo(int index) const {
  // Nullptr therefore means either an index out of range or a tab slot without a list.
  if (index < 0 || index >= TabCount()) return nullptr;
  return tabs[static_cast<std::size_t>(index)].Get();
}

void ModelUILevelProgression::OnStart() {
  CreateTabs();
}

void ModelUILevelProgression::CreateTabs() {
  // OnStart and ShowTab both call this in either order; the flag keeps the later call from adding
  // a second set of buttons. Entries added to `tabs` afterwards get no button.
  if (tabsCreated_) return;
  tabsCreated_ = true;
  for (const auto& info : tabs) {
    engine::GameObject* parent = tabsGroup.Get();
    engine::GameObject& object = tabPrefab.Get() != nullptr
                                     ? GetWorld().Instantiate(*tabPrefab.Get(), parent)
                                     : GetWorld().CreateObject("Tab", parent);
    auto* tab = object.GetComponent<ModelLevelProgressionTab>();
    // The prefab may already carry the view model; adding one only when it is missing keeps a
    // single one per button.
    if (tab == nullptr) tab = &object.AddComponent<ModelLevelProgressionTab>();
    tab->Init(info, *this);
    tabModels_.emplace_back(tab);
  }
}

void ModelUILevelProgression::ShowTab(int index) {
  if (index < 0 || index >= TabCount()) return;
  ShowTab(tabs[static_cast<std::size_t>(index)]);
}

void ModelUILevelProgression::ShowTab(const engine::Handle<DataProgressionCardList>& list) {
  // The window may open before the first frame of the list.
  CreateTabs();
  // Content must be set before Rebuild, which reads the list from it. Showing the same list again
  // still rebuilds it, so newly unlocked cards appear.
  Content.SetValue(list);
  Rebuild();
}

void ModelUILevelProgression::ClearCards() {
  for (const auto& handle : cards_) {
    if (engine::GameObject* object = handle.Get()) {
      // Hidden at once: the rebuilt list takes its place in the same frame.
      object->SetActive(false);
      GetWorld().Destroy(*object);
    }
  }
  cards_.clear();
}

engine::GameObject& ModelUILevelProgression::Spawn(const engine::Handle<engine::Template>& prefab,
                                                   const char* name) {
  engine::GameObject* parent = listParent.Get() != nullptr ? listParent.Get() : &Owner();
  engine::GameObject& object = prefab.Get() != nullptr
                                   ? GetWorld().Instantiate(*prefab.Get(), parent)
                                   : GetWorld().CreateObject(name, parent);
  // ClearCards finds objects only through `cards_`, so a header or card made without Spawn would
  // survive the next rebuild.
  cards_.emplace_back(&object);
  return object;
}

void ModelUILevelProgression::Rebuild() {
  // Cleared before the null check, so an empty Content leaves no cards of the previous tab behind.
  ClearCards();
  const DataProgressionCardList* list = Content.Value().Get();
  if (list == nullptr) return;
  TitleLabel.SetValue(list->titleLabel);
  TitleColor.SetValue(list->titleColor);
  TitleIcon.SetValue(list->titleIcon);
  for (const DataProgressionCardGroup& group : list->groups) {
    // A locked group loses its header and cards together. Cards of an unlocked group are tested
    // one by one, so a header can stand with no cards under it.
    if (!group.IsUnlocked()) continue;
    engine::GameObject& headerObject = Spawn(headerPrefab, "Header");
    auto* header = headerObject.GetComponent<ProgressionHeader>();
    if (header == nullptr) header = &headerObject.AddComponent<ProgressionHeader>();
    header->HeaderLabel.SetValue(group.headerLabel);
    header->HeaderColor.SetValue(group.headerColor);
    for (const DataProgressionCard& data : group.cards) {
      if (!data.IsUnlocked()) continue;
      engine::GameObject& cardObject = Spawn(cardPrefab, "Card");
      auto* card = cardObject.GetComponent<ProgressionCard>();
      if (card == nullptr) card = &cardObject.AddComponent<ProgressionCard>();
      card->Init(data, this);
    }
  }
}

void ModelUILevelProgression::Purchased() {
  ChannelBuy.Emit();
  // One waiting rebuild serves the sales made before it runs: with sales at 0 s and 0.05 s, the
  // list is rebuilt once, about 0.1 s after the first, and shows both. ChannelBuy still fires for
  // each sale.
  if (refreshPending_) return;
  refreshPending_ = true;
  StartTask(RefreshLater());
}

engine::Task<> ModelUILevelProgression::RefreshLater() {
  auto wait = engine::WaitRealSeconds(kRefreshDelaySeconds);
  co_await wait;
  // Cleared before the rebuild, so that a later sale can schedule another one.
  refreshPending_ = false;
  Rebuild();
}

bool ModelUILevelProgression::Ready(const DataProgressionCardList* list) {
  if (list == nullptr) return false;
  // Entries are matched by list, not by tab index, so two tabs with the same list share one.
  for (const std::unique_ptr<CardListReadiness>& readiness : readiness_) {
    if (readiness->List() == list) return readiness->Ready();
  }
  // The search recovers the tab's handle, from which the readiness object is made; the raw pointer
  // alone does not give it. A list that is not a tab is asked directly and nothing is kept for it.
  const auto tab = std::ranges::find_if(
      tabs, [list](const engine::Handle<DataProgressionCardList>& t) { return t.Get() == list; });
  if (tab == tabs.end()) return list->AnyReady();
  return readiness_.emplace_back(std::make_unique<CardListReadiness>(*tab))->Ready();
}

bool ModelUILevelProgression::AnyReady() {
  // Stops at the first ready tab, so the readiness objects of later tabs may not exist yet after
  // this call.
  return std::ranges::any_of(tabs, [this](const engine::Handle<DataProgressionCardList>& tab) {
    return Ready(tab.Get());
  });
}

void ModelUILevelProgression::OnUpdate() {
  for (const auto& handle : tabModels_) {
    if (ModelLevelProgressionTab* tab = handle.Get()) tab->AnyReady.SetValue(Ready(tab->TabInfo()));
  }
}

}  // namespace modules::progression
