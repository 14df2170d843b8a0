#include "platform/language/program.h"

#include "platform/files/paths.h"
#include "platform/text/error.h"
#include "platform/text/utf8.h"

namespace norvex {

Flow RunBlock(Runtime& runtime, const Block& block) {
  for (const Statement& statement : block) {
    if (const Flow flow = statement(runtime); flow != Flow::kNext) return flow;
  }
  return Flow::kNext;
}

Routine RoutineOf(const ProgramPtr& program, const std::string& name) {
  const auto found = program->procedures.find(name);
  if (found == program->procedures.end()) throw Error("{}: no procedure {}", program->name, name);
  return {program, &found->second};
}

Routine EntryOf(const ProgramPtr& program) {
  const auto found = program->procedures.find(ToUpper(StemOf(program->name)));
  return {program,
          program->main.empty() && found != program->procedures.end() ? &found->second : &program->main};
}

}  // namespace norvex
