#include "platform/language/program.h"

#include "platform/text/error.h"

namespace norvex {

Flow RunBlock(Runtime& runtime, const Block& block) {
  for (const Statement& statement : block) {
    if (const Flow flow = statement(runtime); flow != Flow::kNext) return flow;
  }
  return Flow::kNext;
}

Routine RoutineOf(const ProgramPtr& program, const std::string& name) {
  if (name.empty()) return {program, &program->main};
  const auto found = program->procedures.find(name);
  if (found == program->procedures.end()) throw Error("{}: no procedure {}", program->name, name);
  return {program, &found->second};
}

}  // namespace norvex
