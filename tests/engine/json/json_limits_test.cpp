#include "engine/json/json_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(std::size_t depth, const std::string& inner = "") {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += i % 2 == 0 ? "[" : "{\"k\":";
  text += inner.empty() ? "1" : inner;
  for (std::size_t i = depth; i > 0; --i) text += (i - 1) % 2 == 0 ? "]" : "}";
  return text;
}

TEST(JsonLimits, NestingIsCountedOutsideStringsAndCommentsOnly) {
  struct Case {
    const char* what;
    std::string text;
    bool comments;
    std::string problem;  // "" when the text may be parsed
  };
  const std::string tooDeep = "line 1, column 129: nested deeper than 128 levels";
  const Case cases[] = {
      {"at the limit", Nested(kMaxJsonDepth), false, ""},
      {"one beyond", Nested(kMaxJsonDepth + 1), false,
       "line 1, column 385: nested deeper than 128 levels"},
      {"hundreds of thousands of brackets", std::string(300000, '['), false, tooDeep},
      {"brackets in a string", "[\"" + std::string(500, '[') + "\"]", false, ""},
      {"an escaped quote keeps the string open", "[\"\\\"" + std::string(500, '[') + "\"]", false,
       ""},
      {"a backslash before the closing quote ends the string", "[\"\\\\\"," + std::string(300, '['),
       false, "line 1, column 134: nested deeper than 128 levels"},
      {"brackets in comments",
       "// " + std::string(500, '[') + "\n/* " + std::string(500, '{') + " */ [1]", true, ""},
      {"comment markers count when comments are not allowed", "[1] // " + std::string(200, '['),
       false, "line 1, column 136: nested deeper than 128 levels"},
      {"the line and column of the deepest bracket",
       "{\n  \"a\":\n" + std::string(kMaxJsonDepth, '['), false,
       "line 3, column 128: nested deeper than 128 levels"},
      {"larger than the size limit", std::string(kMaxJsonBytes + 1, ' '), false,
       "larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> problem = JsonLimitProblem(c.text, c.comments);
    EXPECT_EQ(problem.value_or(""), c.problem);
  }
}

}  // namespace
}  // namespace engine
