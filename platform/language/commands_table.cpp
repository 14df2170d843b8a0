// The commands that open, arrange and move in tables.
#include "platform/files/paths.h"
#include "platform/language/commands.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

// Null when there is no IN clause. Callers store the null and hand it on to AreaFrom() or
// AreaNumberFrom() when the command runs.
NodePtr ReadOptionalArea(TokenStream& tokens) {
  NodePtr area;
  AcceptInClause(tokens, area);
  return area;
}

// "[number | [TAG] name [OF file]] [ASCENDING | DESCENDING]"
struct OrderClause {
  NodePtr tag;
  // Without a value when neither word was given, so that SetOrder() can tell silence from an
  // explicit ASCENDING.
  std::optional<bool> descending;

  // IN is checked first so that it is not taken for a tag when none is named. The file after OF is
  // read only to get past it.
  void ReadTag(TokenStream& tokens) {
    tokens.Accept("TAG");
    if (!tokens.AtEnd() && !tokens.Is("IN")) tag = ReadArea(tokens);
    if (tokens.Accept("OF")) ReadName(tokens);
  }

  bool AcceptDirection(TokenStream& tokens) {
    // Looked at before AcceptAny(), which takes the word and does not tell which one it was.
    const bool down = tokens.IsKeyword("DESCENDING");
    if (!AcceptAny(tokens, {"ASCENDING", "DESCENDING"})) return false;
    descending = down;
    return true;
  }

  // With no tag named the result is still a text, so TagName() passes it on without looking at the
  // tags of the area.
  Value Evaluate(Runtime& runtime) const { return tag ? tag->Evaluate(runtime) : ""; }
};

// Turns a tag given by name or by number into a name. Numbers count from 1 in the order of Tags():
// with three tags, 2 gives tags[1], and 4 or -1 throws. Zero asks for no order. The area is needed
// because the same number means different tags in different areas.
std::string TagName(const WorkArea& area, const Value& tag) {
  if (tag.IsText()) return std::string(Trim(tag.AsText()));
  const int64_t number = WholePart(tag);
  if (number == 0) return "";
  const std::vector<TagInfo> tags = area.Tags();
  if (number < 0 || number > std::ssize(tags)) throw Error("{} has no order {}", area.Alias(), number);
  return tags[number - 1].name;
}

// Serves both as the place where Use() gathers the clauses and as the Action itself: a filled copy
// is stored and its call operator runs the command.
struct UseCommand {
  NodePtr file;
  NodePtr area;
  NodePtr alias;
  OrderClause order;
  bool withData = true;

  // Takes one clause, in whatever order they come, and returns false when none fits, which ends
  // the loop in Use().
  bool AcceptClause(TokenStream& tokens) {
    if (tokens.AcceptKeyword("ALIAS")) {
      alias = ReadName(tokens);
    } else if (tokens.AcceptKeyword("ORDER")) {
      order.ReadTag(tokens);
    } else if (tokens.AcceptKeyword("NODATA")) {
      withData = false;
    } else {
      // The words of the list have no field here: they are accepted and change nothing.
      return AcceptInClause(tokens, area) || order.AcceptDirection(tokens) ||
             AcceptAny(tokens, {"AGAIN", "SHARED", "EXCLUSIVE", "NOUPDATE", "NOREQUERY"});
    }
    return true;
  }

  void operator()(Runtime& runtime) const {
    const std::string name = NameFrom(runtime, file);
    const int number = AreaNumberFrom(runtime, area);
    // USE without a file closes the area, and does nothing if no table is open there.
    if (name.empty()) {
      if (runtime.Session().Find(number)) runtime.Session().Close(number);
      return;
    }
    // Evaluated before the table is opened, so an expression for the order still sees the work
    // areas as they were before the command.
    const Value tag = order.Evaluate(runtime);
    WorkArea& opened = runtime.Use(name, NameFrom(runtime, alias), number, withData);
    // Without ORDER the table stays as Use() of the runtime left it, and is not moved.
    if (!order.tag) return;
    opened.SetOrder(TagName(opened, tag), order.descending);
    // Goes to the first record in the order just set. SET ORDER TO makes no such move.
    opened.GoTop();
  }
};

Action Use(TokenStream& tokens) {
  UseCommand command;
  // In USE IN 2 there is no file, so IN must not be read as its name.
  if (!tokens.AtEnd() && !tokens.Is("IN")) command.file = ReadName(tokens);
  while (command.AcceptClause(tokens)) {
  }
  return command;
}

Action Select(TokenStream& tokens) {
  return [area = ReadArea(tokens)](Runtime& runtime) {
    const int number = AreaNumberFrom(runtime, area);
    runtime.Session().Select(number);
  };
}

// Serves both OPEN DATABASE and SET DATABASE TO. Without a name no database is current any more,
// but none is closed here.
Action SetDatabase(TokenStream& tokens) {
  const NodePtr file = tokens.AtEnd() ? nullptr : ReadName(tokens);
  while (AcceptAny(tokens, {"SHARED", "EXCLUSIVE", "NOUPDATE", "VALIDATE"})) {
  }
  return [file](Runtime& runtime) {
    const std::string name = NameFrom(runtime, file);
    runtime.CurrentDatabase() = name.empty() ? nullptr : runtime.OpenDatabase(name);
  };
}

// Afterwards work area 1 is selected. Databases are closed after the tables of the session, and
// only if the heading asks for it.
template <bool kDatabasesToo>
Action Close(TokenStream& tokens) {
  tokens.Accept("ALL");
  return [](Runtime& runtime) {
    runtime.Session().CloseAll();
    runtime.Session().Select(1);
    if (kDatabasesToo) runtime.CloseDatabases();
  };
}

// For commands that need nothing but a work area; the area is looked up on each run, not while
// parsing.
template <void (WorkArea::*kOperation)()>
Action OnArea(TokenStream& tokens) {
  return [area = ReadOptionalArea(tokens)](Runtime& runtime) { (AreaFrom(runtime, area).*kOperation)(); };
}

// The caller has read the number already, so an IN clause is what may follow. On running, the
// number is evaluated before the area is looked up, so an expression that opens or closes tables
// cannot leave a stale reference.
Action MoveByNumber(const NodePtr& number, TokenStream& tokens, void (WorkArea::*move)(int64_t)) {
  return [number, move, area = ReadOptionalArea(tokens)](Runtime& runtime) {
    const int64_t whole = WholePart(number->Evaluate(runtime));
    (AreaFrom(runtime, area).*move)(whole);
  };
}

// TOP and BOTTOM are tried before an expression is read, which would otherwise take them for
// names. RECORD is optional and adds nothing.
Action Go(TokenStream& tokens) {
  if (tokens.Accept("TOP")) return OnArea<&WorkArea::GoTop>(tokens);
  if (tokens.AcceptKeyword("BOTTOM")) return OnArea<&WorkArea::GoBottom>(tokens);
  tokens.AcceptKeyword("RECORD");
  return MoveByNumber(ReadExpression(tokens), tokens, &WorkArea::GoTo);
}

// SKIP alone and SKIP IN area both move by 1; without the test for IN the word would be read as
// the number.
Action Skip(TokenStream& tokens) {
  return MoveByNumber(tokens.AtEnd() || tokens.Is("IN") ? MakeConstant(1) : ReadExpression(tokens), tokens,
                      &WorkArea::Skip);
}

// The key and the tag are evaluated before the area is looked up. The order is passed to this one
// search; SetOrder() is not called.
Action Seek(TokenStream& tokens) {
  const NodePtr key = ReadExpression(tokens);
  OrderClause order;
  if (tokens.AcceptKeyword("ORDER")) order.ReadTag(tokens);
  return [key, order, area = ReadOptionalArea(tokens)](Runtime& runtime) {
    const Value wanted = key->Evaluate(runtime);
    const Value tag = order.Evaluate(runtime);
    WorkArea& searched = AreaFrom(runtime, area);
    searched.Seek(wanted, TagName(searched, tag));
  };
}

// The order is built in memory, whatever file the command names.
Action IndexOn(TokenStream& tokens) {
  // Kept as text, since MakeFormula() needs the runtime and so has to wait until the command runs.
  const std::string key = ReadExpressionText(tokens);
  NodePtr tag;
  std::string condition;
  OrderClause order;
  bool unique = false;
  while (!tokens.AtEnd()) {
    // TAG and TO are treated alike, and if both are given the later one names the order.
    if (AcceptAny(tokens, {"TAG", "TO"})) {
      tag = ReadName(tokens);
    } else if (tokens.Accept("OF")) {
      ReadName(tokens);
    } else if (tokens.Accept("FOR")) {
      condition = ReadExpressionText(tokens);
    } else if (tokens.AcceptKeyword("UNIQUE")) {
      unique = true;
    } else if (!order.AcceptDirection(tokens) && !AcceptAny(tokens, {"ADDITIVE", "COMPACT", "CANDIDATE"})) {
      break;
    }
  }
  if (!tag) tokens.Fail("TAG");
  return [=](Runtime& runtime) {
    // Without a direction the order is ascending, and the condition stays without a value unless
    // FOR was given. The formulas are made anew on each run.
    OrderDefinition definition{std::string(StemOf(NameFrom(runtime, tag))), runtime.MakeFormula(key),
                               std::nullopt, order.descending.value_or(false), unique};
    if (!condition.empty()) definition.condition = runtime.MakeFormula(condition);
    AreaFrom(runtime, nullptr).AddOrder(std::move(definition));
  };
}

// IN and the direction may come in either order after the tag. The tag is evaluated first and
// turned into a name once the area is known.
Action SetOrder(TokenStream& tokens) {
  OrderClause order;
  NodePtr area;
  order.ReadTag(tokens);
  while (AcceptInClause(tokens, area) || order.AcceptDirection(tokens)) {
  }
  return [order, area](Runtime& runtime) {
    const Value tag = order.Evaluate(runtime);
    WorkArea& ordered = AreaFrom(runtime, area);
    ordered.SetOrder(TagName(ordered, tag), order.descending);
  };
}

// With nothing after TO, no formula is passed on, which takes the filter away.
Action SetFilter(TokenStream& tokens) {
  const std::string filter = tokens.AtEnd() || tokens.Is("IN") ? "" : ReadExpressionText(tokens);
  return [filter, area = ReadOptionalArea(tokens)](Runtime& runtime) {
    AreaFrom(runtime, area)
        .SetFilter(filter.empty() ? std::nullopt : std::optional(runtime.MakeFormula(filter)));
  };
}

// Numbers first, since evaluating a later name might close an earlier work area.
std::vector<WorkArea*> AreasFrom(Runtime& runtime, const Nodes& nodes) {
  std::vector<int> numbers;
  for (const NodePtr& node : nodes) numbers.push_back(AreaNumberFrom(runtime, node));
  std::vector<WorkArea*> areas;
  areas.reserve(numbers.size());
  for (const int number : numbers) areas.push_back(&OpenArea(runtime, number));
  return areas;
}

Action SetRelation(TokenStream& tokens) {
  std::vector<std::pair<std::string, NodePtr>> links;
  // Reads "key INTO area" pairs separated by commas; only the pairs after the first need the
  // comma.
  while (!tokens.AtEnd() && !tokens.Is("IN") && (links.empty() || tokens.Accept(","))) {
    std::string key = ReadExpressionText(tokens);
    tokens.Expect("INTO");
    links.emplace_back(std::move(key), ReadArea(tokens));
  }
  bool additive = tokens.AcceptKeyword("ADDITIVE");
  const NodePtr parent = ReadOptionalArea(tokens);
  // ADDITIVE may stand before or after the IN clause, hence the second look. Unlike ||, the
  // operator |= also takes the word when the first look has found one.
  additive |= tokens.AcceptKeyword("ADDITIVE");
  return [links, parent, additive](Runtime& runtime) {
    // Without ADDITIVE the old relations go first, so the command with no pairs only clears them.
    if (!additive) AreaFrom(runtime, parent).ClearRelations();
    for (const auto& [key, child] : links) {
      // Parent and child are resolved together for each pair, parent at 0 and child at 1, after
      // the formulas of earlier pairs have been made.
      const auto areas = AreasFrom(runtime, {parent, child});
      areas[0]->AddRelation(runtime.MakeFormula(key), *areas[1]);
    }
  };
}

Action EndRelation(TokenStream& tokens) {
  const NodePtr child = ReadArea(tokens);
  return [child, parent = ReadOptionalArea(tokens)](Runtime& runtime) {
    const auto areas = AreasFrom(runtime, {parent, child});
    areas[0]->RemoveRelation(*areas[1]);
  };
}

// With no areas named, SetOneToMany() gets an empty list. The children are resolved before the
// current area is looked up.
Action SetSkip(TokenStream& tokens) {
  Nodes children;
  while (!tokens.AtEnd() && (children.empty() || tokens.Accept(","))) children.push_back(ReadArea(tokens));
  return [children](Runtime& runtime) {
    const auto areas = AreasFrom(runtime, children);
    AreaFrom(runtime, nullptr).SetOneToMany(areas);
  };
}

constexpr Command kCommands[] = {
    {"USE", Use},
    {"SELECT", Select},
    {"OPEN DATABASE", SetDatabase},
    {"SET DATABASE TO", SetDatabase},
    {"CLOSE TABLES", Close<false>},
    {"CLOSE DATABASES", Close<true>},
    {"CLOSE ALL", Close<true>},
    {"GO", Go},
    {"GOTO", Go},
    {"SKIP", Skip},
    {"SEEK", Seek},
    {"APPEND BLANK", OnArea<&WorkArea::AppendBlank>},
    {"INDEX ON", IndexOn},
    {"SET ORDER TO", SetOrder},
    {"SET FILTER TO", SetFilter},
    {"SET RELATION TO", SetRelation},
    {"SET RELATION OFF INTO", EndRelation},
    {"SET SKIP TO", SetSkip},
};

}  // namespace

std::span<const Command> TableCommands() {
  return kCommands;
}

}  // namespace norvex
