/*
 * Checks how single fields are quoted, then how a table joins them into lines and saves the same
 * text to disk.
 */
#include "app/csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace bistro::app {
namespace {

// Commas, quotes, line breaks and spaces at either end force quoting, while inner spaces do not.
// Inner quotes are doubled, so a lone quote becomes four.
TEST(CsvTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"1234.5", "1234.5"},
      {"cafe money", "cafe money"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"carriage\rreturn", "\"carriage\rreturn\""},
      {" padded", "\" padded\""},
      {"padded ", "\"padded \""},
      {"\"", "\"\"\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(CsvTest, TableWritesItsHeaderThenRowsFillingShortOnes) {
  CsvTable table({"seed", "status", "note"});
  table.AddRow({"1", "ok", "fine, mostly"});
  // Two values under three columns: the missing note becomes an empty field, hence the trailing
  // comma expected below.
  table.AddRow({"2", "failed (exit code 2)"});
  EXPECT_EQ(table.Rows(), 2u);
  const std::string expected =
      "seed,status,note\n"
      "1,ok,\"fine, mostly\"\n"
      "2,failed (exit code 2),\n";
  EXPECT_EQ(table.Text(), expected);

  const test_support::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(table.Write(dir / "t.csv", error)) << error;
  // Binary mode keeps line endings untranslated, so the bytes are compared as written.
  std::ifstream in(dir / "t.csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), expected);
  // The parent directory does not exist, so the write must fail and name the file.
  EXPECT_FALSE(table.Write(dir / "missing" / "t.csv", error));
  EXPECT_NE(error.find("t.csv: cannot be written"), std::string::npos) << error;
}

}  // namespace
}  // namespace bistro::app
