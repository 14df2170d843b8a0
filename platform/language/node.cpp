#include "platform/language/node.h"

#include <array>

#include "platform/language/runtime.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

Value CallBuiltin(Runtime& runtime, const Builtin& builtin, Arguments values) {
  if (builtin.nulls == Builtin::kNullGivesNull) {
    for (const Value& value : values) {
      if (value.IsNull()) return Null{};
    }
  }
  try {
    return builtin.function(runtime, values);
  } catch (const Error& error) {
    if (std::string_view(error.what()).starts_with(builtin.name)) throw;
    throw Error("{}(): {}", builtin.name, error.what());
  }
}

// Most calls have few arguments, which then need no allocation.
template <size_t... kIndex>
NodePtr MakeShortCall(const Builtin& builtin, Nodes arguments, std::index_sequence<kIndex...>) {
  return MakeNode([&builtin, arguments = std::move(arguments)](Runtime& runtime) {
    std::array<Value, sizeof...(kIndex)> values{arguments[kIndex]->Evaluate(runtime)...};
    return CallBuiltin(runtime, builtin, values);
  });
}

}  // namespace

VariablePtr Node::MakeVariable(Runtime&) const {
  throw Error("a variable is expected");
}

std::vector<Value> EvaluateAll(Runtime& runtime, std::span<const NodePtr> nodes) {
  std::vector<Value> values;
  values.reserve(nodes.size());
  for (const NodePtr& node : nodes) values.push_back(node->Evaluate(runtime));
  return values;
}

References PassAll(Runtime& runtime, std::span<const NodePtr> nodes) {
  References references;
  references.reserve(nodes.size());
  for (const NodePtr& node : nodes) references.push_back(node->Pass(runtime));
  return references;
}

TextMatch CurrentMatch(Runtime& runtime) {
  return runtime.Session().settings.exact ? TextMatch::kPadded : TextMatch::kPrefix;
}

NodePtr MakeConstant(Value value) {
  return MakeNode([value = std::move(value)](Runtime&) { return value; });
}

NodePtr MakeCalculation(NodePtr first, std::vector<std::pair<Operator, NodePtr>> steps) {
  return MakeNode([first = std::move(first), steps = std::move(steps)](Runtime& runtime) {
    Value result = first->Evaluate(runtime);
    for (const auto& [operation, operand] : steps) {
      const Value right = operand->Evaluate(runtime);
      result = Calculate(operation, std::move(result), right, runtime.GetSettings().decimals);
    }
    return result;
  });
}

NodePtr MakeConnection(Connective connective, Nodes operands) {
  const bool decisive = connective == Connective::kOr;
  return MakeNode([decisive, operands = std::move(operands)](Runtime& runtime) -> Value {
    bool unknown = false;
    for (const NodePtr& operand : operands) {
      const Value value = operand->Evaluate(runtime);
      if (value.IsNull()) {
        unknown = true;
      } else if (value.AsLogical() == decisive) {
        return decisive;
      }
    }
    return unknown ? Value(Null{}) : Value(!decisive);
  });
}

NodePtr MakeNot(NodePtr operand) {
  return MakeNode([operand = std::move(operand)](Runtime& runtime) {
    const Value value = operand->Evaluate(runtime);
    return value.IsNull() ? value : Value(!value.AsLogical());
  });
}

NodePtr MakeComparison(Comparison comparison, NodePtr left, NodePtr right, std::optional<TextMatch> match) {
  return MakeNode([comparison, match, left = std::move(left), right = std::move(right)](Runtime& runtime) {
    const Value first = left->Evaluate(runtime);
    const Value second = right->Evaluate(runtime);
    return Test(comparison, first, second, match ? *match : CurrentMatch(runtime));
  });
}

NodePtr MakeBuiltinCall(const Builtin& builtin, Nodes arguments) {
  switch (arguments.size()) {
    case 1: return MakeShortCall(builtin, std::move(arguments), std::make_index_sequence<1>());
    case 2: return MakeShortCall(builtin, std::move(arguments), std::make_index_sequence<2>());
    case 3: return MakeShortCall(builtin, std::move(arguments), std::make_index_sequence<3>());
    default:
      return MakeNode([&builtin, arguments = std::move(arguments)](Runtime& runtime) {
        std::vector<Value> values = EvaluateAll(runtime, arguments);
        return CallBuiltin(runtime, builtin, values);
      });
  }
}

}  // namespace norvex
