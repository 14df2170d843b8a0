#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/table/value.h"

namespace norvex {

inline constexpr size_t kShortestAbbreviation = 4;

// Whether `word` is the keyword or its first four letters or more. Both are in upper case.
inline bool Abbreviates(std::string_view word, std::string_view keyword) {
  return word == keyword || (word.size() >= kShortestAbbreviation && keyword.starts_with(word));
}

// The length in bytes of the name that the text begins with; 0 when it begins with none.
size_t NameLength(std::string_view text);

struct Token {
  enum Kind {
    kEnd,
    kName,  // keywords too; ".AND." is the name AND
    kLiteral,
    kSymbol,  // any other character, or an operator of two
  };

  Kind kind = kEnd;
  std::string text;  // of a name (in upper case) or symbol
  Value value;       // of a literal
  size_t offset = 0;
};

// Reads tokens on demand, since what a bracket or a file name means depends on where it stands. The source
// must outlive the stream. To look further ahead, read from a copy.
class TokenStream {
 public:
  explicit TokenStream(std::string_view source);

  const Token& Peek() const { return token_; }
  Token Next();
  bool AtEnd() const { return token_.kind == Token::kEnd; }
  bool AtName() const { return token_.kind == Token::kName; }

  // A symbol, or a name in upper case.
  bool Is(std::string_view text) const { return token_.text == text; }
  bool Accept(std::string_view text);
  void Expect(std::string_view text);

  // A keyword may be cut to four letters. Of several, separated by blanks, all are taken or none.
  bool IsKeyword(std::string_view keywords) const { return TokenStream(*this).AcceptKeyword(keywords); }
  bool AcceptKeyword(std::string_view keywords);
  void ExpectKeyword(std::string_view keywords);

  std::string ExpectName();
  void ExpectEnd() const;

  // Source text as it stands: between the coming character and `closer`; up to one of `ends`; all the
  // rest.
  std::string_view ReadEnclosed(char closer);
  std::string_view ReadWord(std::string_view ends = " \t,");
  std::string_view ReadRest();

  size_t Offset() const { return token_.offset; }  // of the coming token
  // The source from that offset to the end of the last token taken.
  std::string_view TextFrom(size_t offset) const;

  // Throws "syntax error at ...: `expected` is expected".
  [[noreturn]] void Fail(std::string_view expected) const;

 private:
  void ScanFrom(size_t offset);
  size_t ScanToken(std::string_view rest);
  size_t ScanDottedWord(std::string_view rest);
  size_t ScanNumber(std::string_view rest);
  size_t ScanBinary(std::string_view rest);
  size_t ScanCurrency(std::string_view rest);
  size_t SetLiteral(Value value, size_t length);

  std::string_view source_;
  Token token_;
  size_t tokenEnd_ = 0;
};

// The items of a list, split at the commas outside brackets and literals.
std::vector<std::string_view> SplitList(std::string_view text);

}  // namespace norvex
