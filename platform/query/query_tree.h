// The parsed form of a SELECT statement. Its expressions are nodes of the language whose column references
// read the current record of their Source.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/language/node.h"
#include "platform/query/key_index.h"
#include "platform/table/table.h"

namespace norvex::sql {

struct Select;

// One bit for each source of a SELECT.
using SourceSet = uint64_t;
inline constexpr size_t kMostSources = 64;

// A table in a FROM clause.
struct Source {
  static constexpr uint32_t kNoRecord = 0;  // the missing side of an outer join, whose fields are null

  std::string alias;
  std::string tableName;  // also qualifies columns, unless another source has that alias
  std::shared_ptr<Table> table;
  const Select* select = nullptr;
  SourceSet bit = 0;
  uint32_t record = kNoRecord;
};

// A name in an expression. The select list comes before the FROM clause, so names are bound after parsing.
struct Reference final : Node {
  enum Kind { kField, kRecordNumber, kDeleted };

  Value Evaluate(Runtime& runtime) const override;

  Kind kind = kField;
  std::string qualifier;
  std::string name;
  Select* select = nullptr;  // in which it stands
  bool mayBeItem = false;    // whether it can name a result column

  const Source* source = nullptr;
  size_t column = 0;
  NodePtr other;  // what it stands for when it is no column: a result column or a variable
};

// An expression with its text and its names, those of its subqueries included.
struct Term {
  // Errors quote the text.
  Value Evaluate(Runtime& runtime) const;

  // Null unless the expression is a single name.
  Reference* LoneName() const;
  // The column that it is, once bound; null for any other expression.
  const Column* LoneColumn() const;

  SourceSet SourcesIn(const Select& select) const;
  bool ReadsOutside(const Select& select) const;  // the sources of an enclosing SELECT

  NodePtr node;
  std::string text;
  std::vector<std::shared_ptr<Reference>> names;
};

// One of the operands of AND in a WHERE or ON clause.
struct Condition {
  struct Equality {
    Term left;
    Term right;
    TextMatch match;
  };

  Term term;
  std::optional<Equality> equality;  // when that is what the term is
};

// A FROM clause. A right join is a left join with its sides changed.
struct Join {
  enum Kind { kSource, kInner, kLeft, kFull };

  Kind kind = kSource;
  SourceSet sources = 0;
  Source* source = nullptr;
  std::vector<Join>
      parts;  // two of an outer join; any number of an inner one, which may be taken in any order
  std::vector<Condition> on;

  // The records of a source in a correlated subquery, by what they are compared with the outer row on.
  mutable std::optional<KeyIndex> lookup;
};

struct Aggregate {
  enum Function { kCount, kSum, kAverage, kMinimum, kMaximum };

  Function function = kCount;
  bool distinct = false;
  Term argument;       // a constant for COUNT(*)
  std::string prefix;  // of its result column's name
  NodePtr node;        // yields `result`
  Value result;        // of the current group
};

// A result column.
struct Item {
  Term term;
  std::string name;
  bool aggregated = false;
  const Aggregate* loneAggregate = nullptr;  // when that is all the term is
};

struct Select {
  Select* outer = nullptr;
  bool correlated = false;

  bool distinct = false;
  std::vector<Item> items;
  std::deque<Source> sources;
  Join from;
  std::vector<Condition> where;
  std::vector<Term> groupBy;
  std::deque<Aggregate> aggregates;
  std::optional<Term> having;
  bool keepsDuplicates = false;  // follows UNION ALL
};

struct Query {
  struct OrderKey {
    size_t column;
    bool descending = false;
  };
  struct Top {
    double count;
    bool percent = false;
  };

  std::deque<Select> selects;  // more than one for a UNION
  size_t columnCount = 0;      // items beyond these only serve to order the rows
  std::vector<OrderKey> orderBy;
  std::optional<Top> top;
  std::string into;
};

}  // namespace norvex::sql
