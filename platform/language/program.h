// The compiled form of a program. Names are in upper case.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

class Runtime;

// Where control goes after a statement.
enum class Flow { kNext, kLoop, kExit, kReturn };

using Statement = std::function<Flow(Runtime& runtime)>;
using Block = std::vector<Statement>;

Flow RunBlock(Runtime& runtime, const Block& block);

struct ClassDefinition {
  struct Member {
    std::string name;  // as written
    std::string className;
    bool runsInit = true;
  };

  std::string name;  // as written
  std::string parent;
  std::string parentFile;
  std::vector<std::string> properties;
  std::vector<Member> members;
  Block initializer;                     // gives the properties their values
  std::map<std::string, Block> methods;  // "MEMBER.NAME" is a method of a member
};

struct Program {
  std::string name;
  std::string file;  // its full name; empty for code that was given as text
  Block main;
  std::map<std::string, Block> procedures;
  std::map<std::string, ClassDefinition> classes;
};

using ProgramPtr = std::shared_ptr<const Program>;

// Throws when the blocks of the program do not nest. Any other fault shows when its statement is reached.
ProgramPtr CompileProgram(std::string_view source, std::string_view name, std::string_view file = {});

// The numbers of the lines, counted from 1, on which the headings of the procedures or methods called `name`
// end, however the language lets a heading be written. A heading in a comment or in a TEXT block, and one of
// a longer name, does not count. Throws where CompileProgram() would fail to read the lines.
std::vector<int> FindRoutineHeadings(std::string_view source, std::string_view name);

// A procedure or method, with the program that holds it.
struct Routine {
  ProgramPtr program;
  const Block* body = nullptr;
};

// Throws when the program has no such procedure.
Routine RoutineOf(const ProgramPtr& program, const std::string& name);
// The main code, or in a file that has none the procedure that the file is named after.
Routine EntryOf(const ProgramPtr& program);

}  // namespace norvex
