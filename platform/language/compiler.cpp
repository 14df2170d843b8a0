#include "platform/language/program.h"
#include "platform/text/error.h"

namespace norvex {

ProgramPtr CompileProgram(std::string_view, std::string_view name) {
  throw Error("{}: statements cannot be compiled yet", name);
}

}  // namespace norvex
