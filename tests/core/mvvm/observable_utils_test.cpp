/*
 * Checks ConnectPref, which ties an ObservableData to one key of a preference store. Connecting
 * loads the stored value, or the given default when the key is absent or unreadable, and writes
 * the result back; from then on a listener on the observable stores its changes. The tests use
 * MemoryPrefs to see the exact stored kind and to count writes, taking the count around the
 * connecting write where it matters. Values that cannot be read are moved to the key with
 * ".damaged" appended and reported as a warning.
 */
#include "core/mvvm/observable_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/memory_prefs.h"

namespace core::mvvm {

// Stands for values stored as JSON text. The equality operator lets ObservableData recognise an
// unchanged record and lets the tests compare whole records.
struct ShelfRecord {
  std::vector<std::string> guids;
  int count = 0;
  bool operator==(const ShelfRecord&) const = default;
};
// Generates the JSON conversions, which are found through the record's namespace, so the macro has
// to stay in it. A field missing from this list would not be stored.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ShelfRecord, guids, count)

enum class Look { kPlain, kFancy };

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::MemoryPrefs;
using engine::PrefValue;

TEST(ConnectPref, BoolWithTrueDefaultAndNoKeyStoresOne) {
  MemoryPrefs prefs;
  ObservableData<bool> flag(false);
  ObservableUtils::ConnectPref(prefs, flag, "flag", true);
  EXPECT_TRUE(flag.Value());
  // A bool is stored as the integer 1 or 0. The default true replaces the false the observable was
  // built with.
  EXPECT_EQ(prefs.GetValue("flag"), PrefValue(1));
  flag.SetValue(false);
  EXPECT_EQ(prefs.GetValue("flag"), PrefValue(0));
}

TEST(ConnectPref, BoolIsTrueForAnyPositiveInteger) {
  MemoryPrefs prefs;
  prefs.SetInt("flag", 5);
  ObservableData<bool> flag(false);
  ObservableUtils::ConnectPref(prefs, flag, "flag", false);
  EXPECT_TRUE(flag.Value());
  // The stored 5 reads as true, and the write made on connecting turns it into 1.
  EXPECT_EQ(prefs.GetValue("flag"), PrefValue(1));
}

TEST(ConnectPref, StoredIntReachesEarlierListenersAndIsWrittenBack) {
  MemoryPrefs prefs;
  prefs.SetInt("Current", 7);
  ObservableData<int> level(0);
  std::vector<int> seen;
  auto sub = level.Subscribe([&](const int& v) { seen.push_back(v); });
  const int writesBefore = prefs.WriteCount();
  ObservableUtils::ConnectPref(prefs, level, "Current", 0);
  EXPECT_EQ(level.Value(), 7);
  // The 0 comes from Subscribe and the 7 from loading, so listeners registered before the
  // connection see the loaded value as an ordinary change.
  EXPECT_EQ(seen, (std::vector<int>{0, 7}));
  // Connecting writes exactly once, even though the key already holds the same 7.
  EXPECT_EQ(prefs.WriteCount(), writesBefore + 1);
  EXPECT_EQ(prefs.GetValue("Current"), PrefValue(7));
}

TEST(ConnectPref, EachKindHasItsStoredForm) {
  MemoryPrefs prefs;
  ObservableData<float> speed(0.0f);
  ObservableData<std::string> name;
  ObservableData<Look> look(Look::kPlain);
  ObservableData<double> precise(0.0);
  ObservableUtils::ConnectPref(prefs, speed, "speed", 1.5f);
  ObservableUtils::ConnectPref(prefs, name, "name", std::string("Bob"));
  ObservableUtils::ConnectPref(prefs, look, "look", Look::kFancy);
  ObservableUtils::ConnectPref(prefs, precise, "precise", 0.25);
  EXPECT_EQ(prefs.GetValue("speed"), PrefValue(1.5f));
  EXPECT_EQ(prefs.GetValue("name"), PrefValue(std::string("Bob")));
  // An enum is stored as the text of its number: kFancy is the second enumerator, so "1". A double
  // is stored as text too, while a float keeps its native kind.
  EXPECT_EQ(prefs.GetValue("look"), PrefValue(std::string("1")));
  EXPECT_EQ(prefs.GetValue("precise"), PrefValue(std::string("0.25")));

  ObservableData<Look> again(Look::kPlain);
  // Both the start value and the default are kPlain, so kFancy can only come from the store.
  ObservableUtils::ConnectPref(prefs, again, "look", Look::kPlain);
  EXPECT_EQ(again.Value(), Look::kFancy);
}

TEST(ConnectPref, EqualValueIsNotRewritten) {
  MemoryPrefs prefs;
  ObservableData<int> coins(0);
  ObservableUtils::ConnectPref(prefs, coins, "coins", 3);
  // Taken after connecting, because connecting itself writes.
  const int writes = prefs.WriteCount();
  coins.SetValue(3);
  EXPECT_EQ(prefs.WriteCount(), writes);
  coins.SetValue(4);
  EXPECT_EQ(prefs.WriteCount(), writes + 1);
}

TEST(ConnectPref, EmptyRecordStoresNullAndReadsBackEmpty) {
  MemoryPrefs prefs;
  {
    ObservableData<std::optional<ShelfRecord>> shelf;
    ObservableUtils::ConnectPref(prefs, shelf, "shelf", std::optional<ShelfRecord>());
    EXPECT_FALSE(shelf.Value().has_value());
    EXPECT_EQ(prefs.GetString("shelf", ""), "null");
  }
  // Starts filled, so ending up empty shows that connecting replaced the record.
  ObservableData<std::optional<ShelfRecord>> next(ShelfRecord{{"g"}, 1});
  ObservableUtils::ConnectPref(prefs, next, "shelf", std::optional<ShelfRecord>());
  EXPECT_FALSE(next.Value().has_value());
}

TEST(ConnectPref, TouchAfterModifyRewritesTheWholeRecord) {
  MemoryPrefs prefs;
  ObservableData<ShelfRecord> shelf;
  ObservableUtils::ConnectPref(prefs, shelf, "shelf", ShelfRecord{{"a"}, 1});
  shelf.Modify([](ShelfRecord& r) { r.guids.push_back("b"); });
  // Parsed before comparing, since key order and spacing in the stored text do not matter.
  EXPECT_EQ(nlohmann::json::parse(prefs.GetString("shelf", "")),
            nlohmann::json::parse(R"({"guids":["a","b"],"count":1})"));

  ObservableData<ShelfRecord> reread;
  ObservableUtils::ConnectPref(prefs, reread, "shelf", ShelfRecord{});
  EXPECT_EQ(reread.Value(), (ShelfRecord{{"a", "b"}, 1}));
}

TEST(ConnectPref, UnreadableStoredValueIsKeptAsideAndTheValueStaysPersisted) {
  struct Case {
    const char* what;
    PrefValue stored;
  };
  // Three ways to fail: text that does not parse, valid JSON whose "guids" is a number instead of
  // an array, and an integer where text is expected.
  const Case cases[] = {
      {"not JSON", PrefValue(std::string("{oops"))},
      {"JSON of another shape", PrefValue(std::string(R"({"guids":3})"))},
      {"another kind", PrefValue(12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefs prefs;
    // Picks the setter matching the held type, so that 12 enters the store as an integer and the
    // others as text.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int>) prefs.SetInt("shelf", v);
          if constexpr (std::is_same_v<V, std::string>) prefs.SetString("shelf", v);
        },
        c.stored);
    LogCapture log;
    ObservableData<ShelfRecord> shelf;
    ObservableUtils::ConnectPref(prefs, shelf, "shelf", ShelfRecord{{"d"}, 2});
    EXPECT_EQ(shelf.Value(), (ShelfRecord{{"d"}, 2}));
    // The copy kept aside preserves the kind as well as the content: 12 stays an integer.
    EXPECT_EQ(prefs.GetValue("shelf.damaged"), c.stored);
    ASSERT_EQ(log.AtLevel(LogLevel::kWarning).size(), 1u);
    EXPECT_NE(log.AtLevel(LogLevel::kWarning)[0].message.find("\"shelf\""), std::string::npos);

    shelf.Modify([](ShelfRecord& r) { r.count = 9; });
    ObservableData<ShelfRecord> reread;
    ObservableUtils::ConnectPref(prefs, reread, "shelf", ShelfRecord{});
    // The key itself works normally again after the failure: the change to 9 was stored, otherwise
    // the default count 0 would appear.
    EXPECT_EQ(reread.Value().count, 9);
  }
}

TEST(ConnectPref, StoredJsonNestedTooDeeplyIsKeptAsideUnparsed) {
  MemoryPrefs prefs;
  const std::string deep =
      R"({"guids":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  prefs.SetString("shelf", deep);
  LogCapture log;
  ObservableData<ShelfRecord> shelf;
  ObservableUtils::ConnectPref(prefs, shelf, "shelf", ShelfRecord{{"d"}, 2});
  EXPECT_EQ(shelf.Value(), (ShelfRecord{{"d"}, 2}));
  EXPECT_EQ(prefs.GetValue("shelf.damaged"), PrefValue(deep));
  // The object is depth 1 and its opening text takes 9 columns, so the bracket in column 10 is
  // depth 2. Depth 129, the first beyond 128, is reached in column 9 + 128 = 137.
  EXPECT_EQ(log.CountStartingWith(LogLevel::kWarning,
                                  "Stored preference \"shelf\" could not be read "
                                  "(line 1, column 137: nested deeper than 128"),
            1);
}

TEST(ConnectPref, NativeKeyOfAnotherKindIsKeptAside) {
  MemoryPrefs prefs;
  // The text looks like a number but is not converted: an int key needs a stored integer, so the
  // default 1 is used.
  prefs.SetString("coins", "12");
  LogCapture log;
  ObservableData<int> coins(0);
  ObservableUtils::ConnectPref(prefs, coins, "coins", 1);
  EXPECT_EQ(coins.Value(), 1);
  EXPECT_EQ(prefs.GetValue("coins.damaged"), PrefValue(std::string("12")));
  EXPECT_EQ(prefs.GetValue("coins"), PrefValue(1));
  EXPECT_EQ(log.AtLevel(LogLevel::kWarning).size(), 1u);
}

TEST(ConnectPref, WriterStoresTheCurrentValueAfterAReentrantChange) {
  MemoryPrefs prefs;
  ObservableData<int> value(0);
  auto bump = value.Subscribe([&](const int& v) {
    if (v == 1) value.SetValue(2);
  });
  // Connected after bump, so the writer runs behind it in each pass. On a set to 1, bump sets 2
  // and the nested pass stores 2; then the outer pass reaches the writer with the old 1. Storing
  // that argument would leave 1, so the writer has to store the current value.
  ObservableUtils::ConnectPref(prefs, value, "value", 0);
  value.SetValue(1);
  EXPECT_EQ(value.Value(), 2);
  EXPECT_EQ(prefs.GetValue("value"), PrefValue(2));
}

TEST(ConnectPref, ConnectingAgainReplacesTheWriterAndDisconnectStopsIt) {
  MemoryPrefs prefs;
  ObservableData<int> value(0);
  ObservableUtils::ConnectPref(prefs, value, "value", 0);
  ObservableUtils::ConnectPref(prefs, value, "value", 0);
  // The second connection with the same key replaces the writer instead of adding one, so the next
  // set causes one write and not two.
  EXPECT_EQ(value.ListenerCount(), 1u);
  const int writes = prefs.WriteCount();
  value.SetValue(5);
  EXPECT_EQ(prefs.WriteCount(), writes + 1);

  ObservableUtils::DisconnectPref(value, "value");
  value.SetValue(6);
  EXPECT_EQ(prefs.GetValue("value"), PrefValue(5));
}

TEST(ConnectPref, StoreDestroyedFirstIsNotWritten) {
  auto prefs = std::make_unique<MemoryPrefs>();
  ObservableData<int> value(0);
  ObservableUtils::ConnectPref(*prefs, value, "value", 0);
  // The observable outlives the store here, so its writer has to notice that the store is gone. It
  // then logs a warning and writes nothing.
  prefs.reset();
  LogCapture log;
  value.SetValue(1);  // must not reach the freed store
  EXPECT_EQ(log.CountStartingWith(LogLevel::kWarning, "Preference \"value\" not stored"), 1);
}

}  // namespace
}  // namespace core::mvvm
