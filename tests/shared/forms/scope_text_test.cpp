/*
 * Checks, row by row, how SplitScopeText divides a scope text into its for and while conditions.
 */
#include "shared/forms/scope_text.h"

#include <gtest/gtest.h>

#include <array>

namespace norvex::test {
namespace {

TEST(ScopeText, SplitsAtWholeLowerCaseKeywordsOutsideQuotes) {
  // Each row holds the text, its for condition and its while condition. A lone for keeps the blank
  // after it, but with both keywords the parts are trimmed. A second while empties both, and an
  // unclosed quote hides the keywords behind it.
  const std::array<const char*, 3> cases[] = {
      {"for a > 1", " a > 1", ""},
      {"x while(a)", "", "x (a)"},
      {"for a while b", "a", "b"},
      {"all while b for a", "a", "b"},
      {"for forecast > before_ while meanwhile", "forecast > before_", "meanwhile"},
      {"for o.for > éfor + for_1", " o.for > éfor + for_1", ""},
      {R"(for a $ "for it's" while b $ 'a while' + [for])", R"(a $ "for it's")", "b $ 'a while' + [for]"},
      {"for a = 'open while b", " a = 'open while b", ""},
      {"FOR x for a while b", "x for a", "b"},
      {"for while", "", ""},
      {"FOR a", "", ""},
      {"for a while b while c", "", ""},
      {"", "", ""},
  };
  for (const auto& [text, forCondition, whileCondition] : cases) {
    EXPECT_EQ(SplitScopeText(text).forCondition, forCondition) << text;
    EXPECT_EQ(SplitScopeText(text).whileCondition, whileCondition) << text;
  }
}

}  // namespace
}  // namespace norvex::test
