/*
 * Builds expression nodes for LIKE, BETWEEN, IN, EXISTS and scalar subqueries. Each Make function
 * moves its operand nodes into a closure, which evaluates them against the Runtime whenever the
 * node is evaluated. The three forms that hold a query share Subquery, which runs it, lets a
 * digest function reduce the rows to a set, a value or a flag, and keeps that answer. Comparisons
 * follow SQL's three-valued logic, with null for unknown.
 */
#include "platform/query/predicates.h"

#include <algorithm>
#include <unordered_set>

#include "platform/query/execution.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex::sql {
namespace {

// Offsets count bytes but move by whole characters. With "abcbd" and "a%bd", "%" first takes
// nothing, and "b" matches but "d" meets "c". "%" then takes "b", then "bc", after which "bd"
// matches to the end of both.
bool IsLike(std::string_view text, std::string_view pattern, std::optional<char32_t> escape) {
  size_t inText = 0;
  size_t inPattern = 0;
  // After a mismatch, the last "%" takes one more character and the rest is tried again.
  size_t textAfterPercent = 0;
  size_t patternAfterPercent = 0;
  while (inText < text.size() || inPattern < pattern.size()) {
    if (inPattern < pattern.size()) {
      char32_t wanted = NextCharacter(pattern, inPattern);
      // An escape at the very end of the pattern has nothing to escape and stands for itself.
      const bool escaped = wanted == escape && inPattern < pattern.size();
      if (escaped) wanted = NextCharacter(pattern, inPattern);
      if (wanted == '%' && !escaped) {
        textAfterPercent = inText;
        patternAfterPercent = inPattern;
        continue;
      }
      // Reading the character moves inText even on a mismatch. "_" relies on that, and after a
      // failure inText is set anew below.
      if (inText < text.size() && (NextCharacter(text, inText) == wanted || (wanted == '_' && !escaped)))
        continue;
    }
    // The offset after a "%" is at least 1, so 0 means that none was met. Once the last "%" has
    // taken the whole text, there is nothing left to try.
    if (patternAfterPercent == 0 || textAfterPercent == text.size()) return false;
    NextCharacter(text, textAfterPercent);
    inText = textAfterPercent;
    inPattern = patternAfterPercent;
  }
  return true;
}

std::optional<char32_t> EscapeCharacter(Runtime& runtime, const NodePtr& escape) {
  if (!escape) return std::nullopt;
  const Value text = escape->Evaluate(runtime);
  if (CharacterCount(text.AsText()) != 1) throw Error("ESCAPE takes one character");
  size_t offset = 0;
  return NextCharacter(text.AsText(), offset);
}

// A subquery and what `digest` has made of its rows.
template <typename Answer>
class Subquery {
 public:
  Subquery(std::shared_ptr<Query> query, Answer (*digest)(Rows&))
      : query_(std::move(query)), digest_(digest) {}

  Answer& Get(Runtime& runtime) const {
    // A correlated query may answer differently for each outer row, so its kept answer is replaced
    // at every call, and references to the earlier one then see the new one.
    if (!answer_ || std::ranges::any_of(query_->selects, &Select::correlated)) {
      Rows rows = RunQuery(runtime, *query_);
      answer_ = digest_(rows);
    }
    return *answer_;
  }

 private:
  std::shared_ptr<Query> query_;
  Answer (*digest_)(Rows&);
  // Mutable because the closures that hold a Subquery see it as const.
  mutable std::optional<Answer> answer_;
};

struct ValueSet {
  KeyIndex values{{TextMatch::kShorter}};
  bool empty = true;
  bool hasNull = false;
};

// Every row is entered under number 0, as only whether a search finds anything matters.
ValueSet SetOf(Rows& rows) {
  ValueSet set{.empty = rows.empty()};
  std::unordered_set<std::string> texts;
  for (Row& row : rows) {
    set.hasNull = set.hasNull || row[0].IsNull();
    // Finding a text gathers all its matches, so each is entered once.
    if (row[0].IsText() && !texts.insert(row[0].AsText()).second) continue;
    set.values.Add(std::move(row), 0);
  }
  return set;
}

Value OnlyValueOf(Rows& rows) {
  if (rows.size() > 1) throw Error("the subquery gives more than one row");
  return rows.empty() ? Null{} : std::move(rows[0][0]);
}

bool HasRows(Rows& rows) {
  return !rows.empty();
}

}  // namespace

NodePtr MakeLike(NodePtr text, NodePtr pattern, NodePtr escape) {
  return MakeNode([text = std::move(text), pattern = std::move(pattern),
                   escape = std::move(escape)](Runtime& runtime) -> Value {
    const Value value = text->Evaluate(runtime);
    const Value wanted = pattern->Evaluate(runtime);
    if (value.IsNull() || wanted.IsNull()) return Null{};
    const auto escapeCharacter = EscapeCharacter(runtime, escape);
    // The trimmed try lets trailing blanks differ. The untrimmed one is needed where a blank must
    // count: "a " fits "a_" only before it is trimmed.
    return IsLike(TrimRight(value.AsText()), TrimRight(wanted.AsText()), escapeCharacter) ||
           IsLike(value.AsText(), wanted.AsText(), escapeCharacter);
  });
}

NodePtr MakeBetween(NodePtr value, NodePtr low, NodePtr high) {
  return MakeNode([value = std::move(value), low = std::move(low), high = std::move(high)](Runtime& runtime) {
    const Value tested = value->Evaluate(runtime);
    const Value above =
        Test(Comparison::kGreaterOrEqual, tested, low->Evaluate(runtime), TextMatch::kShorter);
    const Value below = Test(Comparison::kLessOrEqual, tested, high->Evaluate(runtime), TextMatch::kShorter);
    // False on either side outweighs null: 5 BETWEEN NULL AND 3 is false, but 5 BETWEEN NULL AND 9
    // is null.
    return above.IsTrue() || below == Value(false) ? below : above;
  });
}

// Stops at the first equal candidate, so later ones are not evaluated. Without a match, a null
// comparison makes the result null: 2 IN (1, NULL) is null, not false.
NodePtr MakeIn(NodePtr value, Nodes candidates) {
  return MakeNode([value = std::move(value), candidates = std::move(candidates)](Runtime& runtime) -> Value {
    const Value wanted = value->Evaluate(runtime);
    bool unknown = false;
    for (const NodePtr& candidate : candidates) {
      const Value equal = Test(Comparison::kEqual, wanted, candidate->Evaluate(runtime), TextMatch::kShorter);
      if (equal.IsTrue()) return true;
      unknown = unknown || equal.IsNull();
    }
    return unknown ? Value(Null{}) : Value(false);
  });
}

NodePtr MakeExists(std::shared_ptr<Query> query) {
  return MakeNode(
      [subquery = Subquery(std::move(query), HasRows)](Runtime& runtime) { return subquery.Get(runtime); });
}

NodePtr MakeIn(NodePtr value, std::shared_ptr<Query> query) {
  return MakeNode(
      [value = std::move(value), subquery = Subquery(std::move(query), SetOf)](Runtime& runtime) -> Value {
        const Value wanted = value->Evaluate(runtime);
        ValueSet& set = subquery.Get(runtime);
        if (!set.values.Find({&wanted, 1}).empty()) return true;
        // An empty set gives false even for a null value. Otherwise a null on either side leaves a
        // missing match unknown.
        return !set.empty && (set.hasNull || wanted.IsNull()) ? Value(Null{}) : Value(false);
      });
}

NodePtr MakeScalar(std::shared_ptr<Query> query) {
  // The closure returns a copy, so the kept answer can serve the next evaluation.
  return MakeNode([subquery = Subquery(std::move(query), OnlyValueOf)](Runtime& runtime) {
    return subquery.Get(runtime);
  });
}

}  // namespace norvex::sql
