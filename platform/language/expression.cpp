#include "platform/language/expression.h"

#include "platform/language/macros.h"
#include "platform/language/parser.h"
#include "platform/text/error.h"

namespace norvex {
namespace {

NodePtr Parse(std::string_view source) {
  try {
    return ParseExpression(source);
  } catch (const Error&) {
    // An ampersand outside a literal never parses: the text is complete only once its macros are expanded.
    if (!HasMacro(source)) throw;
  }
  return MakeNode([lazy = LazySource<NodePtr>(source, ParseExpression)](Runtime& runtime) {
    return (*lazy.Get(runtime))->Evaluate(runtime);
  });
}

}  // namespace

Expression::Expression(std::string_view source) : source_(source), root_(Parse(source)) {}

Value Expression::Evaluate(Runtime& runtime) const {
  return root_->Evaluate(runtime);
}

}  // namespace norvex
