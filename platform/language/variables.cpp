/*
 * Stores values and arrays, and settles which declaration of a name is in force. Scopes draw
 * rising numbers, and each Symbol stays sorted by them, with the public declaration, number 0, in
 * front. Lookups run from the back, so the innermost declaration wins. Scopes must end in the
 * reverse order of their start, because each procedure scope puts its caller back as the running
 * one.
 */
#include "platform/language/variables.h"

#include <algorithm>
#include <atomic>

#include "platform/language/operators.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

constexpr int64_t kMaxElements = 2'000'000;
constexpr size_t kMaxFilledBytes = size_t{256} << 20;

uint64_t NextId() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

}  // namespace

void Variable::Set(Value value) {
  if (!IsArray()) {
    value_ = std::move(value);
    return;
  }
  // With the full 2,000,000 elements, a text of 134 bytes still passes and one of 135 fails.
  if (value.IsText() && value.AsText().size() * elements_.size() > kMaxFilledBytes) {
    throw Error("the array is too large for so long a text");
  }
  std::ranges::fill(elements_, value);
}

void Variable::Dimension(int64_t rows, int64_t columns) {
  const int64_t rowLength = std::max<int64_t>(columns, 1);
  // Dividing the limit, instead of multiplying the sizes, cannot overflow. With 3 columns, up to
  // 666,666 rows pass.
  if (rows < 1 || columns < 0 || rows > kMaxElements / rowLength) {
    throw Error("an array must have 1 to {} elements", kMaxElements);
  }
  // Elements keep their offset, not their subscripts: when 2 by 3 becomes 3 by 2, the element at
  // (2,1), offset 3, is found at (2,2).
  elements_.resize(rows * rowLength);
  columns_ = columns;
  value_ = {};
}

void Variable::Dimension(std::span<const Value> sizes) {
  if (sizes.empty() || sizes.size() > 2) throw Error("an array has one or two dimensions");
  Dimension(WholePart(sizes[0]), sizes.size() == 2 ? WholePart(sizes[1]) : 0);
}

size_t Variable::Locate(std::span<const Value> subscripts) const {
  if (subscripts.empty() || subscripts.size() > 2) throw Error("an array takes one or two subscripts");
  const int64_t row = WholePart(subscripts[0]);
  const int64_t column = subscripts.size() == 2 ? WholePart(subscripts[1]) : 1;
  // A single subscript counts through the whole array, even one of two dimensions: in a 2 by 3
  // array, both (2,1) and (4) give offset 3. A variable that is no array has no elements, so every
  // subscript fails below.
  const int64_t rowLength = subscripts.size() == 2 ? RowLength() : 1;
  if (row < 1 || row > std::ssize(elements_) / rowLength || column < 1 || column > rowLength) {
    throw Error("the subscript is outside the array");
  }
  return (row - 1) * rowLength + column - 1;
}

Variables::Scope::Scope(Variables& variables, Kind kind)
    : variables_(variables), kind_(kind), id_(++variables.lastScope_), caller_(variables.procedure_) {
  if (kind == kProcedure) variables.procedure_ = this;
}

Variables::Scope::~Scope() {
  for (Symbol* symbol : symbols_) {
    std::erase_if(*symbol, [this](const Declaration& declaration) { return declaration.scope == id_; });
  }
  if (kind_ == kProcedure) variables_.procedure_ = caller_;
}

void Variables::Scope::Declare(Symbol& symbol, VariablePtr variable, bool local) {
  // Inserts in scope order, not at the end, because a block within the procedure may already have
  // declared the name under a higher number. A second declaration in the same scope replaces the
  // first.
  auto place = std::ranges::lower_bound(symbol, id_, {}, &Declaration::scope);
  if (place == symbol.end() || place->scope != id_) {
    place = symbol.emplace(place);
    symbols_.push_back(&symbol);
  }
  *place = {std::move(variable), id_, local};
}

Variables::Variables() : id_(NextId()) {}

// Private variables of callers are visible, local ones only in their own procedure. A declaration
// without a variable is found too, which is how it hides outer ones.
Variables::Declaration* Variables::Visible(Symbol& symbol) const {
  const auto found = std::find_if(symbol.rbegin(), symbol.rend(), [this](const Declaration& declaration) {
    return !declaration.local || (procedure_ && declaration.scope == procedure_->id_);
  });
  return found == symbol.rend() ? nullptr : &*found;
}

VariablePtr Variables::Find(Symbol& symbol) const {
  const Declaration* declaration = Visible(symbol);
  return declaration ? declaration->variable : nullptr;
}

VariablePtr Variables::FindOrCreate(Symbol& symbol) {
  if (!Visible(symbol)) Declare(symbol, nullptr, false);
  // Looked up again, because Declare may have moved the declarations in memory. A name hidden by
  // PRIVATE gets its variable here.
  VariablePtr& variable = Visible(symbol)->variable;
  if (!variable) variable = std::make_shared<Variable>();
  return variable;
}

VariablePtr Variables::DeclarePublic(Symbol& symbol) {
  if (symbol.empty() || symbol.front().scope != 0)
    symbol.insert(symbol.begin(), {std::make_shared<Variable>()});
  return symbol.front().variable;
}

void Variables::Declare(Symbol& symbol, VariablePtr variable, bool local) {
  if (procedure_) {
    procedure_->Declare(symbol, std::move(variable), local);
  } else {
    DeclarePublic(symbol);
  }
}

void Variables::HideOuter(Symbol& symbol) {
  const Declaration* declaration = Visible(symbol);
  // A declaration that the procedure already has is left alone, so a repeated PRIVATE does not
  // lose its value.
  if (procedure_ && (!declaration || declaration->scope < procedure_->id_)) Declare(symbol, nullptr, false);
}

void Variables::Release(Symbol& symbol) {
  Declaration* declaration = Visible(symbol);
  if (!declaration) return;
  if (declaration->scope == 0) {
    symbol.erase(symbol.begin());
  } else {
    // The declaration stays until its scope ends and goes on hiding the caller's variable; the
    // next assignment fills it again.
    declaration->variable = nullptr;
  }
}

std::vector<std::string> Variables::Names(bool all) {
  std::vector<std::string> names;
  for (auto& [name, symbol] : symbols_) {
    const Declaration* declaration = Visible(symbol);
    if (declaration && (all || (procedure_ && declaration->scope == procedure_->id_))) names.push_back(name);
  }
  return names;
}

}  // namespace norvex
