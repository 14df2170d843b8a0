/*
 * Builds the statements that steer a program as closures over clause text and blocks. Lazily and
 * FromAction wrap a clause in a LazySource, whose Get hands back the parsed form when the
 * statement runs. Running a block yields a Flow: Loop absorbs the values that concern a loop,
 * while kReturn travels outward through the enclosing statements. Errors take another path:
 * AtPlace turns an Error into a LocatedError, the one type that RunGuarded offers to the handlers
 * of a TRY.
 */
#include "platform/language/control.h"

#include "platform/language/classes.h"
#include "platform/language/commands.h"
#include "platform/language/format.h"
#include "platform/language/interpreter.h"
#include "platform/language/macros.h"
#include "platform/language/object.h"
#include "platform/language/record_scope.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

// Remembers how long the prefix of what() is, so that Message can give the bare text. The 2 counts
// the ": " in between: with the place "main" the prefix has 6 characters.
class LocatedError : public Error {
 public:
  LocatedError(std::string_view place, std::string_view message)
      : Error("{}: {}", place, message), placeLength_(place.size() + 2) {}
  std::string_view Message() const { return std::string_view(what()).substr(placeLength_); }

 private:
  size_t placeLength_;
};

template <typename Action>
auto AtPlace(const std::string& place, const Action& action) {
  try {
    return action();
  } catch (const LocatedError&) {
    // LocatedError derives from Error, so this clause has to come first. It keeps the innermost
    // place; otherwise nested statements would pile up their places in the message.
    throw;
  } catch (const Error& error) {
    throw LocatedError(place, error.what());
  }
}

// A clause that `read` must take whole.
template <typename Read>
auto Lazily(std::string_view clause, Read read) {
  return LazySource<std::invoke_result_t<Read, TokenStream&>>(clause, [read](std::string_view source) {
    TokenStream tokens(source);
    auto parsed = read(tokens);
    // Tokens that `read` leaves over are an error, so a reader has to take optional trailing words
    // itself.
    tokens.ExpectEnd();
    return parsed;
  });
}

Value ValueOf(Runtime& runtime, const LazySource<NodePtr>& expression) {
  return (*expression.Get(runtime))->Evaluate(runtime);
}

Statement FromAction(LazySource<Action> action) {
  return [action = std::move(action)](Runtime& runtime) {
    (*action.Get(runtime))(runtime);
    return Flow::kNext;
  };
}

// Runs the passes of a loop and remembers how the last one ended.
class Loop {
 public:
  Loop(Runtime& runtime, const Block& body) : runtime_(runtime), body_(body) {}

  // Whether the loop goes on.
  bool Pass() {
    // Counted here, so that a pass over an empty body counts as well.
    runtime_.GetInterpreter().CountStep();
    flow_ = RunBlock(runtime_, body_);
    return flow_ == Flow::kNext || flow_ == Flow::kLoop;
  }
  // Just a return is handed outward. However else the loop ended, the block around it goes on with
  // its next statement.
  Flow Outcome() const { return flow_ == Flow::kReturn ? Flow::kReturn : Flow::kNext; }

 private:
  Runtime& runtime_;
  const Block& body_;
  Flow flow_ = Flow::kNext;
};

struct ForClause {
  NodePtr counter;
  NodePtr first;
  NodePtr last;
  NodePtr step;
};

ForClause ReadFor(TokenStream& tokens) {
  ForClause clause{ExpressionParser(tokens).ParseTarget()};
  tokens.Expect("=");
  clause.first = ReadExpression(tokens);
  tokens.Expect("TO");
  clause.last = ReadExpression(tokens);
  clause.step = tokens.Accept("STEP") ? ReadExpression(tokens) : MakeConstant(1);
  return clause;
}

std::pair<NodePtr, NodePtr> ReadForEach(TokenStream& tokens) {
  const NodePtr element = ExpressionParser(tokens).ParseTarget();
  SkipType(tokens);
  tokens.Expect("IN");
  return {element, ReadExpression(tokens)};
}

struct CatchClause {
  NodePtr target;
  NodePtr condition;
};

CatchClause ReadCatch(TokenStream& tokens) {
  const NodePtr target = tokens.Accept("TO") ? ExpressionParser(tokens).ParseTarget() : nullptr;
  return {target, tokens.Accept("WHEN") ? ReadExpression(tokens) : MakeConstant(true)};
}

// The target is assigned before WHEN is evaluated, so the condition can look at the exception; a
// handler that then declines has still overwritten its target. An error raised in here leaves
// RunGuarded without asking the remaining handlers.
bool Catches(Runtime& runtime, const Handler& handler, const LocatedError& error) {
  const auto clause = Lazily(handler.clause, ReadCatch).Get(runtime);
  if (clause->target) {
    const Value exception = CreateObject(runtime, "Exception", "", {});
    exception.AsObject()->Property("MESSAGE")->Set(error.Message());
    clause->target->Assign(runtime, exception);
  }
  return Holds(clause->condition->Evaluate(runtime));
}

Flow RunGuarded(Runtime& runtime, const Block& body, const std::vector<Handler>& handlers) {
  try {
    return RunBlock(runtime, body);
  } catch (const LocatedError& error) {
    // Past the interpreter's limit no handler may run, or a program could catch the error and
    // carry on.
    if (runtime.GetInterpreter().LimitReached()) throw;
    for (const Handler& handler : handlers) {
      if (Catches(runtime, handler, error)) return RunBlock(runtime, handler.body);
    }
    throw;
  }
}

struct TextClause {
  NodePtr target;
  NodePtr pretext = MakeConstant(0);
  bool additive = false;
  bool merges = false;
};

TextClause ReadText(TokenStream& tokens) {
  TextClause clause;
  if (tokens.Accept("TO")) clause.target = ExpressionParser(tokens).ParseTarget();
  // The options may come in any order. The value of FLAGS is parsed and dropped, and the first
  // unknown word is left for Lazily to reject.
  while (true) {
    if (tokens.AcceptKeyword("ADDITIVE")) {
      clause.additive = true;
    } else if (tokens.AcceptKeyword("TEXTMERGE")) {
      clause.merges = true;
    } else if (tokens.AcceptKeyword("PRETEXT")) {
      clause.pretext = ReadExpression(tokens);
    } else if (tokens.AcceptKeyword("FLAGS")) {
      ReadExpression(tokens);
    } else if (!tokens.AcceptKeyword("NOSHOW")) {
      return clause;
    }
  }
}

void Append(Value& text, std::string_view more) {
  text = Calculate(Operator::kAdd, std::move(text), more, 0);
}

// Appends the line with each "<<expression>>" replaced by its value.
void AppendMerged(Runtime& runtime, Value& text, std::string_view line) {
  // For "Total: <<n>> pcs" start is 7 and end is 10: "Total: " is appended, "n" is evaluated, and
  // dropping 12 characters leaves " pcs" for the next search. A "<<" without a ">>" stays as plain
  // text.
  for (size_t start = line.find("<<"); start != std::string_view::npos; start = line.find("<<")) {
    const size_t end = line.find(">>", start + 2);
    if (end == std::string_view::npos) break;
    Append(text, line.substr(0, start));
    const Value value = runtime.Evaluate(line.substr(start + 2, end - start - 2));
    Append(text, Transform(value, "", runtime.GetSettings()));
    line.remove_prefix(end + 2);
  }
  Append(text, line);
}

// A PRETEXT that is text goes before each kept line; a number is a sum of the flags below. With 7,
// leading blanks and tabs are trimmed and lines that are then empty are dropped.
Value ComposeText(Runtime& runtime, const TextClause& clause, const std::vector<std::string>& lines) {
  enum Pretext { kNoBlanks = 1, kNoTabs = 2, kNoEmptyLines = 4, kNoBreaks = 8 };
  const Value pretext = clause.pretext->Evaluate(runtime);
  const int64_t flags = pretext.IsText() ? 0 : WholePart(pretext);
  const std::string indent = std::string(flags & kNoBlanks ? " " : "") + (flags & kNoTabs ? "\t" : "");
  Value text = "";
  std::string_view separator;
  for (const std::string& written : lines) {
    const std::string_view line = TrimLeft(written, indent);
    if (line.empty() && flags & kNoEmptyLines) continue;
    // The exchange yields the empty initial separator for the first kept line and the real one
    // afterwards, so no break stands before the first line or after the last.
    Append(text, std::exchange(separator, flags & kNoBreaks ? " " : "\r\n"));
    if (pretext.IsText()) Append(text, pretext.AsText());
    if (clause.merges || runtime.GetInterpreter().mergesText) {
      AppendMerged(runtime, text, line);
    } else {
      Append(text, line);
    }
  }
  return text;
}

}  // namespace

Statement Located(std::string place, Statement statement) {
  return [place = std::move(place), statement = std::move(statement)](Runtime& runtime) {
    return AtPlace(place, [&] { return statement(runtime); });
  };
}

// The condition gets a place of its own, because MakeChoice evaluates it inside a larger
// statement, whose place would be reported otherwise.
std::function<bool(Runtime&)> MakeCondition(std::string place, std::string_view clause) {
  const auto condition = Lazily(clause, [](TokenStream& tokens) {
    NodePtr node = ReadExpression(tokens);
    tokens.Accept("THEN");
    return node;
  });
  return [place = std::move(place), condition](Runtime& runtime) {
    return AtPlace(place, [&] { return Holds(ValueOf(runtime, condition)); });
  };
}

Statement MakeCommand(std::string_view statement) {
  return FromAction({statement, ParseCommand});
}

Statement MakeParameters(std::string_view clause) {
  return FromAction(Lazily(clause, [](TokenStream& tokens) {
    tokens.Expect("(");
    Action action = ParseParameters(tokens, true);
    tokens.Expect(")");
    // Takes the type that may follow, which Lazily would refuse as leftover tokens.
    tokens.ReadRest();
    return action;
  }));
}

Statement MakeReturn(std::string_view clause) {
  return [result = Lazily(clause.empty() ? ".T." : clause, ReadExpression)](Runtime& runtime) {
    runtime.GetInterpreter().CurrentFrame().result = ValueOf(runtime, result);
    return Flow::kReturn;
  };
}

Statement MakeChoice(std::vector<Branch> branches) {
  return [branches = std::move(branches)](Runtime& runtime) {
    for (const Branch& branch : branches) {
      // The first branch that applies wins, and later conditions are not evaluated. Its flow is
      // passed on, so that a kLoop from inside an IF reaches the loop around it.
      if (!branch.condition || branch.condition(runtime)) return RunBlock(runtime, branch.body);
    }
    return Flow::kNext;
  };
}

Statement MakeWhile(std::string_view clause, Block body) {
  return [condition = Lazily(clause, ReadExpression), body = std::move(body)](Runtime& runtime) {
    Loop loop(runtime, body);
    while (Holds(ValueOf(runtime, condition)) && loop.Pass()) {
    }
    return loop.Outcome();
  };
}

// The bounds and the step are evaluated once, before the first pass. The sign lets one comparison
// serve both directions: 3 TO 1 STEP -1 tests -3 <= -1, -2 <= -1 and -1 <= -1, then fails at 0 <=
// -1 and leaves the counter at 0. The counter is read again after a pass, so the body may change
// it; it is not advanced when Pass ends the loop.
Statement MakeFor(std::string_view clause, Block body) {
  return [lazy = Lazily(clause, ReadFor), body = std::move(body)](Runtime& runtime) {
    const auto parsed = lazy.Get(runtime);
    const Value first = parsed->first->Evaluate(runtime);
    const double last = parsed->last->Evaluate(runtime).AsDouble();
    const Value step = parsed->step->Evaluate(runtime);
    const double sign = step.AsDouble() < 0 ? -1 : 1;
    const VariablePtr counter = parsed->counter->MakeVariable(runtime);
    Loop loop(runtime, body);
    for (counter->Set(first); sign * counter->Get().AsDouble() <= sign * last && loop.Pass();) {
      counter->Set(Calculate(Operator::kAdd, counter->Get(), step, 0));
    }
    return loop.Outcome();
  };
}

Statement MakeForEach(std::string_view clause, Block body) {
  return [lazy = Lazily(clause, ReadForEach), body = std::move(body)](Runtime& runtime) {
    const auto [element, source] = *lazy.Get(runtime);
    const VariablePtr array = source->FindVariable(runtime);
    if (!array || !array->IsArray()) throw Error("an array is expected");
    Loop loop(runtime, body);
    // The size is asked for again before each pass, because the body may resize the array.
    for (size_t i = 0; i < array->Elements().size(); ++i) {
      element->Assign(runtime, array->Elements()[i]);
      if (!loop.Pass()) break;
    }
    return loop.Outcome();
  };
}

Statement MakeScan(std::string_view clause, Block body) {
  const auto scope = Lazily(clause, [](TokenStream& tokens) {
    RecordScope read(RecordScope::kAll);
    read.Read(tokens);
    return read;
  });
  return [scope, body = std::move(body)](Runtime& runtime) {
    Loop loop(runtime, body);
    scope.Get(runtime)->Walk(runtime, [&] { return loop.Pass(); });
    return loop.Outcome();
  };
}

Statement MakeWith(std::string_view clause, Block body) {
  const auto object = Lazily(clause, [](TokenStream& tokens) {
    NodePtr node = ReadExpression(tokens);
    SkipType(tokens);
    return node;
  });
  return [object, body = std::move(body)](Runtime& runtime) {
    // The new object is evaluated before Temporarily replaces the old one, so a nested WITH can
    // still refer to the outer object. The old one returns when `restore` goes out of scope, also
    // after an error.
    const auto restore =
        Temporarily(runtime.GetInterpreter().CurrentFrame().with, ValueOf(runtime, object).AsObject());
    return RunBlock(runtime, body);
  };
}

Statement MakeTry(Block body, std::vector<Handler> handlers, Block finally) {
  return [body = std::move(body), handlers = std::move(handlers),
          finally = std::move(finally)](Runtime& runtime) {
    Flow flow = Flow::kNext;
    try {
      flow = RunGuarded(runtime, body, handlers);
    } catch (const Error&) {
      // This also covers errors from a handler. The flow of the block is ignored, because the
      // error goes on; an error raised by the block itself takes its place.
      if (!runtime.GetInterpreter().LimitReached()) RunBlock(runtime, finally);
      throw;
    }
    const Flow last = RunBlock(runtime, finally);
    // A block that simply runs to its end keeps the flow of the body or handler, such as a return;
    // otherwise its own flow wins.
    return last == Flow::kNext ? flow : last;
  };
}

Statement MakeText(std::string_view clause, std::vector<std::string> lines) {
  return [lazy = Lazily(clause, ReadText), lines = std::move(lines)](Runtime& runtime) {
    const auto parsed = lazy.Get(runtime);
    if (!parsed->target) return Flow::kNext;  // it would go to the screen
    Value text = ComposeText(runtime, *parsed, lines);
    const VariablePtr variable = parsed->target->MakeVariable(runtime);
    // ADDITIVE extends a variable that already holds text; another value is replaced.
    if (parsed->additive && variable->Get().IsText())
      text = Calculate(Operator::kAdd, variable->Get(), text, 0);
    variable->Set(std::move(text));
    return Flow::kNext;
  };
}

}  // namespace norvex
