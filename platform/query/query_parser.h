#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/query/term_parser.h"

namespace norvex::sql {

// Reads SELECT statements, opens their tables and runs them.
class QueryParser final : public TermParser {
 public:
  enum Purpose {
    kStatement,  // leaves the tables that it had to open in work areas, where report code expects them
    kView,
    kEmptyView,  // gives the columns only
  };

  struct Result {
    std::shared_ptr<Cursor> rows;
    std::string into;
  };

  QueryParser(Runtime& runtime, TokenStream& tokens, Purpose purpose)
      : TermParser(runtime, tokens, purpose != kEmptyView), purpose_(purpose) {}

  // The SELECT that makes up the rest of the tokens.
  Result RunRest();

  // Expressions in parentheses, separated by commas.
  std::vector<Value> ParseValues();

  // Of a table or cursor: as it stands, in quotes, or as an expression in parentheses.
  std::string ParseTableName();

 private:
  // An entry of the select list, before the FROM clause has told what a star stands for.
  struct ListEntry {
    Item item;
    std::optional<std::string> starOf;
  };
  struct OrderTerm {
    Term term;
    bool descending;
  };

  template <typename Parse>
  auto ParseAndBind(Parse parse);
  std::shared_ptr<Cursor> Run(Query& query);

  std::shared_ptr<Query> ParseQuery() override;
  void ParseSelect(Query& query, std::vector<OrderTerm>& order);
  bool AcceptModifier(std::string_view keyword);
  Query::Top ParseTop();
  ListEntry ParseListEntry();
  std::string ParseAlias();
  bool ParseClause(Query& query, std::vector<OrderTerm>& order);
  bool ParseOutputClause(Query& query);
  Term ParseGroupKey();
  OrderTerm ParseOrderTerm();

  Join ParseFrom();
  Join ParseJoins(Join left);
  Join ParseTable();
  bool AtJoinInParentheses() const;
  void OpenSource(Source& source);

  Purpose purpose_;
  std::vector<const Select*> unchecked_;
};

}  // namespace norvex::sql
