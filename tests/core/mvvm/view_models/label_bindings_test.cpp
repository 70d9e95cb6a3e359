/*
 * Tests the text mask used by labels and the two label bindings, one for text and one for colour.
 * FormatMask is checked alone through a table; the binding tests change vm properties and read the
 * TextLabel, which must already be on the item because the bindings do not add one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mvvm/view_models/label/bind_label.h"
#include "core/mvvm/view_models/label/bind_label_color.h"
#include "core/mvvm/view_models/label/format_mask.h"
#include "engine/ui/text_label.h"
#include "tests/core/mvvm/view_models/stock_binding_fixture.h"

namespace core::mvvm::view_models::label {
namespace {

TEST(FormatMaskTest, PutsTheValueInPlaceOfItsPlaceholder) {
  struct Case {
    const char* mask;
    const char* expected;
  };
  // The value is already text, so the format after the colon in {0:N0} has no effect. Doubled
  // braces stand for literal ones: {{0}} becomes {0} and is not filled in.
  const std::vector<Case> cases = {
      {"{0}", "12k"},
      {"x{0}", "x12k"},
      {"{0} / {0}", "12k / 12k"},
      {"{0:N0} coins", "12k coins"},
      {"{{0}} is {0}", "{0} is 12k"},
      {"no placeholder", "no placeholder"},
      {"{1} {0", "{1} {0"},  // slips are shown as written
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMask(c.mask, "12k"), c.expected) << c.mask;
}

class LabelBindingsTest : public StockBindingFixture {};

TEST_F(LabelBindingsTest, LabelShowsTheMaskedTextAndFollowsChanges) {
  auto& text = item.AddComponent<engine::TextLabel>();
  vm.Text.SetValue("3");
  Bind<BindLabel>("Text", [](auto& b) { b.mask = "Level {0}"; });
  EXPECT_EQ(text.Text(), "Level 3");
  vm.Text.SetValue("4");
  EXPECT_EQ(text.Text(), "Level 4");
}

TEST_F(LabelBindingsTest, LabelColourTintsTheLabel) {
  auto& text = item.AddComponent<engine::TextLabel>();
  Bind<BindLabelColor>("Tint");
  vm.Tint.SetValue(engine::kColorRed);
  EXPECT_EQ(text.GetColor(), engine::kColorRed);
}

TEST_F(LabelBindingsTest, WithoutALabelNothingIsAdded) {
  vm.Text.SetValue("5");
  auto& text = Bind<BindLabel>("Text");
  auto& tint = Bind<BindLabelColor>("Tint");
  vm.Tint.SetValue(engine::kColorBlue);
  // A missing label does not invalidate the bindings; they just have nothing to write to.
  EXPECT_TRUE(text.IsValid());
  EXPECT_TRUE(tint.IsValid());
  EXPECT_EQ(item.GetComponent<engine::TextLabel>(), nullptr);
}

}  // namespace
}  // namespace core::mvvm::view_models::label
