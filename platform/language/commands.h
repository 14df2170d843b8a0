// The statements that fill one line. Each is parsed into an action, by a function that finds the tokens after
// the command's keywords.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/language/parser.h"
#include "platform/language/runtime.h"

namespace norvex {

using Action = std::function<void(Runtime& runtime)>;

struct Command {
  std::string_view keywords;
  Action (*parse)(TokenStream& tokens);
};

// Where two commands begin alike, the first in its table holds.
std::span<const Command> CodeCommands();
std::span<const Command> SetCommands();
std::span<const Command> TableCommands();
std::span<const Command> RecordCommands();

Action ParseCommand(std::string_view statement);

// The parts that many commands have.

NodePtr ReadExpression(TokenStream& tokens);
std::string ReadExpressionText(TokenStream& tokens);
Nodes ReadTargets(TokenStream& tokens);
// Takes "AS type [OF library]" if it comes: the language does not check types.
void SkipType(TokenStream& tokens);
// Takes the keyword that comes, if it is one of these.
bool AcceptAny(TokenStream& tokens, std::initializer_list<std::string_view> keywords);

// The name of a file, alias or tag: written as it is, or given by an expression in parentheses or quotes.
NodePtr ReadName(TokenStream& tokens);
bool AtComputedName(TokenStream tokens);
std::string NameFrom(Runtime& runtime, const NodePtr& name);  // empty for a null node

// A work area, by number or alias. A null node stands for the selected one.
NodePtr ReadArea(TokenStream& tokens);
bool AcceptInClause(TokenStream& tokens, NodePtr& area);
int AreaNumberFrom(Runtime& runtime, const NodePtr& area);
WorkArea& AreaFrom(Runtime& runtime, const NodePtr& area);  // throws when no table is open there
WorkArea& OpenArea(Runtime& runtime, int number);           // likewise

// For a command that has no effect here.
Action Ignore(TokenStream& tokens);
// For a command that would reach outside the report.
Action Refuse(TokenStream& tokens);

// Takes a list of names that receive the arguments of the running procedure.
Action ParseParameters(TokenStream& tokens, bool local);

}  // namespace norvex
