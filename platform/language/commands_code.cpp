// The commands about variables and procedures, and those that have no effect or are refused.
#include "platform/language/commands.h"
#include "platform/language/forms.h"
#include "platform/language/interpreter.h"
#include "platform/language/names.h"

namespace norvex {
namespace {

// Drops the prefix that marks a variable: "m.total" and "m->total" both name total. An M with
// neither sign after it is a variable called M.
std::string ReadVariableName(TokenStream& tokens) {
  const std::string name = tokens.ExpectName();
  return name == "M" && (tokens.Accept(".") || tokens.Accept("->")) ? tokens.ExpectName() : name;
}

Action Sequence(std::vector<Action> actions) {
  return [actions = std::move(actions)](Runtime& runtime) {
    for (const Action& action : actions) action(runtime);
  };
}

// Items may be separated by commas or simply follow one another, as in "LOCAL a b". The type is
// skipped after each item, so that "LOCAL a AS Integer, b" goes on to b.
Action ForEachItem(TokenStream& tokens, Action (*parseItem)(TokenStream&)) {
  std::vector<Action> actions;
  do {
    actions.push_back(parseItem(tokens));
    SkipType(tokens);
  } while (tokens.Accept(",") || tokens.AtName());
  return Sequence(std::move(actions));
}

Action Store(TokenStream& tokens) {
  const NodePtr source = ReadExpression(tokens);
  tokens.Expect("TO");
  return [source, targets = ReadTargets(tokens)](Runtime& runtime) {
    // The value is evaluated once, before any target changes. With x at 1, "STORE x + 1 TO x, y"
    // sets both to 2; evaluating it for each target would give y 3.
    const Value value = source->Evaluate(runtime);
    for (const NodePtr& target : targets) target->Assign(runtime, value);
  };
}

enum class Visibility { kLocal, kPrivate, kPublic };

// The visibility is a template parameter so that each variant is a plain function, which
// ForEachItem and the command table can hold as a pointer.
template <Visibility kVisibility>
Action DeclareOne(TokenStream& tokens) {
  const std::string name = ReadVariableName(tokens);
  ExpressionParser parser(tokens);
  return [name, sizes = parser.AtArguments() ? parser.ParseArguments() : Nodes()](Runtime& runtime) {
    // The sizes are evaluated before the new variable exists. In "LOCAL n[n]" with an outer n of
    // 3, the size is therefore 3.
    const std::vector<Value> values = EvaluateAll(runtime, sizes);
    Variables& variables = runtime.GetVariables();
    Variables::Symbol& symbol = variables.SymbolOf(name);
    VariablePtr variable;
    if (kVisibility == Visibility::kPublic) {
      variable = variables.DeclarePublic(symbol);
    } else if (kVisibility == Visibility::kLocal) {
      variable = std::make_shared<Variable>();
      variables.Declare(symbol, variable, true);
    } else {
      // PRIVATE hides the outer variable without making a new one, so the pointer stays null and
      // there is nothing to dimension.
      variables.HideOuter(symbol);
    }
    if (variable && !values.empty()) variable->Dimension(values);
  };
}

template <Visibility kVisibility>
Action Declare(TokenStream& tokens) {
  TokenStream ahead = tokens;
  // ARRAY is a keyword only when another name follows it. In "LOCAL array, b" and "LOCAL array AS
  // Integer" it is the variable itself, and the copied stream is dropped.
  if (ahead.AcceptKeyword("ARRAY") && ahead.AtName() && !ahead.Is("AS")) tokens = ahead;
  return ForEachItem(tokens, DeclareOne<kVisibility>);
}

// "ALL [LIKE pattern | EXCEPT pattern]", after the ALL.
std::function<std::vector<std::string>(Runtime&)> ReadNamePattern(TokenStream& tokens, bool ofCallers) {
  const bool except = tokens.AcceptKeyword("EXCEPT");
  // Without LIKE or EXCEPT the pattern is "*", which keeps every name but those that begin with an
  // underscore.
  const std::string pattern = except || tokens.Accept("LIKE") ? ToUpper(tokens.ReadWord()) : "*";
  return [=, like = FindBuiltin("LIKE")](Runtime& runtime) {
    std::vector<std::string> names = runtime.GetVariables().Names(ofCallers);
    std::erase_if(names, [&](const std::string& name) {
      std::vector<Value> arguments = {pattern, name};
      // A name goes when its match equals the EXCEPT flag. With EXCEPT T*, TOTAL matches and is
      // erased from the list while COUNT stays; with LIKE T* it is the other way round. Names with
      // a leading underscore, such as _TALLY, are dropped in both cases, so RELEASE ALL leaves
      // those variables alone.
      return name.starts_with('_') || like->function(runtime, arguments).AsLogical() == except;
    });
    return names;
  };
}

Action Private(TokenStream& tokens) {
  if (!tokens.Accept("ALL")) return Declare<Visibility::kPrivate>(tokens);
  return [names = ReadNamePattern(tokens, true)](Runtime& runtime) {
    for (const std::string& name : names(runtime))
      runtime.GetVariables().HideOuter(runtime.GetVariables().SymbolOf(name));
  };
}

Action DimensionOne(TokenStream& tokens) {
  // The array is what stands before the bracket.
  const size_t start = tokens.Offset();
  // Walks over names and dots up to the bracket. ParseTarget cannot be given the whole statement,
  // since it would take the sizes for the subscript of an element; for "this.Items[3]" it gets
  // "this.Items" alone.
  while (tokens.Accept(".") || (tokens.AtName() && !tokens.Is("IN"))) {
    if (tokens.AtName()) tokens.Next();
  }
  // DECLARE also declares functions of outside libraries, as "DECLARE type name IN library". The
  // loop stops at the IN, and that form is refused.
  if (tokens.Is("IN")) return Refuse(tokens);
  TokenStream name(tokens.TextFrom(start));
  const NodePtr array = ExpressionParser(name).ParseTarget();
  name.ExpectEnd();
  return [array, sizes = ExpressionParser(tokens).ParseArguments()](Runtime& runtime) {
    // The sizes come first, so they can use the array's old state, as in "DIMENSION a[ALEN(a) +
    // 1]".
    const std::vector<Value> values = EvaluateAll(runtime, sizes);
    array->MakeVariable(runtime)->Dimension(values);
  };
}

Action Dimension(TokenStream& tokens) {
  return ForEachItem(tokens, DimensionOne);
}

Action ReleaseOne(TokenStream& tokens) {
  return [name = ReadVariableName(tokens)](Runtime& runtime) { runtime.ReleaseVariable(name); };
}

Action Release(TokenStream& tokens) {
  if (!tokens.Accept("ALL")) return ForEachItem(tokens, ReleaseOne);
  // EXTENDED is accepted but changes nothing.
  tokens.AcceptKeyword("EXTENDED");
  return [names = ReadNamePattern(tokens, false)](Runtime& runtime) {
    // The names are collected before the first release, so the loop does not walk a list that it
    // is changing.
    for (const std::string& name : names(runtime)) runtime.ReleaseVariable(name);
  };
}

// DO ... WITH passes a variable by reference, unless it stands in parentheses.
Nodes ReadDoArguments(TokenStream& tokens) {
  Nodes arguments;
  do {
    // This looks at the first token only, before the argument is read: "x" begins with a name and
    // goes by reference, while "(x)" begins with a bracket and goes by value.
    const bool bare = tokens.Accept("@") || tokens.AtName();
    // An omitted argument is passed as false, so "WITH a, , c" still gives c the third place.
    const NodePtr argument = tokens.Is(",") ? MakeConstant(false) : ReadExpression(tokens);
    arguments.push_back(bare ? MakeByReference(argument) : argument);
  } while (tokens.Accept(","));
  return arguments;
}

Action Do(TokenStream& tokens) {
  const NodePtr name = ReadName(tokens);
  NodePtr file;
  Nodes arguments;
  // IN and WITH may come in either order.
  while (!tokens.AtEnd()) {
    if (tokens.Accept("IN")) {
      file = ReadName(tokens);
    } else {
      tokens.Expect("WITH");
      arguments = ReadDoArguments(tokens);
    }
  }
  return [name, file, arguments](Runtime& runtime) {
    Interpreter& interpreter = runtime.GetInterpreter();
    const std::string called = NameFrom(runtime, name);
    References references = PassAll(runtime, arguments);
    // There are three ways to the routine. With IN, it is looked up in that file. A plain name
    // goes through the interpreter's own search. Anything longer than a name, such as
    // "report.prg", is loaded as a program and entered at its start.
    if (file) {
      interpreter.Call({RoutineOf(interpreter.LoadProgram(NameFrom(runtime, file)), ToUpper(called)),
                        std::move(references)});
    } else if (NameLength(called) == called.size()) {
      interpreter.CallFunction(ToUpper(called), std::move(references));
    } else {
      interpreter.Call({EntryOf(interpreter.LoadProgram(called)), std::move(references)});
    }
  };
}

Action NoDefault(TokenStream&) {
  return [](Runtime& runtime) {
    // Without a dispatch in the current frame the statement does nothing. It only sets a flag, and
    // the procedure runs on after it.
    if (Dispatch* dispatch = runtime.GetInterpreter().CurrentFrame().dispatch) dispatch->runsDefault = false;
  };
}

Action Raise(TokenStream& tokens) {
  // TRANSFORM turns the value into text, so numbers and dates can be raised too.
  return [message = MakeFunctionCall("TRANSFORM", {ReadExpression(tokens)})](Runtime& runtime) {
    throw Error("{}", message->Evaluate(runtime).AsText());
  };
}

Action NoForms(TokenStream&) {
  throw Error("report code cannot show forms");
}

// Longer keywords must stand before the shorter ones that begin them, because the first match
// wins. With RELEASE ahead of RELEASE WINDOWS, WINDOWS would be released as a variable; with DO
// ahead of DO FORM, FORM would be called as a procedure.
constexpr Command kCommands[] = {
    {"STORE", Store},
    {"LOCAL", Declare<Visibility::kLocal>},
    {"PRIVATE", Private},
    {"PUBLIC", Declare<Visibility::kPublic>},
    {"DIMENSION", Dimension},
    {"DECLARE", Dimension},
    {"PARAMETERS", [](TokenStream& tokens) { return ParseParameters(tokens, false); }},
    {"LPARAMETERS", [](TokenStream& tokens) { return ParseParameters(tokens, true); }},
    {"RELEASE WINDOWS", Ignore},
    {"RELEASE CLASSLIB", Ignore},
    {"RELEASE PROCEDURE", Ignore},
    {"RELEASE", Release},
    {"DO FORM", NoForms},
    {"DO", Do},
    {"NODEFAULT", NoDefault},
    {"ERROR", Raise},
    {"THROW", Raise},
    // The screen, the keyboard, the debugger and the locks of other users.
    {"WAIT", Ignore},
    {"CLEAR", Ignore},
    {"ACTIVATE", Ignore},
    {"DEACTIVATE", Ignore},
    {"DEFINE WINDOW", Ignore},
    {"HIDE", Ignore},
    {"SHOW", Ignore},
    {"MOVE WINDOW", Ignore},
    {"ZOOM", Ignore},
    {"KEYBOARD", Ignore},
    {"ON", Ignore},
    {"PUSH", Ignore},
    {"POP", Ignore},
    {"DOEVENTS", Ignore},
    {"DEBUGOUT", Ignore},
    {"ASSERT", Ignore},
    {"EXTERNAL", Ignore},
    {"FLUSH", Ignore},
    {"UNLOCK", Ignore},
    // The world outside the report.
    {"RUN", Refuse},
    {"ERASE", Refuse},
    {"DELETE", Refuse},
    {"RECALL", Refuse},
    {"RENAME", Refuse},
    {"COPY", Refuse},
    {"CREATE", Refuse},
    {"ALTER", Refuse},
    {"DROP", Refuse},
    {"UPDATE", Refuse},
    {"PACK", Refuse},
    {"ZAP", Refuse},
    {"MD", Refuse},
    {"MKDIR", Refuse},
    {"RD", Refuse},
    {"RMDIR", Refuse},
    {"SAVE", Refuse},
    {"SORT", Refuse},
};

}  // namespace

std::span<const Command> CodeCommands() {
  return kCommands;
}

Action ParseParameters(TokenStream& tokens, bool local) {
  std::vector<std::string> names;
  while (tokens.AtName()) {
    names.push_back(ReadVariableName(tokens));
    SkipType(tokens);
    if (!tokens.Accept(",")) break;
  }
  return [names, local](Runtime& runtime) {
    const References& arguments = runtime.GetInterpreter().CurrentFrame().arguments;
    // Too many arguments are an error, but too few are not: with three names and two arguments,
    // the third name gets a fresh variable.
    if (arguments.size() > names.size()) throw Error("too many arguments");
    Variables& variables = runtime.GetVariables();
    for (size_t i = 0; i < names.size(); ++i) {
      // The passed variable itself is declared under the new name, not a copy, so an assignment to
      // a parameter passed by reference reaches the caller's variable.
      variables.Declare(variables.SymbolOf(names[i]),
                        i < arguments.size() ? arguments[i] : std::make_shared<Variable>(), local);
    }
  };
}

}  // namespace norvex
