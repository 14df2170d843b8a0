/*
 * Splits program text into statements in one pass from top to bottom. Physical lines are stripped
 * of comments and joined, then taken as directives or given their constants, while the lines after
 * TEXT are gathered untouched. One line cursor, advanced by these steps, supplies the line
 * numbers. A constant takes effect only from its definition on.
 */
#include "platform/language/source_lines.h"

#include <map>

#include "platform/language/builtin.h"
#include "platform/language/lexer.h"
#include "platform/text/error.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

constexpr std::string_view kBlanks = " \t\x1A";  // old editors end a file with Ctrl+Z

// The length of the quoted literal, the name or else the one character that the text begins with.
size_t PieceLength(std::string_view text) {
  // An unclosed quote counts as a single character. The length is at least 1, so loops that step
  // by pieces always advance; the text must not be empty.
  const size_t end = text[0] == '"' || text[0] == '\'' ? text.find(text[0], 1) : std::string_view::npos;
  return end != std::string_view::npos ? end + 1 : std::max<size_t>(NameLength(text), 1);
}

// Stepping by pieces keeps an && within quotes: `x = "a && b" && note` becomes `x = "a && b"`.
std::string_view WithoutComment(std::string_view line) {
  size_t length = 0;
  while (length < line.size() && !line.substr(length).starts_with("&&"))
    length += PieceLength(line.substr(length));
  return Trim(line.substr(0, length), kBlanks);
}

class LineReader {
 public:
  LineReader(std::string_view source, const LinePlace& place) : lines_(SplitLines(source)), place_(place) {}

  std::vector<SourceLine> ReadAll() {
    std::vector<SourceLine> statements;
    while (next_ < lines_.size()) {
      SourceLine line{static_cast<int>(next_) + 1, ReadJoined()};
      line.last = static_cast<int>(next_);
      // Joining came first, so a comment line that ends with a semicolon takes the following line
      // with it.
      if (line.text.empty() || line.text[0] == '*' || BeginsWithKeyword(line.text, "NOTE")) continue;
      if (TakeDirective(line.text)) continue;
      line.text = WithConstants(line.text);
      if (BeginsWithKeyword(line.text, "TEXT")) ReadLiteralLines(line);
      if (!line.text.empty()) statements.push_back(std::move(line));
    }
    return statements;
  }

 private:
  std::string ReadJoined() {
    std::string text(WithoutComment(lines_[next_++]));
    while (text.ends_with(';')) {
      text.back() = ' ';
      if (next_ < lines_.size()) text += WithoutComment(lines_[next_++]);
    }
    return text;
  }

  void ReadLiteralLines(SourceLine& line) {
    while (next_ < lines_.size()) {
      const std::string_view text = lines_[next_++];
      const std::string_view start = TrimLeft(text, kBlanks);
      if (Abbreviates(ToUpper(start.substr(0, NameLength(start))), "ENDTEXT")) return;
      line.literalLines.emplace_back(text);
    }
    throw Error("{}: ENDTEXT is missing", place_(line.number, line.text));
  }

  bool TakeDirective(std::string_view text) {
    if (!text.starts_with('#')) return false;
    TokenStream tokens(text.substr(1));
    if (tokens.AcceptKeyword("DEFINE")) {
      const std::string name = tokens.Next().text;
      // Expanded now, not at use: after `#DEFINE A 1`, `#DEFINE B A+1` stores 1+1, and a later
      // change of A leaves B alone.
      constants_[name] = WithConstants(tokens.ReadRest());
    } else if (tokens.AcceptKeyword("UNDEFINE")) {
      constants_.erase(tokens.Next().text);
    } else {
      // A header is not read: a constant that comes from one fails, by name, where it is used.
      return tokens.IsKeyword("INCLUDE");
    }
    return true;
  }

  std::string WithConstants(std::string_view text) {
    std::string result;
    while (!text.empty()) {
      const std::string_view piece = text.substr(0, PieceLength(text));
      const auto constant = constants_.empty() ? constants_.end() : constants_.find(ToUpper(piece));
      const bool replaced = constant != constants_.end();
      result += replaced ? constant->second : piece;
      // Summed over the whole source, since definitions built on each other can double: 10 bytes
      // doubled 20 times are already 10 MB.
      if (replaced) replacedBytes_ += constant->second.size();
      if (replacedBytes_ > kMaxTextSize)
        throw Error("{}: the constants are too long", place_(static_cast<int>(next_), lines_[next_ - 1]));
      text.remove_prefix(piece.size());
    }
    return result;
  }

  std::vector<std::string_view> lines_;
  const LinePlace& place_;
  size_t next_ = 0;
  std::map<std::string, std::string> constants_;
  size_t replacedBytes_ = 0;
};

}  // namespace

std::vector<SourceLine> ReadSourceLines(std::string_view source, const LinePlace& place) {
  return LineReader(source, place).ReadAll();
}

bool BeginsWithKeyword(std::string_view statement, std::string_view keywords) {
  const size_t length = NameLength(statement);
  if (!Abbreviates(ToUpper(statement.substr(0, length)), keywords.substr(0, keywords.find(' '))))
    return false;
  TokenStream tokens(statement);
  if (!tokens.AcceptKeyword(keywords) || tokens.Is("=")) return false;
  // A dot, bracket or arrow right after the word marks a variable, as in `TEXT.x`; after a gap it
  // begins an operand, as in `RETURN .T.`.
  return tokens.Offset() > length || !(tokens.Is(".") || tokens.Is("[") || tokens.Is("->"));
}

}  // namespace norvex
