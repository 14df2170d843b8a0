#include "platform/language/names.h"

#include "platform/language/interpreter.h"
#include "platform/language/object.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

// Remembers which column a name means until other tables are open or another one is selected.
class FieldBinding {
 public:
  bool Bind(DataSession& session, const std::string& alias, const std::string& name) {
    const int selected = alias.empty() ? session.SelectedNumber() : 0;
    if (generation_ != session.Generation() || selected_ != selected) {
      generation_ = session.Generation();
      selected_ = selected;
      area_ = alias.empty() ? session.Selected() : session.Find(alias);
      const auto column = area_ ? area_->GetTable().FindColumn(name) : std::nullopt;
      column_ = column.value_or(0);
      if (!column) area_ = nullptr;
    }
    return area_ != nullptr;
  }

  Value Read() const { return area_->Field(column_); }
  AreaField Get() const { return {area_, column_}; }

 private:
  uint64_t generation_ = 0;
  int selected_ = -1;
  WorkArea* area_ = nullptr;
  size_t column_ = 0;
};

class VariableNode final : public Node {
 public:
  explicit VariableNode(std::string name) : name_(std::move(name)) {}

  Value Evaluate(Runtime& runtime) const override {
    const VariablePtr variable = FindVariable(runtime);
    if (!variable) throw Error("no variable {}", name_);
    return variable->Get();
  }
  VariablePtr FindVariable(Runtime& runtime) const override {
    Variables& variables = runtime.GetVariables();
    return variables.Find(SymbolIn(variables));
  }
  VariablePtr MakeVariable(Runtime& runtime) const override {
    Variables& variables = runtime.GetVariables();
    return variables.FindOrCreate(SymbolIn(variables));
  }
  bool IsDefined(Runtime& runtime) const override { return FindVariable(runtime) != nullptr; }

 private:
  Variables::Symbol& SymbolIn(Variables& variables) const {
    if (owner_ != variables.Id()) {
      owner_ = variables.Id();
      symbol_ = &variables.SymbolOf(name_);
    }
    return *symbol_;
  }

  std::string name_;
  mutable uint64_t owner_ = 0;
  mutable Variables::Symbol* symbol_ = nullptr;
};

class MemberNode final : public Node {
 public:
  MemberNode(NodePtr object, std::string name) : object_(std::move(object)), name_(std::move(name)) {}

  Value Evaluate(Runtime& runtime) const override {
    return object_->Evaluate(runtime).AsObject()->ReadMember(runtime, name_);
  }
  VariablePtr FindVariable(Runtime& runtime) const override {
    const Value object = object_->IsDefined(runtime) ? object_->Evaluate(runtime) : Value();
    return object.Is(Value::Type::kObject) ? object.AsObject()->FindProperty(name_) : nullptr;
  }
  VariablePtr MakeVariable(Runtime& runtime) const override {
    return object_->Evaluate(runtime).AsObject()->Property(name_);
  }
  bool IsDefined(Runtime& runtime) const override {
    const Value object = object_->IsDefined(runtime) ? object_->Evaluate(runtime) : Value();
    return object.Is(Value::Type::kObject) && object.AsObject()->HasMember(name_);
  }

 private:
  NodePtr object_;
  std::string name_;
};

class NameNode final : public Node {
 public:
  NameNode(std::string alias, std::string name)
      : alias_(std::move(alias)),
        name_(std::move(name)),
        head_(std::make_shared<VariableNode>(alias_.empty() ? name_ : alias_)),
        variable_(alias_.empty() ? head_ : MakeMember(head_, name_)) {}

  Value Evaluate(Runtime& runtime) const override {
    if (IsField(runtime)) return field_.Read();
    const VariablePtr head = head_->FindVariable(runtime);
    if (head && alias_.empty()) return head->Get();
    if (!head || !head->Get().Is(Value::Type::kObject)) ThrowUnknown(runtime);
    return variable_->Evaluate(runtime);
  }
  VariablePtr FindVariable(Runtime& runtime) const override { return variable_->FindVariable(runtime); }
  VariablePtr MakeVariable(Runtime& runtime) const override { return variable_->MakeVariable(runtime); }
  bool IsDefined(Runtime& runtime) const override {
    return IsField(runtime) || variable_->IsDefined(runtime);
  }
  std::optional<AreaField> FindField(Runtime& runtime) const override {
    return IsField(runtime) ? std::optional(field_.Get()) : std::nullopt;
  }

 private:
  bool IsField(Runtime& runtime) const { return field_.Bind(runtime.Session(), alias_, name_); }

  [[noreturn]] void ThrowUnknown(Runtime& runtime) const {
    if (alias_.empty() || runtime.Session().Find(alias_)) throw Error("no field or variable {}", name_);
    throw Error("no alias or object {}", alias_);
  }

  std::string alias_;
  std::string name_;
  NodePtr head_;  // the first name, as a variable
  NodePtr variable_;
  mutable FieldBinding field_;
};

Value& ElementOf(Runtime& runtime, Variable& array, const Nodes& subscripts) {
  const size_t offset = array.Locate(EvaluateAll(runtime, subscripts));
  return array.Elements()[offset];
}

class ElementNode : public Node {
 public:
  ElementNode(NodePtr array, std::string name, Nodes subscripts)
      : array_(std::move(array)), name_(std::move(name)), subscripts_(std::move(subscripts)) {}

  Value Evaluate(Runtime& runtime) const override { return ElementOf(runtime, *Array(runtime), subscripts_); }
  void Assign(Runtime& runtime, Value value) const override {
    const VariablePtr array = Array(runtime);
    ElementOf(runtime, *array, subscripts_) = std::move(value);
  }

 protected:
  VariablePtr Array(Runtime& runtime) const {
    VariablePtr array = array_->FindVariable(runtime);
    if (!array || !array->IsArray()) throw Error("no array {}", name_);
    return array;
  }

  NodePtr array_;
  std::string name_;
  Nodes subscripts_;
};

class CallNode final : public ElementNode {
 public:
  using ElementNode::ElementNode;

  Value Evaluate(Runtime& runtime) const override {
    const VariablePtr array = array_->FindVariable(runtime);
    if (array && array->IsArray()) return ElementOf(runtime, *array, subscripts_);
    return runtime.GetInterpreter().CallFunction(name_, PassAll(runtime, subscripts_));
  }
};

class MethodCallNode final : public ElementNode {
 public:
  MethodCallNode(const NodePtr& object, const std::string& name, Nodes arguments)
      : ElementNode(MakeMember(object, name), name, std::move(arguments)), object_(object) {}

  Value Evaluate(Runtime& runtime) const override {
    const auto object = object_->Evaluate(runtime).AsObject();
    const VariablePtr array = object->FindProperty(name_);
    if (array && array->IsArray()) return ElementOf(runtime, *array, subscripts_);
    return object->Invoke(runtime, name_, PassAll(runtime, subscripts_));
  }

 private:
  NodePtr object_;
};

class ByReferenceNode final : public Node {
 public:
  explicit ByReferenceNode(NodePtr variable) : variable_(std::move(variable)) {}

  Value Evaluate(Runtime& runtime) const override { return variable_->Evaluate(runtime); }
  VariablePtr FindVariable(Runtime& runtime) const override { return variable_->FindVariable(runtime); }
  VariablePtr Pass(Runtime& runtime) const override {
    const VariablePtr variable = variable_->FindField(runtime) ? nullptr : FindVariable(runtime);
    return variable ? variable : Node::Pass(runtime);
  }

 private:
  NodePtr variable_;
};

}  // namespace

NodePtr MakeName(std::string qualifier, std::string name) {
  if (qualifier == "M") return std::make_shared<VariableNode>(std::move(name));
  return std::make_shared<NameNode>(std::move(qualifier), std::move(name));
}

NodePtr MakeThis() {
  return MakeNode([](Runtime& runtime) -> Value {
    const auto& self = runtime.GetInterpreter().CurrentFrame().self;
    if (!self) throw Error("THIS can be used only in a method");
    return self;
  });
}

NodePtr MakeWithObject() {
  return MakeNode([](Runtime& runtime) -> Value {
    const auto& object = runtime.GetInterpreter().CurrentFrame().with;
    if (!object) throw Error("a name can begin with a dot only inside WITH");
    return object;
  });
}

NodePtr MakeMember(NodePtr object, std::string name) {
  return std::make_shared<MemberNode>(std::move(object), std::move(name));
}

NodePtr MakeElement(NodePtr array, std::string name, Nodes subscripts) {
  return std::make_shared<ElementNode>(std::move(array), std::move(name), std::move(subscripts));
}

NodePtr MakeByReference(NodePtr variable) {
  return std::make_shared<ByReferenceNode>(std::move(variable));
}

NodePtr MakeCall(std::string name, Nodes arguments) {
  NodePtr array = MakeName("M", name);
  return std::make_shared<CallNode>(std::move(array), std::move(name), std::move(arguments));
}

NodePtr MakeMethodCall(const NodePtr& object, const std::string& name, Nodes arguments) {
  return std::make_shared<MethodCallNode>(object, name, std::move(arguments));
}

}  // namespace norvex
