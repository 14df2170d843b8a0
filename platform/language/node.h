// The parsed form of an expression: a tree of nodes that evaluate themselves.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/language/builtin.h"
#include "platform/language/operators.h"
#include "platform/language/variables.h"

namespace norvex {

class Runtime;
class WorkArea;

struct AreaField {
  WorkArea* area;
  size_t column;
};

class Node {
 public:
  virtual ~Node() = default;

  virtual Value Evaluate(Runtime& runtime) const = 0;

  // The variable or property that the node names, or null. A field of the same name does not hide it.
  virtual VariablePtr FindVariable(Runtime&) const { return nullptr; }
  // The same, but a variable is created when there is none. Throws for a node that can name none.
  virtual VariablePtr MakeVariable(Runtime& runtime) const;
  virtual void Assign(Runtime& runtime, Value value) const { MakeVariable(runtime)->Set(std::move(value)); }

  // What a procedure receives for this argument: a copy of its value, unless it is written "@name".
  virtual VariablePtr Pass(Runtime& runtime) const { return std::make_shared<Variable>(Evaluate(runtime)); }

  // False for a name that stands for nothing.
  virtual bool IsDefined(Runtime&) const { return true; }
  // The field of an open table that the node names, if any.
  virtual std::optional<AreaField> FindField(Runtime&) const { return std::nullopt; }
};

using NodePtr = std::shared_ptr<const Node>;
using Nodes = std::vector<NodePtr>;

// A node that evaluates by calling `function(runtime)`.
template <typename Function>
NodePtr MakeNode(Function function) {
  struct Computed final : Node {
    explicit Computed(Function&& from) : function(std::move(from)) {}
    Value Evaluate(Runtime& runtime) const override { return function(runtime); }
    Function function;
  };
  return std::make_shared<Computed>(std::move(function));
}

std::vector<Value> EvaluateAll(Runtime& runtime, std::span<const NodePtr> nodes);
References PassAll(Runtime& runtime, std::span<const NodePtr> nodes);

// How "=" compares texts under the current session's EXACT setting.
TextMatch CurrentMatch(Runtime& runtime);

enum class Connective { kAnd, kOr };

NodePtr MakeConstant(Value value);
// A run of operators of one rank is one node, so that its length does not make the tree deep.
NodePtr MakeCalculation(NodePtr first, std::vector<std::pair<Operator, NodePtr>> steps);
NodePtr MakeConnection(Connective connective, Nodes operands);
NodePtr MakeNot(NodePtr operand);
// Without a `match`, texts compare as SET EXACT says.
NodePtr MakeComparison(Comparison comparison, NodePtr left, NodePtr right, std::optional<TextMatch> match);
NodePtr MakeBuiltinCall(const Builtin& builtin, Nodes arguments);

}  // namespace norvex
