// Finds the procedures, classes and blocks of a program.
#include <algorithm>

#include "platform/language/commands.h"
#include "platform/language/control.h"
#include "platform/language/source_lines.h"
#include "platform/text/error.h"
#include "platform/text/finally.h"
#include "platform/text/strings.h"
#include "platform/text/utf8.h"

namespace norvex {
namespace {

using Keywords = std::initializer_list<std::string_view>;

// ReadBlock() and ReadStatement() call each other, so this limit keeps deeply nested source from
// using up the stack. The outermost block counts as the first.
constexpr int kMaxBlockDepth = 64;

const Keywords kRoutineHeadings = {"PROCEDURE",          "FUNCTION",         "PROTECTED PROCEDURE",
                                   "PROTECTED FUNCTION", "HIDDEN PROCEDURE", "HIDDEN FUNCTION"};
// A line that begins with one of these ends ReadBlock() without being taken, so the caller can
// check that it is the end it expects.
const Keywords kBlockEnds = {"ELSE",   "ENDIF",   "CASE",    "OTHERWISE",    "ENDCASE",  "ENDDO",
                             "ENDFOR", "NEXT",    "ENDSCAN", "ENDWITH",      "CATCH",    "FINALLY",
                             "ENDTRY", "ENDPROC", "ENDFUNC", "DEFINE CLASS", "ENDDEFINE"};

bool BeginsWithAny(std::string_view statement, Keywords keywords) {
  return std::ranges::any_of(keywords, [&](auto words) { return BeginsWithKeyword(statement, words); });
}

// The name, with its dots, that the tokens begin with; empty when there is none.
std::string_view TakeDottedName(TokenStream& tokens) {
  const size_t start = tokens.Offset();
  while (tokens.AtName()) {
    tokens.Next();
    if (!tokens.Accept(".")) break;
  }
  return tokens.TextFrom(start);
}

struct BlockStatement {
  std::string_view opener;
  std::string_view closer;
  Statement (*make)(std::string_view clause, Block body);
};

// FOR EACH stands before FOR because the table is searched from the top and a FOR EACH line also
// begins with FOR.
constexpr BlockStatement kBlockStatements[] = {
    {"DO WHILE", "ENDDO", MakeWhile}, {"FOR EACH", "ENDFOR", MakeForEach}, {"FOR", "ENDFOR", MakeFor},
    {"SCAN", "ENDSCAN", MakeScan},    {"WITH", "ENDWITH", MakeWith},
};

class Compiler {
 public:
  // Reading the lines calls back into map_ and name_, so both must be declared before lines_:
  // members are initialized in the order of their declaration. The map is kept by reference and
  // has to outlive the compiler.
  Compiler(std::string_view source, std::string_view name, std::string_view file, const SourceMap& map)
      : map_(map), name_(name), lines_(ReadSourceLines(source, [this](int line, std::string_view text) {
          return map_.Place(name_, line, text);
        })) {
    program_->name = name;
    program_->file = map.file.empty() ? file : map.file;
  }

  // The main block runs up to the first class or routine. After that each round takes a class or a
  // routine, and any other statement found between two blocks is an error.
  ProgramPtr Compile() {
    program_->main = ReadBlock();
    while (!AtEnd()) {
      if (Accept({"DEFINE CLASS"})) {
        ReadClass();
      } else if (Accept(kRoutineHeadings)) {
        ReadRoutine(program_->procedures);
      } else {
        Fail(next_, "this statement belongs to no block");
      }
      ReadBlock();  // what stands between two procedures is never run
    }
    return program_;
  }

 private:
  bool AtEnd() const { return next_ == lines_.size(); }

  bool At(Keywords keywords) const { return !AtEnd() && BeginsWithAny(lines_[next_].text, keywords); }

  // Takes the line if it begins with any of the keywords, and leaves the rest of it in `clause_`.
  bool Accept(Keywords keywords) {
    if (!At(keywords)) return false;
    TokenStream tokens(lines_[next_++].text);
    AcceptAny(tokens, keywords);
    clause_ = tokens.ReadRest();
    return true;
  }

  // The error points to the line that opened the block, not to the one where the end was missed. A
  // FOR may be closed by NEXT as well as by ENDFOR.
  void Close(size_t opening, std::string_view closer) {
    if (!Accept({closer}) && !(closer == "ENDFOR" && Accept({"NEXT"})))
      Fail(opening, fmt::format("{} is missing", closer));
  }

  std::string Place(size_t line) const { return map_.Place(name_, lines_[line].number, lines_[line].text); }

  [[noreturn]] void Fail(size_t line, std::string_view message) const {
    throw Error("{}: {}", Place(line), message);
  }

  Block ReadBlock() {
    const auto restore = Temporarily(depth_, depth_ + 1);
    // The line just taken, next_ - 1, is the one that opened this block.
    if (depth_ > kMaxBlockDepth) Fail(next_ - 1, "blocks are nested too deeply");
    Block block;
    while (!AtEnd() && !At(kBlockEnds) && !At(kRoutineHeadings)) {
      // Remembered because ReadStatement() moves next_ on, and the order in which the two
      // arguments of Located() are evaluated is not fixed.
      const size_t line = next_;
      block.push_back(Located(Place(line), ReadStatement()));
    }
    return block;
  }

  // Tries the statements that need a form of their own, then the table of blocks; whatever is left
  // becomes a command. DO CASE and DO WHILE are caught on the way, so another DO reaches
  // MakeCommand().
  Statement ReadStatement() {
    const size_t opening = next_;
    if (Accept({"IF"})) return ReadIf(opening);
    if (Accept({"DO CASE"})) return ReadCases(opening);
    if (Accept({"TRY"})) return ReadTry(opening);
    // The literal lines already hang on the source line of TEXT, so no block is read and no closer
    // is looked for.
    if (Accept({"TEXT"})) return MakeText(clause_, lines_[opening].literalLines);
    if (Accept({"RETURN"})) return MakeReturn(clause_);
    // EXIT and LOOP do nothing themselves: the flow they return tells the surrounding code what to
    // do.
    if (Accept({"EXIT"})) return [](Runtime&) { return Flow::kExit; };
    if (Accept({"LOOP"})) return [](Runtime&) { return Flow::kLoop; };
    for (const BlockStatement& kind : kBlockStatements) {
      if (!Accept({kind.opener})) continue;
      // Saved first, because lines taken inside the body overwrite clause_.
      const std::string_view clause = clause_;
      Block body = ReadBlock();
      Close(opening, kind.closer);
      return kind.make(clause, std::move(body));
    }
    return MakeCommand(lines_[next_++].text);
  }

  Branch ReadBranch() {
    // Made before the block is read, while next_ - 1 and clause_ still belong to the line of the
    // condition.
    auto condition = MakeCondition(Place(next_ - 1), clause_);
    return {std::move(condition), ReadBlock()};
  }

  Statement ReadIf(size_t opening) {
    std::vector<Branch> branches;
    branches.push_back(ReadBranch());
    // A branch without a condition stands for ELSE. Only one is taken, so a second ELSE is
    // reported as a missing ENDIF.
    if (Accept({"ELSE"})) branches.push_back({nullptr, ReadBlock()});
    Close(opening, "ENDIF");
    return MakeChoice(std::move(branches));
  }

  Statement ReadCases(size_t opening) {
    ReadBlock();  // what stands before the first CASE is never run
    std::vector<Branch> branches;
    while (Accept({"CASE"})) branches.push_back(ReadBranch());
    if (Accept({"OTHERWISE"})) branches.push_back({nullptr, ReadBlock()});
    Close(opening, "ENDCASE");
    return MakeChoice(std::move(branches));
  }

  Statement ReadTry(size_t opening) {
    Block body = ReadBlock();
    // Each handler copies its clause before its block is read; the braces guarantee this order,
    // and the block would overwrite clause_.
    std::vector<Handler> handlers;
    while (Accept({"CATCH"})) handlers.push_back({std::string(clause_), ReadBlock()});
    Block finally = Accept({"FINALLY"}) ? ReadBlock() : Block();
    Close(opening, "ENDTRY");
    return MakeTry(std::move(body), std::move(handlers), std::move(finally));
  }

  // The name that the clause of the line just taken goes on with, as it is written.
  std::string TakeName(TokenStream& tokens) const {
    const size_t start = tokens.Offset();
    do {
      if (!tokens.AtName()) Fail(next_ - 1, "a name is expected");
      tokens.Next();
    } while (tokens.Accept("."));
    return std::string(tokens.TextFrom(start));
  }

  // The class may be given as a quoted text or as a plain name.
  std::string TakeClassName(TokenStream& tokens) const {
    if (!tokens.Accept("AS")) Fail(next_ - 1, "AS and a class are expected");
    return tokens.Peek().value.IsText() ? tokens.Next().value.AsText() : TakeName(tokens);
  }

  // A second routine of the same name replaces the first, but in a class, `owner`, it is an error: keeping
  // either would quietly drop code that the class was given.
  void ReadRoutine(std::map<std::string, Block>& routines, std::string_view owner = {}) {
    const size_t heading = next_ - 1;
    TokenStream tokens(clause_);
    const std::string name = TakeName(tokens);
    // Keys are in capitals, so names that differ only in case are the same routine. The entry is
    // made before the body is read, which lets a repeated method be reported at its heading.
    const auto [routine, isNew] = routines.try_emplace(ToUpper(name));
    if (!isNew && !owner.empty())
      Fail(heading, fmt::format("the class {} has a second method {}", owner, name));
    Block body = ReadBlock();
    // `tokens` still stands behind the name in the heading, although clause_ has changed
    // meanwhile. Parameters go in front of the body so that they exist before its first statement;
    // an empty pair of parentheses adds nothing.
    if (tokens.Is("(") && !tokens.IsKeyword("( )")) {
      body.insert(body.begin(), Located(Place(heading), MakeParameters(tokens.ReadRest())));
    }
    // The end line is optional, since the next heading ends the body too.
    Accept({"ENDPROC", "ENDFUNC"});
    routine->second = std::move(body);
  }

  void ReadClass() {
    const size_t opening = next_ - 1;
    TokenStream tokens(clause_);
    ClassDefinition definition{.name = TakeName(tokens), .parent = TakeClassName(tokens)};
    if (tokens.Accept("OF") && !tokens.AtEnd()) definition.parentFile = Trim(tokens.ReadWord(), "\"'");
    while (!AtEnd() && !At({"ENDDEFINE", "DEFINE CLASS"})) ReadClassLine(definition);
    // Reading also stops at another DEFINE CLASS, which then shows up here as a missing ENDDEFINE
    // of the first class.
    Close(opening, "ENDDEFINE");
    // Taken before the definition is moved away. A second class of the same name replaces the
    // first.
    const std::string name = ToUpper(definition.name);
    program_->classes[name] = std::move(definition);
  }

  void ReadClassLine(ClassDefinition& definition) {
    // Has to come first: PROTECTED PROCEDURE also begins with PROTECTED, which further down
    // introduces a list of properties.
    if (Accept(kRoutineHeadings)) {
      ReadRoutine(definition.methods, definition.name);
    } else if (Accept({"ADD OBJECT PROTECTED", "ADD OBJECT"})) {
      ReadMember(definition);
    } else if (Accept({"DIMENSION", "DECLARE"})) {
      for (const std::string_view array : SplitList(clause_))
        AddProperty(definition, array, "DIMENSION THIS.");
    } else if (Accept({"PROTECTED", "HIDDEN"})) {
      // Only the names are recorded; no statement is added to the initializer.
      for (const std::string_view name : SplitList(clause_)) definition.properties.push_back(ToUpper(name));
    } else if (At(kBlockEnds)) {
      Fail(next_, "this statement belongs to no block");
    } else {
      AddProperty(definition, lines_[next_++].text, "THIS.");
    }
  }

  // `prefix` makes the definition an ordinary statement about the new object.
  void AddProperty(ClassDefinition& definition, std::string_view text, std::string_view prefix) const {
    TokenStream tokens(text);
    const std::string name = ToUpper(TakeName(tokens));
    // A dotted name such as cmdOk.Caption sets something inside a member, so it is no property of
    // the class itself. The line Width = 10 adds WIDTH and runs as THIS.Width = 10.
    if (name.find('.') == std::string::npos) definition.properties.push_back(name);
    AddInitializer(definition, fmt::format("{}{}", prefix, text));
  }

  void AddInitializer(ClassDefinition& definition, std::string_view statement) const {
    // Callers have already taken the line, so next_ - 1 is the one that an error should name.
    definition.initializer.push_back(Located(Place(next_ - 1), MakeCommand(statement)));
  }

  // ADD OBJECT name AS class [NOINIT] [WITH property = value, ...]
  void ReadMember(ClassDefinition& definition) const {
    TokenStream tokens(clause_);
    const ClassDefinition::Member member{TakeName(tokens), TakeClassName(tokens),
                                         !tokens.AcceptKeyword("NOINIT")};
    definition.members.push_back(member);
    if (!tokens.Accept("WITH")) return;
    for (const std::string_view assignment : SplitList(tokens.ReadRest())) {
      // For a member cmdOk, WITH Top = 5, Left = 3 becomes the two statements THIS.cmdOk.Top = 5
      // and THIS.cmdOk.Left = 3.
      AddInitializer(definition, fmt::format("THIS.{}.{}", member.name, assignment));
    }
  }

  const SourceMap& map_;
  std::string name_;
  std::vector<SourceLine> lines_;
  // The first line not taken yet; right after Accept() succeeds, the line it took is next_ - 1.
  size_t next_ = 0;
  // Overwritten by each Accept() that succeeds. Whatever is needed after a nested block has to be
  // saved before it is read.
  std::string_view clause_;
  int depth_ = 0;
  std::shared_ptr<Program> program_ = std::make_shared<Program>();
};

}  // namespace

ProgramPtr CompileProgram(std::string_view source, std::string_view name, std::string_view file,
                          const SourceMap* map) {
  // Static because the compiler keeps only a reference to its map.
  static const SourceMap kUnmapped;
  return Compiler(source, name, file, map ? *map : kUnmapped).Compile();
}

std::vector<RoutineLines> FindRoutines(std::string_view source) {
  const auto place = [](int line, std::string_view text) { return SourceMap().Place("", line, text); };
  std::vector<RoutineLines> routines;
  // An `end` of 0 marks a routine whose last line is not known yet.
  const auto open = [&] { return !routines.empty() && routines.back().end == 0; };
  for (const SourceLine& line : ReadSourceLines(source, place)) {
    if (BeginsWithAny(line.text, kRoutineHeadings)) {
      if (open()) routines.back().end = line.number - 1;
      TokenStream tokens(line.text);
      AcceptAny(tokens, kRoutineHeadings);
      // The last number is the line after the heading, which may itself run over several lines.
      routines.push_back({std::string(TakeDottedName(tokens)), line.number, line.last + 1});
    } else if (open() && BeginsWithAny(line.text, {"ENDPROC", "ENDFUNC"})) {
      routines.back().end = line.number;
    }
  }
  // A last routine left open reaches to the end of the source.
  if (open()) routines.back().end = static_cast<int>(SplitLines(source).size());
  return routines;
}

}  // namespace norvex
