/*
 * Turns a statement of one line into an action that can be run many times. ParseCommand tries SQL
 * first, then the command tables, and at last an assignment or a call. Parsing consumes tokens and
 * throws on bad syntax, while names, work areas and values are worked out only when the action
 * runs. The helpers follow the same split: those that read take a token stream, and those that end
 * in From take the runtime and a node read earlier.
 */
#include "platform/language/commands.h"

#include <algorithm>

#include "platform/language/source_lines.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"

namespace norvex {
namespace {

const Command* FindCommand(std::string_view statement) {
  // The order of the tables counts as well: CodeCommands comes last, so its short refused words,
  // such as DELETE, get only statements that no earlier table has matched.
  for (const auto table : {TableCommands(), RecordCommands(), SetCommands(), CodeCommands()}) {
    for (const Command& command : table) {
      if (BeginsWithKeyword(statement, command.keywords)) return &command;
    }
  }
  return nullptr;
}

// Parses the target on a stream of its own, so the caller's tokens stay at the start of the
// statement for ParseAssignment.
bool IsAssignment(std::string_view statement) {
  TokenStream tokens(statement);
  if (!tokens.AtName() && !tokens.Is(".")) return false;
  ExpressionParser(tokens).ParseTarget();
  return tokens.Is("=");
}

Action ParseAssignment(TokenStream& tokens) {
  const NodePtr target = ExpressionParser(tokens).ParseTarget();
  tokens.Expect("=");
  // The right side is read here, while the action is being made; only its evaluation waits for the
  // run.
  return [target, value = ReadExpression(tokens)](Runtime& runtime) {
    target->Assign(runtime, value->Evaluate(runtime));
  };
}

// "= expression", or a call on its own.
Action ParseEvaluation(TokenStream& tokens) {
  if (!tokens.Accept("=") && !tokens.Is(".")) {
    TokenStream ahead = tokens;
    const bool named = ahead.Next().kind == Token::kName;
    // A name must be followed by a call or a member, so "FOO BAR" ends here as unknown instead of
    // being evaluated as the variable FOO.
    if (!named || !(ahead.Is("(") || ahead.Is(".") || ahead.Is("::"))) throw Error("unknown statement");
  }
  return [node = ReadExpression(tokens)](Runtime& runtime) { node->Evaluate(runtime); };
}

// Whether the statement is "name(a, b)", which no command of that name could be.
bool IsCallWithList(std::string_view statement) {
  const std::string_view rest = statement.substr(NameLength(statement));
  // The first split makes sure that one pair of brackets holds the whole list. "SUM(a, b)" is one
  // piece outside and two inside, so it is a call; "SUM(a), (b)" is two pieces outside and stays a
  // command.
  return rest.starts_with('(') && rest.ends_with(')') && SplitList(rest).size() == 1 &&
         SplitList(rest.substr(1, rest.size() - 2)).size() > 1;
}

// The SQL statements go to the query engine as they stand.
bool IsSql(std::string_view statement) {
  if (BeginsWithKeyword(statement, "CREATE CURSOR") || BeginsWithKeyword(statement, "INSERT INTO"))
    return true;
  if (!BeginsWithKeyword(statement, "SELECT")) return false;
  // A SELECT without FROM chooses a work area and is left to the command tables.
  TokenStream tokens(statement);
  while (!tokens.AtEnd() && !tokens.Is("FROM")) tokens.Next();
  return !tokens.AtEnd();
}

}  // namespace

Action ParseCommand(std::string_view statement) {
  statement = Trim(statement, kWhiteSpace);
  TokenStream tokens(statement);
  if (tokens.AtEnd() || tokens.Is("?") || tokens.Is("@")) return Ignore(tokens);
  if (tokens.Is("!")) return Refuse(tokens);
  // This must come before the tables: CodeCommands has an entry CREATE that refuses, and CREATE
  // CURSOR begins with that word.
  if (IsSql(statement)) {
    return [text = std::string(statement)](Runtime& runtime) { runtime.Queries().Execute(runtime, text); };
  }
  Action action;
  if (const Command* command = IsCallWithList(statement) ? nullptr : FindCommand(statement)) {
    tokens.ExpectKeyword(command->keywords);
    action = command->parse(tokens);
  } else {
    action = IsAssignment(statement) ? ParseAssignment(tokens) : ParseEvaluation(tokens);
  }
  // Leftover tokens are caught here for every command, so the parse functions need not check for
  // the end themselves.
  tokens.ExpectEnd();
  return action;
}

NodePtr ReadExpression(TokenStream& tokens) {
  return ExpressionParser(tokens).ParseExpression();
}

std::string ReadExpressionText(TokenStream& tokens) {
  const size_t start = tokens.Offset();
  // The expression is parsed only to find where it ends; the caller gets its source text.
  ReadExpression(tokens);
  return std::string(tokens.TextFrom(start));
}

Nodes ReadTargets(TokenStream& tokens) {
  Nodes targets;
  do {
    targets.push_back(ExpressionParser(tokens).ParseTarget());
  } while (tokens.Accept(","));
  return targets;
}

void SkipType(TokenStream& tokens) {
  if (!tokens.Accept("AS")) return;
  do {
    tokens.Next();
  } while (tokens.Accept("."));
  if (tokens.Accept("OF")) ReadName(tokens);
}

bool AcceptAny(TokenStream& tokens, std::initializer_list<std::string_view> keywords) {
  return std::ranges::any_of(keywords,
                             [&](std::string_view keyword) { return tokens.AcceptKeyword(keyword); });
}

// The stream is a copy, so looking ahead does not move the caller. A quoted text, a bracket,
// "f(x)" and "dir + name" are computed, while a plain word such as customers stands for itself.
bool AtComputedName(TokenStream tokens) {
  const Token first = tokens.Next();
  return first.value.IsText() || first.text == "(" || first.text == "[" ||
         (first.kind == Token::kName && (tokens.Is("(") || tokens.Is("+")));
}

NodePtr ReadName(TokenStream& tokens) {
  return AtComputedName(tokens) ? ReadExpression(tokens) : MakeConstant(tokens.ReadWord());
}

std::string NameFrom(Runtime& runtime, const NodePtr& name) {
  return name ? std::string(Trim(name->Evaluate(runtime).AsText())) : "";
}

NodePtr ReadArea(TokenStream& tokens) {
  return tokens.Peek().kind == Token::kLiteral ? ReadExpression(tokens) : ReadName(tokens);
}

bool AcceptInClause(TokenStream& tokens, NodePtr& area) {
  if (!tokens.Accept("IN")) return false;
  area = ReadArea(tokens);
  return true;
}

int AreaNumberFrom(Runtime& runtime, const NodePtr& area) {
  if (!area) return runtime.Session().SelectedNumber();
  const Value value = area->Evaluate(runtime);
  // Clamping keeps a huge number from wrapping in the cast, and every negative number comes out as
  // -1.
  if (!value.IsText()) return static_cast<int>(std::clamp<int64_t>(WholePart(value), -1, INT32_MAX));
  const std::string_view alias = Trim(value.AsText());
  // An open alias goes before the letters, so a table with the alias C is found even outside work
  // area 3. Otherwise C is at position 2 and gives 3.
  if (const WorkArea* found = runtime.Session().Find(alias)) return found->Number();
  // The first ten work areas also go by the letters A to J.
  const size_t letter = alias.size() == 1 ? FindIgnoringCase("ABCDEFGHIJ", alias) : std::string_view::npos;
  if (letter == std::string_view::npos) throw Error("no alias {}", alias);
  return static_cast<int>(letter) + 1;
}

WorkArea& AreaFrom(Runtime& runtime, const NodePtr& area) {
  const int number = AreaNumberFrom(runtime, area);
  // Zero means the selected area here, whereas AreaNumberFrom hands it on unchanged.
  return OpenArea(runtime, number == 0 ? runtime.Session().SelectedNumber() : number);
}

WorkArea& OpenArea(Runtime& runtime, int number) {
  WorkArea* area = runtime.Session().Find(number);
  if (!area) throw Error("no table is open in work area {}", number);
  return *area;
}

Action Ignore(TokenStream& tokens) {
  // The rest is consumed because ParseCommand would otherwise reject the operands as leftovers.
  tokens.ReadRest();
  return [](Runtime&) {};
}

Action Refuse(TokenStream&) {
  // This throws while the statement is parsed, so no action comes into being.
  throw Error("report code cannot start programs, load libraries or change files");
}

}  // namespace norvex
