#include "platform/language/forms.h"

#include "platform/language/classes.h"
#include "platform/language/functions.h"
#include "platform/language/interpreter.h"
#include "platform/language/names.h"
#include "platform/language/object.h"
#include "platform/language/parser.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

std::string TextOf(Runtime& runtime, const NodePtr& node) {
  return std::string(Trim(node->Evaluate(runtime).AsText()));
}

Value Iif(Runtime& runtime, const Nodes& arguments) {
  return arguments[Holds(arguments[0]->Evaluate(runtime)) ? 1 : 2]->Evaluate(runtime);
}

Value Icase(Runtime& runtime, const Nodes& arguments) {
  for (size_t i = 0; i + 1 < arguments.size(); i += 2) {
    if (Holds(arguments[i]->Evaluate(runtime))) return arguments[i + 1]->Evaluate(runtime);
  }
  return arguments.size() % 2 == 1 ? arguments.back()->Evaluate(runtime) : Null{};
}

// Remembers the last text, which seldom changes from one record to the next.
NodePtr MakeEvaluate(NodePtr argument) {
  auto last = std::make_shared<std::optional<Expression>>();
  return MakeNode([argument = std::move(argument), last](Runtime& runtime) -> Value {
    const Value text = argument->Evaluate(runtime);
    if (text.IsNull()) return Null{};
    const std::string& source = text.AsText();
    std::optional<Expression>& expression = *last;
    if (!expression || expression->Source() != source) {
      expression = NamingExpression(source, [&] { return Expression(source); });
    }
    const Interpreter::Nesting nesting(runtime.GetInterpreter());
    runtime.GetInterpreter().CountStep();
    return runtime.GetInterpreter().EvaluateNested(Expression(*expression));
  });
}

char LetterOf(const Value& value) {
  return "LXNYDTCQO"[static_cast<int>(value.GetType())];
}

std::optional<char> FieldLetter(Runtime& runtime, const Node& node) {
  const auto field = node.FindField(runtime);
  if (!field) return std::nullopt;
  return static_cast<char>(field->area->GetTable().Columns()[field->column].type);
}

// The type that a node has even while it is null.
char DeclaredLetter(Runtime& runtime, const Node& node) {
  if (const auto letter = FieldLetter(runtime, node)) {
    if (std::string_view("FIB").find(*letter) != std::string_view::npos) return 'N';
    return *letter == 'V' ? 'C' : *letter;
  }
  const Value value = node.Evaluate(runtime);
  return value.IsNull() ? 'L' : LetterOf(value);
}

Value Type(Runtime& runtime, const Nodes& arguments) {
  const std::string source = TextOf(runtime, arguments[0]);
  Interpreter& interpreter = runtime.GetInterpreter();
  const Interpreter::Nesting nesting(interpreter);
  interpreter.CountStep();
  try {
    const NodePtr node = ParseExpression(source);
    if (!node->IsDefined(runtime)) return "U";
    if (arguments.size() == 1) return std::string(1, DeclaredLetter(runtime, *node));
    const VariablePtr variable = node->FindVariable(runtime);
    return variable && variable->IsArray() ? "A" : "U";
  } catch (const Error&) {
    if (interpreter.LimitReached()) throw;
    return "U";
  }
}

Value Vartype(Runtime& runtime, const Nodes& arguments) {
  const Node& node = *arguments[0];
  if (!node.IsDefined(runtime)) return "U";
  if (FieldLetter(runtime, node) == 'G') return "G";
  char letter = LetterOf(node.Evaluate(runtime));
  if (letter == 'X' && arguments.size() > 1 && Holds(arguments[1]->Evaluate(runtime))) {
    letter = DeclaredLetter(runtime, node);
  }
  return std::string(1, letter == 'M' ? 'C' : letter);
}

// LOOKUP(result field, value, searched field [, tag]) leaves the searched table on the record found.
Value Lookup(Runtime& runtime, const Nodes& arguments) {
  const Value wanted = arguments[1]->Evaluate(runtime);
  const std::string tag = arguments.size() > 3 ? TextOf(runtime, arguments[3]) : "";
  const auto field = arguments[2]->FindField(runtime);
  if (!field) throw Error("LOOKUP(): a field to search is expected");
  WorkArea& area = *field->area;
  if (tag.empty()) {
    const TextMatch match = CurrentMatch(runtime);
    area.GoTop();
    while (!area.Eof() && !Holds(Test(Comparison::kEqual, area.Field(field->column), wanted, match)))
      area.Skip(1);
    area.SetFound(!area.Eof());
  } else {
    area.Seek(wanted, tag);
  }
  return arguments[0]->Evaluate(runtime);
}

Value CreateObjectForm(Runtime& runtime, const Nodes& arguments) {
  const std::string name = TextOf(runtime, arguments[0]);
  return CreateObject(runtime, name, "", PassAll(runtime, std::span(arguments).subspan(1)));
}

// NEWOBJECT(class [, file [, application [, arguments]]])
Value NewObject(Runtime& runtime, const Nodes& arguments) {
  const std::string name = TextOf(runtime, arguments[0]);
  const Value file = arguments.size() > 1 ? arguments[1]->Evaluate(runtime) : Value();
  const auto rest = std::span(arguments).subspan(std::min<size_t>(arguments.size(), 3));
  return CreateObject(runtime, name, file.IsText() ? file.AsText() : "", PassAll(runtime, rest));
}

Value AddPropertyForm(Runtime& runtime, const Nodes& arguments) {
  const std::vector<Value> values = EvaluateAll(runtime, arguments);
  return AddProperty(runtime, *values[0].AsObject(), std::span(values).subspan(1));
}

Value PemStatus(Runtime& runtime, const Nodes& arguments) {
  constexpr int kIsDefined = 5;
  const std::vector<Value> values = EvaluateAll(runtime, arguments);
  if (WholePart(values[2]) != kIsDefined) throw Error("PEMSTATUS(): only attribute 5 is supported");
  return values[0].AsObject()->HasMember(ToUpper(Trim(values[1].AsText())));
}

Value ParameterCount(Runtime& runtime, const Nodes&) {
  return static_cast<int>(runtime.GetInterpreter().CurrentFrame().arguments.size());
}

Value DoDefault(Runtime& runtime, const Nodes& arguments) {
  const Frame& frame = runtime.GetInterpreter().CurrentFrame();
  if (!frame.dispatch) throw Error("DODEFAULT() can be used only in a method");
  return frame.self->InvokeLevel(runtime, *frame.dispatch, frame.level, PassAll(runtime, arguments));
}

constexpr Form kForms[] = {
    {"IIF", 3, 3, Iif},
    {"ICASE", 2, kManyArguments, Icase},
    {"TYPE", 1, 2, Type},
    {"VARTYPE", 1, 2, Vartype},
    {"LOOKUP", 3, 4, Lookup},
    {"CREATEOBJECT", 1, kManyArguments, CreateObjectForm},
    {"NEWOBJECT", 1, kManyArguments, NewObject},
    {"ADDPROPERTY", 2, 3, AddPropertyForm},
    {"PEMSTATUS", 3, 3, PemStatus},
    {"PCOUNT", 0, 0, ParameterCount},
    {"PARAMETERS", 0, 0, ParameterCount},
    {"DODEFAULT", 0, kManyArguments, DoDefault},
};

const Form* FindForm(std::string_view name) {
  for (const std::span<const Form> forms : {std::span<const Form>(kForms), ArrayForms()}) {
    for (const Form& form : forms) {
      if (Abbreviates(name, form.name)) return &form;
    }
  }
  return nullptr;
}

void CheckCount(std::string_view name, const Nodes& arguments, int least, int most) {
  if (std::ssize(arguments) < least) throw Error("{}(): too few arguments", name);
  if (std::ssize(arguments) > most) throw Error("{}(): too many arguments", name);
}

}  // namespace

NodePtr MakeFunctionCall(const std::string& name, Nodes arguments) {
  if (Abbreviates(name, "EVALUATE")) {
    CheckCount("EVALUATE", arguments, 1, 1);
    return MakeEvaluate(arguments[0]);
  }
  if (const Form* form = FindForm(name)) {
    CheckCount(form->name, arguments, form->minArguments, form->maxArguments);
    return MakeNode([function = form->function, arguments = std::move(arguments)](Runtime& runtime) {
      return function(runtime, arguments);
    });
  }
  const Builtin* builtin = FindBuiltin(name);
  if (!builtin) return MakeCall(name, std::move(arguments));
  CheckCount(builtin->name, arguments, builtin->minArguments, builtin->maxArguments);
  return MakeBuiltinCall(*builtin, std::move(arguments));
}

}  // namespace norvex
