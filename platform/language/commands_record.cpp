// The commands that walk through records.
#include <algorithm>

#include "platform/language/commands.h"
#include "platform/language/interpreter.h"
#include "platform/language/record_scope.h"

namespace norvex {
namespace {

// Visits every record of the scope and leaves their number in _TALLY.
void WalkAndTally(Runtime& runtime, const RecordScope& scope, const std::function<void()>& visit) {
  int count = 0;
  scope.Walk(runtime, [&] {
    visit();
    ++count;
    // True keeps the walk going; Search returns false to stop at the first record.
    return true;
  });
  // This is set after the walk, so expressions evaluated during it still see the count of the
  // command before.
  runtime.DeclarePublic("_TALLY") = count;
}

void Search(Runtime& runtime, const RecordScope& scope) {
  // The visitor refuses to go on at once, so the walk halts on the first record that fits and
  // leaves the work area there. Its result becomes the found flag of the area.
  const bool found = scope.Walk(runtime, [] { return false; });
  AreaFrom(runtime, scope.Area()).SetFound(found);
}

// Each session and work area has a search of its own. Asking for one that was never set creates an
// empty action, which is what Continue tests for.
Action& SearchOfSelectedArea(Runtime& runtime) {
  return runtime.GetInterpreter().searches[{runtime.Session().Id(), runtime.Session().SelectedNumber()}];
}

Action Locate(TokenStream& tokens) {
  RecordScope scope(RecordScope::kAll);
  scope.Read(tokens);
  return [scope](Runtime& runtime) {
    // The search for CONTINUE is stored before the first search runs, under the area selected at
    // that moment. It covers the remainder of the scope, not the scope from its start.
    SearchOfSelectedArea(runtime) = [rest = scope.Remainder()](Runtime& later) { Search(later, rest); };
    Search(runtime, scope);
  };
}

Action Continue(TokenStream&) {
  return [](Runtime& runtime) {
    // This is a copy, because a condition may call code that runs another LOCATE in this area and
    // replaces the stored action while it is running.
    const Action search = SearchOfSelectedArea(runtime);
    if (!search) throw Error("CONTINUE needs a LOCATE before it");
    // Steps off the current record, which would otherwise be found again. At the end of the table
    // there is nothing to step over.
    if (WorkArea& area = AreaFrom(runtime, nullptr); !area.Eof()) area.Skip(1);
    search(runtime);
  };
}

struct Replacement {
  NodePtr field;
  NodePtr value;

  void Apply(Runtime& runtime) const {
    const Value replacement = value->Evaluate(runtime);
    const auto target = field->FindField(runtime);
    if (!target) throw Error("a field of an open cursor is expected before WITH");
    // The field may belong to another area than the one being walked, so the end is tested on the
    // field's own area. There the write is skipped, though the value has been evaluated.
    if (!target->area->Eof()) target->area->Replace(target->column, replacement);
  }
};

Action Replace(TokenStream& tokens) {
  RecordScope scope(RecordScope::kCurrent);
  // ALL may stand before the fields; other scopes and conditions are read after them.
  if (tokens.Is("ALL")) scope.Read(tokens);
  std::vector<Replacement> replacements;
  do {
    const NodePtr field = ExpressionParser(tokens).ParseTarget();
    tokens.Expect("WITH");
    NodePtr value = ReadExpression(tokens);
    // ADDITIVE becomes the sum of the field and the value: a note of "a" with "b" added is
    // replaced by "ab".
    if (tokens.AcceptKeyword("ADDITIVE")) value = MakeCalculation(field, {{Operator::kAdd, value}});
    replacements.push_back({field, value});
  } while (tokens.Accept(","));
  scope.Read(tokens);
  return [scope, replacements](Runtime& runtime) {
    WalkAndTally(runtime, scope, [&] {
      for (const Replacement& replacement : replacements) replacement.Apply(runtime);
    });
  };
}

enum class Statistic { kSum, kAverage, kLowest, kHighest, kDeviation, kVariance };

// One statistic of an expression over the records so far. Nulls do not count.
class Total {
 public:
  Total(Statistic statistic, NodePtr node) : statistic_(statistic), node_(std::move(node)) {}

  void Add(Runtime& runtime) {
    const Value value = node_->Evaluate(runtime);
    if (value.IsNull()) return;
    ++count_;
    if (statistic_ == Statistic::kLowest || statistic_ == Statistic::kHighest) {
      // The sign turns both searches into one for the largest. For the lowest of 5 and 3, the
      // comparison of 3 with 5 is negative, the sign makes it positive, and 3 is kept. The first
      // value is taken without comparing, since the initial 0 is no real value.
      const int sign = statistic_ == Statistic::kLowest ? -1 : 1;
      if (count_ == 1 || sign * Compare(value, total_, TextMatch::kPadded) > 0) total_ = value;
      return;
    }
    total_ = Calculate(Operator::kAdd, total_, value, 0);
    // Keeps the mean and the sum of squared distances in one pass, without storing the values. For
    // 1 and 3, the mean goes from 1 to 2 and the squares from 0 to 2 * (3 - 2) = 2. The second
    // factor must use the updated mean.
    const double distance = value.AsDouble() - mean_;
    mean_ += distance / count_;
    squares_ += distance * (value.AsDouble() - mean_);
  }

  Value Result(int decimals) const {
    // With no values, or only nulls, every statistic is 0, which also avoids dividing by zero.
    if (count_ == 0) return 0;
    const Value spread = Number{squares_};
    switch (statistic_) {
      case Statistic::kAverage: return Calculate(Operator::kDivide, total_, count_, decimals);
      // Divides by the full count, not by one less: the values 1 and 3 have a variance of 2 / 2 =
      // 1.
      case Statistic::kVariance: return Calculate(Operator::kDivide, spread, count_, decimals);
      case Statistic::kDeviation:
        return Calculate(Operator::kPower, Number{squares_ / count_}, Number{0.5}, decimals);
      default: return total_;
    }
  }

 private:
  Statistic statistic_;
  NodePtr node_;
  int count_ = 0;
  Value total_ = 0;
  double mean_ = 0;
  double squares_ = 0;
};

Total ReadCalculation(TokenStream& tokens) {
  using enum Statistic;
  constexpr std::pair<std::string_view, Statistic> kFunctions[] = {{"SUM", kSum},       {"AVG", kAverage},
                                                                   {"MIN", kLowest},    {"MAX", kHighest},
                                                                   {"STD", kDeviation}, {"VAR", kVariance}};
  if (AcceptAny(tokens, {"CNT", "COUNT"})) {
    // The argument is parsed and dropped. Summing the constant 1 counts each record, even one
    // where the argument is null.
    ExpressionParser(tokens).ParseArguments();
    return {kSum, MakeConstant(1)};
  }
  for (const auto& [name, statistic] : kFunctions) {
    if (!tokens.Accept(name)) continue;
    tokens.Expect("(");
    const NodePtr node = ReadExpression(tokens);
    tokens.Expect(")");
    return {statistic, node};
  }
  tokens.Fail("SUM, AVG, CNT, MIN, MAX, STD or VAR");
}

// "[scope] totals [scope] [TO variables | TO ARRAY name] [scope]"
Action ParseTotals(TokenStream& tokens, Total (*readTotal)(TokenStream&)) {
  RecordScope scope(RecordScope::kAll);
  // A RECORD in front is read as the beginning of the totals, not as a scope. After the totals it
  // can be a scope again.
  if (!tokens.IsKeyword("RECORD")) scope.Read(tokens);
  std::vector<Total> totals;
  do {
    totals.push_back(readTotal(tokens));
  } while (tokens.Accept(","));
  scope.Read(tokens);
  const bool toArray = tokens.AcceptKeyword("TO ARRAY");
  const Nodes targets = toArray || tokens.Accept("TO") ? ReadTargets(tokens) : Nodes();
  // Without TO the totals go nowhere and only _TALLY is left. An array is not checked here, as it
  // is sized during the run.
  if (!toArray && !targets.empty() && targets.size() != totals.size())
    throw Error("each total needs one variable");
  scope.Read(tokens);
  return [=](Runtime& runtime) {
    // The action may run again, so each run adds to a fresh copy; adding to the parsed totals
    // would carry sums over.
    std::vector<Total> running = totals;
    WalkAndTally(runtime, scope, [&] {
      for (Total& total : running) total.Add(runtime);
    });
    const int decimals = runtime.GetSettings().decimals;
    if (toArray) {
      const VariablePtr array = targets[0]->MakeVariable(runtime);
      // The array only grows. A larger one keeps its size, and the elements beyond the totals keep
      // their values.
      if (array->Elements().size() < running.size()) array->Dimension(std::ssize(running));
      std::ranges::transform(running, array->Elements().begin(),
                             [&](const Total& total) { return total.Result(decimals); });
    } else {
      for (size_t i = 0; i < targets.size(); ++i) targets[i]->Assign(runtime, running[i].Result(decimals));
    }
  };
}

template <Statistic kStatistic>
Action TotalOfExpressions(TokenStream& tokens) {
  return ParseTotals(tokens, [](TokenStream& list) { return Total(kStatistic, ReadExpression(list)); });
}

Action Count(TokenStream& tokens) {
  // Reads no tokens, since COUNT has no expression: in "COUNT TO n FOR x > 0" the parser goes
  // straight on to TO.
  return ParseTotals(tokens, [](TokenStream&) { return Total(Statistic::kSum, MakeConstant(1)); });
}

constexpr Command kCommands[] = {
    {"LOCATE", Locate},
    {"CONTINUE", Continue},
    {"REPLACE", Replace},
    {"COUNT", Count},
    {"SUM", TotalOfExpressions<Statistic::kSum>},
    {"AVERAGE", TotalOfExpressions<Statistic::kAverage>},
    {"CALCULATE", [](TokenStream& tokens) { return ParseTotals(tokens, ReadCalculation); }},
};

}  // namespace

std::span<const Command> RecordCommands() {
  return kCommands;
}

}  // namespace norvex
