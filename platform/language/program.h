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

// How a program that was put together from code written elsewhere names its lines: as their author knows
// them, and not by the program's own file and line.
struct SourceMap {
  struct Piece {
    int firstLine = 0;      // of the program, counted from 1; a piece reaches to the next one
    std::string name;       // "Init", "Cursor1.Init", or what the program does there
    int firstNumber = 0;    // the number that the author gives to its first line; 0 when its lines have none
    bool showsText = true;  // false for lines that the author did not write
  };

  std::string file;           // what the program's code takes for its own file
  std::vector<Piece> pieces;  // in the order of their lines

  // "Init, line 3 (x = 1)"; a line before every piece is named by the program's own `name`.
  std::string Place(std::string_view name, int line, std::string_view text) const;
};

// Throws when the blocks of the program do not nest. Any other fault shows when its statement is reached.
// Errors name the lines by the map when there is one, and its file becomes the program's.
ProgramPtr CompileProgram(std::string_view source, std::string_view name, std::string_view file = {},
                          const SourceMap* map = nullptr);

// A procedure or method as its lines lie in the source, counted from 1.
struct RoutineLines {
  std::string name;  // as it is written; "Cursor1.Init" for a method of a member
  int heading = 0;   // its first line
  int body = 0;      // the line after the heading, which a semicolon may continue
  int end = 0;       // the line of its ENDPROC or ENDFUNC, else the last before the next heading or the end
};

// The procedures and methods of a program, however the language lets a heading be written. A heading in a
// comment or in a TEXT block does not count. Throws where CompileProgram() would fail to read the lines.
std::vector<RoutineLines> FindRoutines(std::string_view source);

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
