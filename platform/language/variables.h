#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/table/value.h"

namespace norvex {

// What a variable or property holds: one value, or an array of one or two dimensions.
class Variable {
 public:
  explicit Variable(Value value = {}) : value_(std::move(value)) {}

  Value& Get() { return IsArray() ? elements_.front() : value_; }
  void Set(Value value);  // every element of an array

  bool IsArray() const { return !elements_.empty(); }
  // Keeps the elements in their order. `columns` is 0 for one dimension.
  void Dimension(int64_t rows, int64_t columns = 0);
  void Dimension(std::span<const Value> sizes);
  int64_t Rows() const { return std::ssize(elements_) / RowLength(); }
  int64_t Columns() const { return columns_; }
  int64_t RowLength() const { return columns_ > 0 ? columns_ : 1; }
  std::span<Value> Elements() { return elements_; }
  // The offset of the element with these one or two subscripts. Throws when there is none.
  size_t Locate(std::span<const Value> subscripts) const;

 private:
  Value value_;
  std::vector<Value> elements_;
  int64_t columns_ = 0;
};

// Shared, because an argument may be passed by reference.
using VariablePtr = std::shared_ptr<Variable>;
using References = std::vector<VariablePtr>;

// The variables of a run time. Each name has one Symbol with the declarations that are in force, innermost
// last, so that an expression which has found its Symbol never searches again. Names are in upper case.
class Variables {
 public:
  struct Declaration {
    VariablePtr variable;  // null for a name that PRIVATE has hidden and nothing has assigned yet
    uint64_t scope = 0;    // 0 is public
    bool local = false;
  };
  using Symbol = std::vector<Declaration>;

  // Owns declarations until it ends. That of a procedure also hides the local variables of its callers.
  class Scope {
   public:
    enum Kind { kProcedure, kBlock };
    Scope(Variables& variables, Kind kind);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    void Declare(Symbol& symbol, VariablePtr variable, bool local);

   private:
    friend class Variables;
    Variables& variables_;
    Kind kind_;
    uint64_t id_;
    Scope* caller_;
    std::vector<Symbol*> symbols_;
  };

  Variables();

  // No two instances share it. A Symbol lives as long as its instance.
  uint64_t Id() const { return id_; }
  Symbol& SymbolOf(const std::string& name) { return symbols_[name]; }

  // Null when none is visible.
  VariablePtr Find(Symbol& symbol) const;
  // A new variable is private to the running procedure, or public when none runs.
  VariablePtr FindOrCreate(Symbol& symbol);

  VariablePtr DeclarePublic(Symbol& symbol);
  void Declare(Symbol& symbol, VariablePtr variable, bool local);  // in the running procedure
  // PRIVATE: hides the variable of a caller until the running procedure assigns one of its own.
  void HideOuter(Symbol& symbol);
  void Release(Symbol& symbol);

  // The names that the running procedure has declared, or with `all` every visible one.
  std::vector<std::string> Names(bool all);

 private:
  Declaration* Visible(Symbol& symbol) const;

  uint64_t id_;
  uint64_t lastScope_ = 0;
  Scope* procedure_ = nullptr;
  std::unordered_map<std::string, Symbol> symbols_;
};

}  // namespace norvex
